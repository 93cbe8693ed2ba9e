// SPDX-License-Identifier: GPL-3.0-or-later
// The colour list: its entries, what picking one does, type-ahead, the open
// list's size and how entries are drawn.
#include "fixture.h"

#include "steuerelemente/fensterstil.h"

#include "steuerelemente/malen.h"
#include "steuerelemente/tshape.h"

#include <QAbstractItemView>
#include <QPainter>

// Tests the colour list ColorBox1 inside a real window, which each test builds afresh through
// Fenster, so that no selection carries over. Some tests choose an entry by index, by typing or by
// arrow key and then check that the colour has reached the rest of the window. Others measure the
// open popup or read single pixels of a painted entry. Tests that need keyboard focus, a popup or
// a grabbed picture call Zeigen first. Several tests use the indices 4, 24 and 30 as plain
// numbers, so a change in the order of entries touches them all.
class TestFarbliste : public QObject {
    Q_OBJECT
private Q_SLOTS:

    void farblisteEintraege()
    {
        Fenster f;
        auto* liste = f.ui->ColorBox1;
        // 31 entries make 30 the last index, so the checks at 0 and 30 pin both ends of the list.
        QCOMPARE(liste->count(), 31);
        QCOMPARE(liste->itemText(0), QStringLiteral("Aktiver Rahmen"));
        QCOMPARE(liste->itemText(24), QStringLiteral("Ohne"));
        QCOMPARE(liste->EintragsWert(24), clNone);
        QCOMPARE(liste->itemText(30), QStringLiteral("Fenstertext"));
        for (const char* gemacht :
             {"Gradient Active Caption", "Gradient Inactive Caption", "Hot Light", "Menu Bar", "Menu Highlight"})
            QVERIFY2(liste->findText(QString::fromLatin1(gemacht)) >= 0, gemacht);
        // findText gives -1 for a text that is not in the list, so these two names must be absent.
        QCOMPARE(liste->findText(QStringLiteral("Schwarz")), -1);
        QCOMPARE(liste->findText(QStringLiteral("Vorgabe")), -1);
        QCOMPARE(liste->EintragsWert(liste->findText(QStringLiteral("Schalterfläche"))), clBtnFace);
    }

    void ohneMachtWeiss()
    {
        Fenster f;
        auto* liste = f.ui->ColorBox1;
        f.Farbe(10, 20, 30);
        QCOMPARE(liste->NoneColorColor(), FarbeBilden(10, 20, 30));
        // Going to another entry first makes the next line a real change. QComboBox reports no
        // index change when the current index is set again.
        liste->setCurrentIndex(0);
        liste->setCurrentIndex(24); // the user picks "Ohne" again
        QCOMPARE(f.Regler(), QStringLiteral("255/255/255"));
        QCOMPARE(liste->NoneColorColor(), clWhite);
    }

    void systemfarbeWirdAufgeloest()
    {
        Fenster f;
        auto* liste = f.ui->ColorBox1;
        // The palette belongs to the whole application, not to the window, so the old one is kept
        // and put back at the end for the tests that follow.
        const QPalette alt = QGuiApplication::palette();
        QPalette p = alt;
        p.setColor(QPalette::Button, QColor(1, 2, 3));
        QGuiApplication::setPalette(p);
        liste->setCurrentIndex(liste->findText(QStringLiteral("Schalterfläche")));
        // The entry's value is clBtnFace, which is looked up in the palette's Button role:
        // QColor(1, 2, 3) must arrive as 1/2/3.
        QCOMPARE(f.Regler(), QStringLiteral("1/2/3"));
        // A later change of the desktop's colours leaves the colour alone.
        p.setColor(QPalette::Button, QColor(4, 5, 6));
        QGuiApplication::setPalette(p);
        QCOMPARE(f.Regler(), QStringLiteral("1/2/3"));
        // Moving a slider keeps the entry selected.
        f.ui->ScrollBarRot->setValue(9);
        // Red has gone from 1 to 9, so the colour no longer equals the entry's, yet the selection
        // must not jump to "Ohne".
        QCOMPARE(liste->currentText(), QStringLiteral("Schalterfläche"));
        QGuiApplication::setPalette(alt);
    }

    void farblisteTippen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eintrag");
        // The first three rows share a beginning: "sch" stops at "Schalterfläche", and only the
        // ninth letter leads on to "Schalterschatten" or "Schaltertext". The row in capitals shows
        // that case does not matter.
        QTest::newRow("sch") << "sch"
                             << "Schalterfläche";
        QTest::newRow("schalters") << "schalters"
                                   << "Schalterschatten";
        QTest::newRow("SCHALTERT") << "SCHALTERT"
                                   << "Schaltertext";
        // Digits, a space and, in the next row, a hyphen are part of the typed text too.
        QTest::newRow("3d d") << "3d d"
                              << "3D Dunkler Schatten";
        QTest::newRow("info-t") << "info-t"
                                << "Info-Text";
        QTest::newRow("o") << "o"
                           << "Ohne";
    }

    void farblisteTippen()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, eintrag);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.ui->ColorBox1;
        // Entry 0 is "Aktiver Rahmen", which none of the rows expects, so a match below can only
        // come from the typing.
        liste->setCurrentIndex(0);
        liste->setFocus();
        // The keys follow each other without a pause and must add up to one search text. If each
        // key began a new search, "schalters" would end as a search for "s".
        QTest::keyClicks(liste, getippt);
        QCOMPARE(liste->currentText(), eintrag);
        const TColor erwartet =
            SystemfarbeAufloesen(liste->EintragsWert(liste->currentIndex()), f.form->Systemfarben());
        // The expected value is rebuilt from red, green and blue alone, so nothing else that a
        // TColor may carry enters the comparison.
        QCOMPARE(f.ui->AnzeigeFarbe->Fuellfarbe(),
                 FarbeBilden(RotAnteil(erwartet), GruenAnteil(erwartet), BlauAnteil(erwartet)));
    }

    void offeneListe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.ui->ColorBox1;
        // The closed control is much narrower than the 200 px asked of the popup below, so the
        // popup cannot simply take over its width.
        QCOMPARE(liste->width(), 85);
        liste->showPopup();
        auto* ansicht = liste->view();
        QTRY_VERIFY(ansicht->isVisible());
        QVERIFY2(ansicht->window()->width() >= 200, qPrintable(QString::number(ansicht->window()->width())));
        QCOMPARE(ansicht->sizeHintForRow(0), 16);
        QCOMPARE(ansicht->visualRect(ansicht->model()->index(3, 0)).height(), 16);
        // Counts only rows that lie wholly inside the viewport. A row cut off at an edge does not
        // count, so 8 means eight full rows of 16 px, 128 px in all.
        int sichtbar = 0;
        for (int i = 0; i < liste->count(); ++i)
            if (ansicht->viewport()->rect().contains(ansicht->visualRect(ansicht->model()->index(i, 0))))
                ++sichtbar;
        QCOMPARE(sichtbar, 8);
        liste->hidePopup();
        // Set anew at every opening.
        ansicht->setMinimumWidth(0);
        // The minimum width was just set to 0, so the second opening reaches 200 px only if
        // showPopup sets the width again.
        liste->showPopup();
        QTRY_VERIFY(ansicht->isVisible());
        QVERIFY(ansicht->window()->width() >= 200);
        liste->hidePopup();
    }

    // The lists' popups are made when they first open, not with the window,
    // where they cost as much as all the other controls. Where Qt makes them
    // with the first entry (Qt 6.8), each list has one, hidden, and opening
    // shows that one. Made late or early, the colour list's popup takes the
    // list's own smaller font.
    void listenErstBeimOeffnen()
    {
        const bool mitErstemEintrag = QtMachtListenAnsichtMitErstemEintrag();
        Fenster f;
        QVERIFY(f.Zeigen());
        for (QComboBox* liste : {f.ui->ComboBox1, static_cast<QComboBox*>(f.ui->ColorBox1), f.ui->PalAuswahl}) {
            // Looks for existing children instead of calling view(), because view() would itself
            // make the popup whose absence is being checked.
            const auto ansichten = liste->findChildren<QAbstractItemView*>();
            QVERIFY2(ansichten.size() == (mitErstemEintrag ? 1 : 0), qPrintable(liste->objectName()));
            for (const QAbstractItemView* ansicht : ansichten)
                QVERIFY2(!ansicht->window()->isVisible(), qPrintable(liste->objectName()));
        }
        auto* liste = f.ui->ColorBox1;
        // If both fonts were equal, the font comparison after opening would prove nothing.
        QVERIFY(liste->font() != QApplication::font());
        QAbstractItemView* vorher = ListenAnsicht(liste);
        liste->showPopup();
        auto* ansicht = liste->view();
        QTRY_VERIFY(ansicht->isVisible());
        if (mitErstemEintrag)
            QCOMPARE(ansicht, vorher);
        // Opening must not leave a second view beside one made earlier.
        QCOMPARE(liste->findChildren<QAbstractItemView*>().size(), 1);
        QCOMPARE(ansicht->font(), liste->font());
        QCOMPARE(ansicht->sizeHintForRow(0), 16);
        liste->hidePopup();
    }

    // In the open list each arrow key selects its entry at once: the colour
    // follows while the list stays open, and Escape keeps the last one.
    void pfeiltastenInOffenerListe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.ui->ColorBox1;
        liste->setFocus();
        const int start = liste->findText(QStringLiteral("Schalterfläche"));
        liste->setCurrentIndex(start);
        liste->showPopup();
        auto* ansicht = liste->view();
        QTRY_VERIFY(ansicht->isVisible());
        // Gives the plain colour expected for a row, worked out as in farblisteTippen.
        const auto farbeVon = [&](int zeile) {
            const TColor c = SystemfarbeAufloesen(liste->EintragsWert(zeile), f.form->Systemfarben());
            return FarbeBilden(RotAnteil(c), GruenAnteil(c), BlauAnteil(c));
        };
        // With "Schalterfläche" at index 4 the steps must select 5, 6 and then 5 again.
        const struct {
            Qt::Key taste;
            int zeile;
        } schritte[] = {{Qt::Key_Down, start + 1}, {Qt::Key_Down, start + 2}, {Qt::Key_Up, start + 1}};
        for (const auto& schritt : schritte) {
            // The key goes to the popup's view, not to the closed control, since an open popup
            // holds the keyboard.
            QTest::keyClick(ansicht, schritt.taste);
            QVERIFY(ansicht->isVisible());
            QCOMPARE(liste->currentIndex(), schritt.zeile);
            QCOMPARE(f.ui->AnzeigeFarbe->Fuellfarbe(), farbeVon(schritt.zeile));
        }
        QTest::keyClick(ansicht, Qt::Key_Escape);
        QTRY_VERIFY(!ansicht->isVisible());
        // Escape closes the list but does not go back to the entry selected before opening: 5
        // stays, not 4.
        QCOMPARE(liste->currentIndex(), start + 1);
        QCOMPARE(f.ui->AnzeigeFarbe->Fuellfarbe(), farbeVon(start + 1));
        QVERIFY(f.meldungen.isEmpty());
    }

    void eintragMalen_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("gewaehlt");
        QTest::newRow("Ohne") << 24 << false;
        QTest::newRow("Ohne gewaehlt") << 24 << true;
        QTest::newRow("Schalterflaeche") << 4 << false;
        QTest::newRow("Fenstertext gewaehlt") << 30 << true;
    }

    void eintragMalen()
    {
        QFETCH(int, index);
        QFETCH(bool, gewaehlt);
        Fenster f;
        auto* liste = f.ui->ColorBox1;
        f.Farbe(10, 200, 30);
        QImage bild(200, 16, QImage::Format_RGB32);
        // Magenta is used for nothing else here, so a spot that EintragMalen leaves unpainted
        // fails the comparisons with the ground colour.
        bild.fill(Qt::magenta);
        {
            // The block ends the painter before the image is read.
            QPainter maler(&bild);
            liste->EintragMalen(maler, bild.rect(), index, gewaehlt);
        }
        const TColor wert = liste->EintragsWert(index);
        // "Ohne" has no colour of its own, so its swatch shows the window's current colour, set
        // above to 10, 200, 30.
        const QColor feld = MalFarbe(wert == clNone ? FarbeBilden(10, 200, 30) : wert, f.form->Systemfarben());
        const QColor grund = MalFarbe(gewaehlt ? clHighlight : clWindow, f.form->Systemfarben());
        const QColor schrift = MalFarbe(gewaehlt ? clHighlightText : clWindowText, f.form->Systemfarben());
        // The swatch: 14 x 14, one pixel inside the row.
        QCOMPARE(bild.pixelColor(7, 8), feld);
        // The swatch covers pixels 1 to 14 each way. 2 and 13 are just within its border, while 0
        // and 15 below are already ground.
        QCOMPARE(bild.pixelColor(2, 2), feld);
        QCOMPARE(bild.pixelColor(13, 13), feld);
        QCOMPARE(bild.pixelColor(0, 8), grund);
        QCOMPARE(bild.pixelColor(15, 8), grund);
        QCOMPARE(bild.pixelColor(8, 15), grund);
        // The name starts 5 px right of the swatch, in the text colour.
        int links = -1;
        // Searches column by column from x = 15, past the swatch. The text begins at 15 + 5 = 20,
        // and up to 22 is allowed because a letter may have blank columns at its left.
        for (int x = 0; x < bild.width() && links < 0; ++x)
            for (int y = 0; y < bild.height(); ++y)
                if (x >= 15 && bild.pixelColor(x, y) != grund) {
                    links = x;
                    break;
                }
        QVERIFY2(links >= 20 && links <= 22, qPrintable(QString::number(links)));
        // Smoothed letters have mixed colours at their edges, so one pixel of the pure text colour
        // is enough.
        bool schriftGefunden = false;
        for (int x = 20; x < bild.width(); ++x)
            for (int y = 0; y < bild.height(); ++y)
                schriftGefunden |= bild.pixelColor(x, y) == schrift;
        QVERIFY(schriftGefunden);
        QCOMPARE(bild.pixelColor(199, 8), grund);
    }

    void geschlosseneListeZeigtFarbe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.ui->ColorBox1;
        // Each call grabs the control anew and so sees its present state.
        auto farbeImFeld = [liste] {
            const QImage bild = liste->grab().toImage();
            // The swatch's middle, in the edit field's 16 px row.
            return bild.pixelColor(10, liste->height() / 2);
        };
        QCOMPARE(farbeImFeld(), QColor(0, 0, 0));
        f.Farbe(10, 200, 30);
        QCOMPARE(farbeImFeld(), QColor(10, 200, 30));
        liste->setCurrentIndex(4); // "Schalterfläche"
        QCOMPARE(farbeImFeld(), MalFarbe(clBtnFace, f.form->Systemfarben()));
    }

    void ohneFarbeMaltNurBeiAenderung()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.ui->ColorBox1;
        // Counts paint events and returns false, so that the list still receives them.
        struct Zaehler : QObject {
            int malen = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                malen += e->type() == QEvent::Paint;
                return false;
            }
        } zaehler;
        // Lets the paint events caused by showing the window pass before counting begins.
        QTest::qWait(50);
        liste->installEventFilter(&zaehler);
        liste->NoneColorColorSetzen(liste->NoneColorColor());
        // Paint events come through the event loop, so a needless repaint would show up only after
        // waiting.
        QTest::qWait(50);
        QCOMPARE(zaehler.malen, 0);
        liste->NoneColorColorSetzen(FarbeBilden(1, 2, 3));
        QTRY_VERIFY(zaehler.malen > 0);
    }
};

QTEST_MAIN(TestFarbliste)
#include "test_farbliste.moc"

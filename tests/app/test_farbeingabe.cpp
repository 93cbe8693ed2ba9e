// Typing and pasting into the HTML field, its key filter and length limit,
// and the colour list.
#include "fixture.h"

#include "palette/tshape.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QPainter>

namespace {

// Shows the window and puts the focus into the HTML field with its whole
// text selected, as a Tab into it does.
TLabeledEdit* HTMLFeld(Fenster& f)
{
    f.Zeigen();
    auto* feld = f.form->AnzeigeHTMLVoll;
    feld->setFocus(Qt::TabFocusReason);
    feld->selectAll();
    return feld;
}

// Runs the action of the field's own context menu, as the user's click on it.
void Kontextmenue(QLineEdit* feld, const char* aktion)
{
    std::unique_ptr<QMenu> menue(feld->createStandardContextMenu());
    QAction* eintrag = nullptr;
    for (QAction* a : menue->actions())
        if (a->text().startsWith(QString::fromLatin1(aktion)))
            eintrag = a;
    QVERIFY2(eintrag, aktion);
    QVERIFY(eintrag->isEnabled());
    eintrag->trigger();
}

} // namespace

class TestFarbeingabe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tippenZeichenFuerZeichen()
    {
        Fenster f;
        auto* feld = HTMLFeld(f);
        const QStringList zwischen{"#", "#a", "#ab", "#abc", "#abcd", "#abcde"};
        for (const QString& erwartet : zwischen) {
            QTest::keyClick(feld, erwartet.back().toLatin1());
            QCOMPARE(feld->text(), erwartet);
            QCOMPARE(f.Regler(), QStringLiteral("0/0/0"));
            QCOMPARE(f.form->AnzeigeFarbe->Fuellfarbe(), clBlack);
        }
        QTest::keyClick(feld, 'f');
        QCOMPARE(feld->text(), QStringLiteral("#ABCDEF"));
        QCOMPARE(feld->selectedText(), QStringLiteral("#ABCDEF"));
        QCOMPARE(f.Regler(), QStringLiteral("171/205/239"));
        QCOMPARE(f.Zahlen(), QStringLiteral("171/205/239"));
        QCOMPARE(f.form->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(171, 205, 239));
        QCOMPARE(f.form->AnzeigeRGBVoll->text(), QStringLiteral("RGB(171,205,239)"));
        QCOMPARE(f.form->AnzeigeTColor->text(), QStringLiteral("$00EFCDAB"));
        QCOMPARE(f.form->ColorBox1->NoneColorColor(), FarbeBilden(171, 205, 239));
        // The next character starts a new code.
        QTest::keyClick(feld, '1');
        QCOMPARE(feld->text(), QStringLiteral("1"));
        QCOMPARE(f.Regler(), QStringLiteral("171/205/239"));
        QVERIFY(f.meldungen.isEmpty());
    }

    void tippen_data()
    {
        QTest::addColumn<TColor>("start");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<bool>("markiert");
        QTest::addColumn<QString>("regler");
        const TColor abcdef = FarbeBilden(171, 205, 239);
        QTest::newRow("sechs Ziffern ohne Raute") << clBlack << "abcdef" << "#ABCDEF" << true << "171/205/239";
        QTest::newRow("gemischte Schreibung") << clBlack << "#1a2B3c" << "#1A2B3C" << true << "26/43/60";
        QTest::newRow("gleiche Farbe klein") << abcdef << "#abcdef" << "#abcdef" << true << "171/205/239";
        QTest::newRow("gleiche Farbe ohne Raute") << abcdef << "abcdef" << "abcdef" << false << "171/205/239";
        QTest::newRow("zweite Raute") << abcdef << "#1#" << "#1#" << false << "171/205/239";
        // "clWhite" has 7 characters, so the reader gives black.
        QTest::newRow("zweite Raute bei Weiss") << clWhite << "#1#" << "#000000" << true << "0/0/0";
        QTest::newRow("zwei Rauten vorn bei Weiss") << clWhite << "##" << "#000000" << true << "0/0/0";
        QTest::newRow("zweite Raute bei Rot") << clRed << "##" << "##" << false << "255/0/0";
        QTest::newRow("fremde Zeichen gefiltert") << clBlack << "#1G2$3 x+-" << "#123" << false << "0/0/0";
        QTest::newRow("nicht mehr als sieben") << clBlack << "#1234567" << "7" << false << "18/52/86";
        QTest::newRow("nur Raute") << FarbeBilden(10, 20, 30) << "#" << "#" << false << "10/20/30";
    }

    void tippen()
    {
        QFETCH(TColor, start);
        QFETCH(QString, getippt);
        QFETCH(QString, feld);
        QFETCH(bool, markiert);
        QFETCH(QString, regler);
        Fenster f;
        f.form->ReglerSetzen(start);
        auto* html = HTMLFeld(f);
        QTest::keyClicks(html, getippt);
        QCOMPARE(html->text(), feld);
        QCOMPARE(html->selectedText(), markiert ? feld : QString());
        QCOMPARE(f.Regler(), regler);
        QVERIFY(f.meldungen.isEmpty());
    }

    void ganzenTextLoeschen()
    {
        Fenster f;
        f.Farbe(10, 20, 30);
        auto* feld = HTMLFeld(f);
        QTest::keyClick(feld, Qt::Key_Backspace);
        QCOMPARE(feld->text(), QString());
        QCOMPARE(f.Regler(), QStringLiteral("10/20/30"));
        f.form->ScrollBarRot->PositionSetzen(11);
        QCOMPARE(feld->text(), QStringLiteral("#0B141E"));
    }

    void tastenfilter_data()
    {
        QTest::addColumn<int>("taste");  // a key, or a character when below 128
        QTest::addColumn<int>("umschalter");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("markiert");
        // Start: "#12" with the cursor at the end, "ABC" on the clipboard.
        const int strg = Qt::ControlModifier;
        QTest::newRow("Strg+V") << int(Qt::Key_V) << strg << "#12" << "";
        QTest::newRow("Strg+A") << int(Qt::Key_A) << strg << "#12" << "";
        QTest::newRow("Strg+X") << int(Qt::Key_X) << strg << "#12" << "";
        QTest::newRow("Strg+Z") << int(Qt::Key_Z) << strg << "#12" << "";
        QTest::newRow("Strg+Umschalt+Z") << int(Qt::Key_Z) << int(strg | Qt::ShiftModifier) << "#12" << "";
        QTest::newRow("Strg+K") << int(Qt::Key_K) << strg << "#12" << "";
        QTest::newRow("Eingabe") << int(Qt::Key_Return) << 0 << "#12" << "";
        QTest::newRow("Eingabe Ziffernblock") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "#12" << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "#12" << "";
        QTest::newRow("Leerzeichen") << int(Qt::Key_Space) << 0 << "#12" << "";
        QTest::newRow("G") << int('G') << 0 << "#12" << "";
        QTest::newRow("g") << int('g') << 0 << "#12" << "";
        QTest::newRow("Dollar") << int('$') << 0 << "#12" << "";
        QTest::newRow("Plus") << int('+') << 0 << "#12" << "";
        QTest::newRow("Minus") << int('-') << 0 << "#12" << "";
        QTest::newRow("Rueckschritt") << int(Qt::Key_Backspace) << 0 << "#1" << "";
        QTest::newRow("Strg+H loescht wie Rueckschritt") << int(Qt::Key_H) << strg << "#1" << "";
        QTest::newRow("F") << int('F') << 0 << "#12F" << "";
        QTest::newRow("a") << int('a') << 0 << "#12a" << "";
        QTest::newRow("Raute") << int('#') << 0 << "#12#" << "";
        QTest::newRow("Ziffer vom Ziffernblock") << int(Qt::Key_9) << int(Qt::KeypadModifier) << "#129" << "";
        // Keys that type no character work as usual.
        QTest::newRow("Umschalt+Pos1 markiert") << int(Qt::Key_Home) << int(Qt::ShiftModifier) << "#12" << "#12";
        QTest::newRow("Umschalt+Einfg fuegt ein") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "#12ABC"
                                                 << "";
    }

    void tastenfilter()
    {
        QFETCH(int, taste);
        QFETCH(int, umschalter);
        QFETCH(QString, feld);
        QFETCH(QString, markiert);
        Fenster f;
        auto* html = HTMLFeld(f);
        QTest::keyClicks(html, QStringLiteral("#12"));
        QGuiApplication::clipboard()->setText(QStringLiteral("ABC"));
        if (taste < 128)
            QTest::keyClick(html, char(taste), Qt::KeyboardModifiers(umschalter));
        else
            QTest::keyClick(html, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));
        QCOMPARE(html->text(), feld);
        QCOMPARE(html->selectedText(), markiert);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ABC"));
        QCOMPARE(f.Regler(), QStringLiteral("0/0/0"));
    }

    void strgCUndStrgXBeiMarkierung()
    {
        // With the whole text selected, copy and cut would have something to do.
        Fenster f;
        auto* html = HTMLFeld(f);
        QGuiApplication::clipboard()->setText(QStringLiteral("leer"));
        QTest::keyClick(html, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(html, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("leer"));
        QCOMPARE(html->text(), QStringLiteral("#000000"));
        QCOMPARE(html->selectedText(), QStringLiteral("#000000"));
    }

    void tastenOhneZeichenArbeiten()
    {
        Fenster f;
        auto* html = HTMLFeld(f);
        QTest::keyClicks(html, QStringLiteral("#1234"));
        QTest::keyClick(html, Qt::Key_Left);
        QTest::keyClick(html, Qt::Key_Left);
        QTest::keyClick(html, Qt::Key_Delete);
        QCOMPARE(html->text(), QStringLiteral("#124"));
        QTest::keyClick(html, Qt::Key_Home);
        QTest::keyClick(html, Qt::Key_Delete);
        QCOMPARE(html->text(), QStringLiteral("124"));
        QTest::keyClick(html, Qt::Key_End);
        QTest::keyClicks(html, QStringLiteral("ab9"));
        // "124ab9" is six digits: the colour applies and the field is rewritten.
        QCOMPARE(html->text(), QStringLiteral("#124AB9"));
        QCOMPARE(f.Regler(), QStringLiteral("18/74/185"));
    }

    void einfuegenPerKontextmenue_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("regler");
        QTest::newRow("sieben Ziffern ohne Raute") << "" << "abcdef1" << "abcdef1" << "10/20/30";
        QTest::newRow("ungefiltert") << "" << "#GG0000" << "#000000" << "0/0/0";
        QTest::newRow("Leerzeichen und Zeichen") << "#" << "1 $" << "#1 $" << "10/20/30";
        QTest::newRow("zu lang gekuerzt") << "" << "#123456789" << "#123456" << "18/52/86";
        QTest::newRow("an Text angehaengt") << "#12" << "3456789" << "#123456" << "18/52/86";
        QTest::newRow("volles Feld") << "#12345" << "67" << "#123456" << "18/52/86";
    }

    void einfuegenPerKontextmenue()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, ablage);
        QFETCH(QString, feld);
        QFETCH(QString, regler);
        Fenster f;
        f.Farbe(10, 20, 30);
        auto* html = HTMLFeld(f);
        QTest::keyClick(html, Qt::Key_Backspace);
        QTest::keyClicks(html, vorher);
        QCOMPARE(html->text(), vorher);
        QGuiApplication::clipboard()->setText(ablage);
        Kontextmenue(html, "&Paste");
        QCOMPARE(html->text(), feld);
        QCOMPARE(f.Regler(), regler);
        QCOMPARE(html->selectedText(), feld.size() == 7 ? feld : QString());
        QVERIFY(f.meldungen.isEmpty());
    }

    void kontextmenueRueckgaengig()
    {
        // The context menu's undo is no typed character; it works.
        Fenster f;
        auto* html = HTMLFeld(f);
        QTest::keyClick(html, Qt::Key_Backspace);
        QTest::keyClicks(html, QStringLiteral("#12"));
        Kontextmenue(html, "&Undo");
        QVERIFY(html->text() != QStringLiteral("#12"));
    }

    void programmTextWirdNieGekuerzt()
    {
        Fenster f;
        auto* w = f.form.get();
        f.Farbe(255, 0, 0);
        w->AnzeigeRGBRot->TextSetzen(QStringLiteral("300"));
        w->RGBWertumwandlung();
        w->ScrollBarBlau->PositionSetzen(1);
        // The eight characters name no colour: the blue slider goes back.
        QCOMPARE(w->AnzeigeHTMLVoll->text(), QStringLiteral("#12C0000"));
        QCOMPARE(w->AnzeigeHTMLVoll->selectedText(), QString());
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        // Typing cannot make it longer, but works inside its length.
        auto* html = w->AnzeigeHTMLVoll;
        f.Zeigen();
        html->setFocus();
        html->end(false);
        QTest::keyClick(html, '1');
        QCOMPARE(html->text(), QStringLiteral("#12C0000"));
        // Eight typed characters name no colour either: the sliders take
        // the preview's colour, red 44, and the field is rewritten.
        html->setSelection(1, 1);
        QTest::keyClick(html, '2');
        QCOMPARE(f.Regler(), QStringLiteral("44/0/0"));
        QCOMPARE(html->text(), QStringLiteral("#2C0000"));
        QVERIFY(f.meldungen.isEmpty());
    }

    void verborgenesFeldBewegtNichts()
    {
        Fenster f;
        auto* w = f.form.get();
        w->ComboBox1->setCurrentIndex(1);
        QVERIFY(!w->AnzeigeHTMLVoll->isVisibleTo(w));
        for (int wert : {1, 128, 255}) {
            w->ScrollBarGruen->setValue(wert);
            QCOMPARE(f.Regler(), QStringLiteral("0/%1/0").arg(wert));
        }
        QCOMPARE(w->AnzeigeHTMLVoll->text(), QStringLiteral("#00FF00"));
        QCOMPARE(w->AnzeigeHTMLVoll->selectedText(), QStringLiteral("#00FF00"));
    }

    void fehlerBeimTippen()
    {
        // An emptied number field ends the run: the field is not selected.
        Fenster f;
        auto* html = HTMLFeld(f);
        f.form->AnzeigeRGBBlau->TextSetzen(QString());
        QTest::keyClicks(html, QStringLiteral("#102030"));
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(f.form->ScrollBarRot->value(), 16);
        QCOMPARE(f.form->ScrollBarGruen->value(), 0);
        QCOMPARE(html->text(), QStringLiteral("#102030"));
        QCOMPARE(html->selectedText(), QString());
    }

    // --- colour list ---

    void farblisteEintraege()
    {
        Fenster f;
        auto* liste = f.form->ColorBox1;
        QCOMPARE(liste->count(), 31);
        QCOMPARE(liste->itemText(0), QStringLiteral("Aktiver Rahmen"));
        QCOMPARE(liste->itemText(24), QStringLiteral("Ohne"));
        QCOMPARE(liste->EintragsWert(24), clNone);
        QCOMPARE(liste->itemText(30), QStringLiteral("Fenstertext"));
        for (const char* gemacht : {"Gradient Active Caption", "Gradient Inactive Caption", "Hot Light",
                                    "Menu Bar", "Menu Highlight"})
            QVERIFY2(liste->findText(QString::fromLatin1(gemacht)) >= 0, gemacht);
        QCOMPARE(liste->findText(QStringLiteral("Schwarz")), -1);
        QCOMPARE(liste->findText(QStringLiteral("Vorgabe")), -1);
        QCOMPARE(liste->EintragsWert(liste->findText(QStringLiteral("Schalterfläche"))), clBtnFace);
    }

    void ohneMachtWeiss()
    {
        Fenster f;
        auto* liste = f.form->ColorBox1;
        f.Farbe(10, 20, 30);
        QCOMPARE(liste->NoneColorColor(), FarbeBilden(10, 20, 30));
        liste->setCurrentIndex(0);
        liste->setCurrentIndex(24);  // the user picks "Ohne" again
        QCOMPARE(f.Regler(), QStringLiteral("255/255/255"));
        QCOMPARE(liste->NoneColorColor(), clWhite);
    }

    void systemfarbeWirdAufgeloest()
    {
        Fenster f;
        auto* liste = f.form->ColorBox1;
        const QPalette alt = QGuiApplication::palette();
        QPalette p = alt;
        p.setColor(QPalette::Button, QColor(1, 2, 3));
        QGuiApplication::setPalette(p);
        liste->setCurrentIndex(liste->findText(QStringLiteral("Schalterfläche")));
        QCOMPARE(f.Regler(), QStringLiteral("1/2/3"));
        // A later change of the desktop's colours leaves the colour alone.
        p.setColor(QPalette::Button, QColor(4, 5, 6));
        QGuiApplication::setPalette(p);
        QCOMPARE(f.Regler(), QStringLiteral("1/2/3"));
        // Moving a slider keeps the entry selected.
        f.form->ScrollBarRot->setValue(9);
        QCOMPARE(liste->currentText(), QStringLiteral("Schalterfläche"));
        QGuiApplication::setPalette(alt);
    }

    void farblisteTippen_data()
    {
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("sch") << "sch" << "Schalterfläche";
        QTest::newRow("schalters") << "schalters" << "Schalterschatten";
        QTest::newRow("SCHALTERT") << "SCHALTERT" << "Schaltertext";
        QTest::newRow("3d d") << "3d d" << "3D Dunkler Schatten";
        QTest::newRow("info-t") << "info-t" << "Info-Text";
        QTest::newRow("o") << "o" << "Ohne";
    }

    void farblisteTippen()
    {
        QFETCH(QString, getippt);
        QFETCH(QString, eintrag);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.form->ColorBox1;
        liste->setCurrentIndex(0);
        liste->setFocus();
        QTest::keyClicks(liste, getippt);
        QCOMPARE(liste->currentText(), eintrag);
        const TColor erwartet = SystemfarbeAufloesen(liste->EintragsWert(liste->currentIndex()));
        QCOMPARE(f.form->AnzeigeFarbe->Fuellfarbe(),
                 FarbeBilden(RotAnteil(erwartet), GruenAnteil(erwartet), BlauAnteil(erwartet)));
    }

    void offeneListe()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.form->ColorBox1;
        QCOMPARE(liste->width(), 85);
        liste->showPopup();
        auto* ansicht = liste->view();
        QTRY_VERIFY(ansicht->isVisible());
        QVERIFY2(ansicht->window()->width() >= 200, qPrintable(QString::number(ansicht->window()->width())));
        QCOMPARE(ansicht->sizeHintForRow(0), 16);
        QCOMPARE(ansicht->visualRect(ansicht->model()->index(3, 0)).height(), 16);
        int sichtbar = 0;
        for (int i = 0; i < liste->count(); ++i)
            if (ansicht->viewport()->rect().contains(ansicht->visualRect(ansicht->model()->index(i, 0))))
                ++sichtbar;
        QCOMPARE(sichtbar, 8);
        liste->hidePopup();
        // Set anew at every opening.
        ansicht->setMinimumWidth(0);
        liste->showPopup();
        QTRY_VERIFY(ansicht->isVisible());
        QVERIFY(ansicht->window()->width() >= 200);
        liste->hidePopup();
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
        auto* liste = f.form->ColorBox1;
        f.Farbe(10, 200, 30);
        QImage bild(200, 16, QImage::Format_RGB32);
        bild.fill(Qt::magenta);
        {
            QPainter maler(&bild);
            liste->EintragMalen(maler, bild.rect(), index, gewaehlt);
        }
        const TColor wert = liste->EintragsWert(index);
        const QColor feld = MalFarbe(wert == clNone ? FarbeBilden(10, 200, 30) : wert);
        const QColor grund = MalFarbe(gewaehlt ? clHighlight : clWindow);
        const QColor schrift = MalFarbe(gewaehlt ? clHighlightText : clWindowText);
        // The swatch: 14 x 14, one pixel inside the row.
        QCOMPARE(bild.pixelColor(7, 8), feld);
        QCOMPARE(bild.pixelColor(2, 2), feld);
        QCOMPARE(bild.pixelColor(13, 13), feld);
        QCOMPARE(bild.pixelColor(0, 8), grund);
        QCOMPARE(bild.pixelColor(15, 8), grund);
        QCOMPARE(bild.pixelColor(8, 15), grund);
        // The name starts 5 px right of the swatch, in the text colour.
        int links = -1;
        for (int x = 0; x < bild.width() && links < 0; ++x)
            for (int y = 0; y < bild.height(); ++y)
                if (x >= 15 && bild.pixelColor(x, y) != grund) {
                    links = x;
                    break;
                }
        QVERIFY2(links >= 20 && links <= 22, qPrintable(QString::number(links)));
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
        auto* liste = f.form->ColorBox1;
        auto farbeImFeld = [liste] {
            const QImage bild = liste->grab().toImage();
            // The swatch's middle, in the edit field's 16 px row.
            return bild.pixelColor(10, liste->height() / 2);
        };
        QCOMPARE(farbeImFeld(), QColor(0, 0, 0));
        f.Farbe(10, 200, 30);
        QCOMPARE(farbeImFeld(), QColor(10, 200, 30));
        liste->setCurrentIndex(4);  // "Schalterfläche"
        QCOMPARE(farbeImFeld(), MalFarbe(clBtnFace));
    }

    void ohneFarbeMaltNurBeiAenderung()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.form->ColorBox1;
        struct Zaehler : QObject {
            int malen = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                malen += e->type() == QEvent::Paint;
                return false;
            }
        } zaehler;
        QTest::qWait(50);
        liste->installEventFilter(&zaehler);
        liste->NoneColorColorSetzen(liste->NoneColorColor());
        QTest::qWait(50);
        QCOMPARE(zaehler.malen, 0);
        liste->NoneColorColorSetzen(FarbeBilden(1, 2, 3));
        QTRY_VERIFY(zaehler.malen > 0);
    }
};

QTEST_MAIN(TestFarbeingabe)
#include "test_farbeingabe.moc"

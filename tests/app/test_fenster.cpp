// SPDX-License-Identifier: GPL-3.0-or-later
// The window's make-up: places, captions that fit, focus order, stacking,
// window settings and the default error handler's text.
#include "fixture.h"

#include "app/bildpunkte.h"
#include "picker/lupe.h"
#include "steuerelemente/tshape.h"

#include "desktop/sprache.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Tells whether the picture lies in the capture with its top left corner at ort. Only fully opaque
// pixels are compared, because the button shows through the others, and the mask drops the alpha
// byte. The caller must keep the whole picture inside the capture, as no bounds are checked here.
// A picture without any opaque pixel would match everywhere.
bool BildPasst(const QImage& aufnahme, const QImage& vorlage, QPoint ort)
{
    for (int y = 0; y < vorlage.height(); ++y)
        for (int x = 0; x < vorlage.width(); ++x) {
            const QRgb v = vorlage.pixel(x, y);
            if (qAlpha(v) == 255 && (aufnahme.pixel(ort.x() + x, ort.y() + y) & 0xFFFFFF) != (v & 0xFFFFFF))
                return false;
        }
    return true;
}

// Rows of dark ink (text on the light face) in an image, in device pixels.
int TintenHoehe(const QImage& bild)
{
    // -1 stands for no ink found yet. An image without ink gives 0, and ink in rows 3 to 11 gives
    // 11 - 3 + 1 = 9.
    int oben = -1, unten = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (qGray(bild.pixel(x, y)) < 110) {
                if (oben < 0)
                    oben = y;
                unten = y;
                // One dark pixel is enough for a row, so the rest of it is skipped.
                break;
            }
    return oben < 0 ? 0 : unten - oben + 1;
}

// "HTML" drawn in the window font for this scale, as its caption is.
int GrossbuchstabenHoehe(int pixelGroesse, qreal skala)
{
    // The size is in device pixels: at 1.25 the image is 75 x 30.
    QImage bild(QSize(60, 24) * skala, QImage::Format_RGB32);
    // With the ratio set, the painter works in logical units, so font and position stay the same
    // at every scale while TintenHoehe counts device pixels.
    bild.setDevicePixelRatio(skala);
    bild.fill(Qt::white);
    QPainter maler(&bild);
    maler.setFont(FensterSchrift(pixelGroesse, skala));
    maler.setPen(Qt::black);
    // The point is the left end of the baseline. Capitals have nothing below it, so the ink height
    // is the height of the capitals.
    maler.drawText(QPointF(4, 17), QStringLiteral("HTML"));
    maler.end();
    return TintenHoehe(bild);
}

} // namespace

// Checks the finished window from outside: fixed measures, real fonts, pixels on grabbed controls,
// focus and stacking. Tests that only read properties leave the window hidden; those that need
// focus, painting or popups call Zeigen. Tests of fonts, Qt's texts and message texts build no
// window at all. The fixed sizes in several tests are those of 100 %, and
// schriftUndBilderJeBildschirm is written for the other scales too.
class TestFenster : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fensterEinstellungen()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        QCOMPARE(w->windowTitle(), QStringLiteral("Ostrelund Tintaro 2.9.2"));
        QCOMPARE(w->size(), QSize(328, 296));
        // Equal minimum and maximum sizes keep the user from resizing the window, which fits the
        // absent maximize button checked next.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        // This is the font asked for at 100 %. At larger scales schriftUndBilderJeBildschirm
        // expects Tahoma at 12 px instead.
        QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w->font().pixelSize(), 11);
        QCOMPARE(QFontMetrics(w->font()).height(), 13);
        QCOMPARE(ui.ColorBox1->font().pixelSize(), 10);
    }

    void beschriftungenLinksVomFeld_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QRect>("beschriftung");
        // Every caption ends at the same x: 19 + 26, 12 + 33 and 11 + 34 all give 45, which leaves
        // 3 px before the field at 48. Vertically 209 to 222 sits in the middle of the field's 205
        // to 226, with 4 px above and below.
        QTest::newRow("RGB") << "AnzeigeRGBVoll" << QRect(19, 209, 26, 13);
        QTest::newRow("HTML") << "AnzeigeHTMLVoll" << QRect(12, 209, 33, 13);
        QTest::newRow("TColor") << "AnzeigeTColor" << QRect(11, 209, 34, 13);
    }

    void beschriftungenLinksVomFeld()
    {
        QFETCH(QString, feld);
        QFETCH(QRect, beschriftung);
        Fenster f;
        auto* edit = f.form->findChild<TLabeledEdit*>(feld);
        QVERIFY(edit);
        // The three fields share one place in the window, so a single rectangle serves all rows.
        QCOMPARE(edit->geometry(), QRect(48, 205, 113, 21));
        QCOMPARE(edit->Beschriftung()->geometry(), beschriftung);
    }

    void textePassenInIhreFlaeche()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        for (auto* label : f.form->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            // The width is measured with the label's own font, so a change of font or text that
            // would cut a caption off shows up here.
            const int breite = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(breite <= label->width(), qPrintable(label->text() + QStringLiteral(" is too wide")));
            QVERIFY(label->fontMetrics().height() <= label->height());
        }
        for (auto* knopf : f.form->findChildren<QPushButton*>()) {
            const QSize noetig = knopf->sizeHint();
            // The style's wish for height may exceed the button by up to 4 px.
            QVERIFY2(noetig.height() <= knopf->height() + 4, qPrintable(knopf->objectName()));
            const int text = knopf->fontMetrics().horizontalAdvance(knopf->text());
            // The picture takes 16 px and the gap to the caption 5 px. For a caption of 40 px the
            // button must be at least 61 px wide.
            QVERIFY2(text + 16 + 5 <= knopf->width(), qPrintable(knopf->objectName()));
        }
        for (auto* liste : f.form->findChildren<QComboBox*>()) {
            for (int i = 0; i < liste->count(); ++i) {
                const int text = liste->fontMetrics().horizontalAdvance(liste->itemText(i));
                // The open colour list is at least 200 px wide.
                const int platz = liste == f.ui->ColorBox1 ? 200 : liste->width() - 20;
                // Every entry must fit, not just the selected one. Lists other than the colour
                // list have their own width less 20 px for it.
                QVERIFY2(text <= platz, qPrintable(liste->itemText(i)));
            }
        }
    }

    // Run by ctest at 100 % and at 125 % to 200 %, with the scale the
    // program would see on such a screen.
    void schriftUndBilderJeBildschirm()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        const qreal verhaeltnis = w->devicePixelRatioF();
        // Only a ratio of 1 uses the bitmap font; every other scale expects Tahoma.
        const bool bitmap = qFuzzyCompare(verhaeltnis, 1.0);
        const QString familie = bitmap ? QStringLiteral("MS Sans Serif") : QStringLiteral("Tahoma");
        // The family that really draws, not just the one asked for.
        QCOMPARE(QFontInfo(w->font()).family(), familie);
        QCOMPARE(QFontInfo(ui.Label1->font()).family(), familie);
        QCOMPARE(QFontInfo(ui.ColorBox1->font()).family(), familie);
        // The bitmap font draws 10 and 11 px alike; Tahoma's capitals stand
        // as high at 12 px.
        QCOMPARE(w->font().pixelSize(), bitmap ? 11 : 12);
        QCOMPARE(ui.ColorBox1->font().pixelSize(), bitmap ? 10 : 12);
        // Tahoma at 12 px must not need taller lines than the 13 px of the bitmap font, because
        // the captions' places are 13 px high.
        QVERIFY(QFontMetrics(w->font()).height() <= 13);
        // The caption "HTML" as painted: its capitals within 10 % of the 9 px
        // of 100 %, scaled.
        QLabel* html = ui.AnzeigeHTMLVoll->Beschriftung();
        // The grab is in device pixels, so the counted rows grow with the scale.
        const int hoehe = TintenHoehe(html->grab().toImage().convertToFormat(QImage::Format_RGB32));
        // At 1.25 the aim is 11.25 px and the limits are 10.125 and 13.375, so 11, 12 or 13 rows
        // pass. The extra 1 makes room for rounding to whole pixels.
        QVERIFY2(hoehe >= 0.9 * 9 * verhaeltnis && hoehe <= 1.1 * 9 * verhaeltnis + 1,
                 qPrintable(QStringLiteral("capitals %1 px high at %2").arg(hoehe).arg(verhaeltnis)));
        // At 1.25 the logo must have 101 x 189 pixels, rounded from 101.25 and 188.75.
        const QPixmap logo = ui.Image1->pixmap();
        // One device pixel per device pixel of the logo's 81 x 151 place.
        QCOMPARE(logo.size(), QSize(qRound(81 * verhaeltnis), qRound(151 * verhaeltnis)));
        QCOMPARE(logo.devicePixelRatio(), verhaeltnis);
        for (auto* knopf : {ui.Zwischenablage, ui.ZwischenablageEnde, ui.OeffnenWindowsDialog, ui.Button1}) {
            // Asks the icon for the picture at this screen's ratio. At 1.25 it must have 20 x 20
            // pixels; a 16 x 16 one would have to be stretched.
            const QPixmap bild = knopf->icon().pixmap(QSize(16, 16), verhaeltnis);
            QCOMPARE(bild.size(), QSize(16, 16) * verhaeltnis);
        }
    }

    // The window font at every scale, both sizes the window uses: the
    // capitals of "HTML" as high as the 100 % text scaled, within 10 %.
    void grossbuchstabenJeSkala_data()
    {
        QTest::addColumn<qreal>("skala");
        QTest::addColumn<int>("pixelGroesse");
        // Five scales with two font sizes each make ten rows, named by scale and size.
        for (const qreal skala : {1.0, 1.25, 1.5, 1.75, 2.0})
            for (const int groesse : {11, 10})
                QTest::addRow("%g, %d px", skala, groesse) << skala << groesse;
    }

    void grossbuchstabenJeSkala()
    {
        QFETCH(qreal, skala);
        QFETCH(int, pixelGroesse);
        // No window is built here, so the fonts have to be set up by hand before the first
        // drawing.
        FensterSchriftEinrichten();
        // The measure is always 11 px at 100 %, also for the rows with 10 px, as both sizes must
        // give capitals of equal height.
        const int bei100 = GrossbuchstabenHoehe(11, 1.0);
        QCOMPARE(bei100, 9);
        const int hoehe = GrossbuchstabenHoehe(pixelGroesse, skala);
        qInfo("capitals %d px at %g (x%.2f)", hoehe, skala, hoehe / double(bei100));
        // At 1.5 the aim is 13.5 px with limits of 12.15 and 15.85, so 13 to 15 rows pass.
        QVERIFY2(hoehe >= 0.9 * bei100 * skala, qPrintable(QString::number(hoehe)));
        QVERIFY2(hoehe <= 1.1 * bei100 * skala + 1, qPrintable(QString::number(hoehe)));
    }

    void fokusReihenfolge()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        // The fifteen stops of old in their order; the brightness preview,
        // the magnifier, the logo and the visible palette page join them.
        const QList<QWidget*> erwartet{ui.ScrollBarRot,       ui.ScrollBarGruen,  ui.ScrollBarBlau,
                                       ui.AnzeigeRGBRot,      ui.AnzeigeRGBGruen, ui.AnzeigeRGBBlau,
                                       ui.ScrollBarHell,      ui.AnzeigeHell,     ui.JvZoom1,
                                       ui.ComboBox1,          ui.AnzeigeHTMLVoll, ui.Zwischenablage,
                                       ui.ZwischenablageEnde, ui.Image1,          ui.OeffnenWindowsDialog,
                                       ui.ColorBox1,          ui.PalAuswahl,      ui.Button1,
                                       ui.CFarbe[0],          ui.ScrollBarRot};
        // Showing the window must already put the focus on the first stop, since the loop begins
        // with the second.
        QCOMPARE(QApplication::focusWidget(), erwartet.first());
        for (int i = 1; i < erwartet.size(); ++i) {
            // The key goes to whatever has the focus now, so the walk follows the real chain. The
            // last stop expected is the first one again, which shows that the circle closes.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Comparing names instead of pointers makes a failure say which control had the focus.
            QCOMPARE(QApplication::focusWidget()->objectName(), erwartet[i]->objectName());
        }
    }

    void stapelUndPaletten()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        // Painting order of the elements without focus, bottom first.
        const QStringList stapel{
            QStringLiteral("Bevel3"),       QStringLiteral("Bevel1"), QStringLiteral("FeldRot"),
            QStringLiteral("AnzeigeFarbe"), QStringLiteral("Bevel7"), QStringLiteral("Bevel15"),
            QStringLiteral("AnzeigeHell"),  QStringLiteral("Bevel4"), QStringLiteral("Image1"),
            QStringLiteral("ScrollBarRot"), QStringLiteral("JvZoom1")};
        // Qt keeps child widgets in stacking order, the lowest first, so a later position in this
        // list means painted on top.
        const auto kinder = w->children();
        int vorher = -1;
        for (const QString& name : stapel) {
            // A missing name gives -1, which is never greater than vorher, so it fails even as the
            // first one. Only the order counts; other children may lie between the named ones.
            const int stelle = kinder.indexOf(w->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
            QVERIFY2(stelle > vorher, qPrintable(name));
            vorher = stelle;
        }
        QCOMPARE(ui.Farbpaletten->count(), 4);
        QCOMPARE(ui.Farbpaletten->currentWidget()->objectName(), QStringLiteral("Pal1"));
        QCOMPARE(ui.Farbpaletten->focusPolicy(), Qt::NoFocus);
        // Reached by Tab, not by a click.
        QCOMPARE(ui.JvZoom1->focusPolicy(), Qt::TabFocus);
        // The position is relative to the palette page, not to the window.
        QCOMPARE(ui.CFarbe[2]->geometry(), QRect(36, 2, 30, 21));
        QCOMPARE(ui.CFarbe[2]->parentWidget()->objectName(), QStringLiteral("Pal1"));
    }

    void hinweise()
    {
        Fenster f;
        const Elemente& ui = *f.ui;
        QCOMPARE(ui.Zwischenablage->toolTip(), QStringLiteral("In die Zwischenablage kopieren"));
        QCOMPARE(ui.ZwischenablageEnde->toolTip(),
                 QStringLiteral("In die Zwischenablage kopieren und Tintaro beenden"));
        QCOMPARE(ui.Button1->toolTip(), QStringLiteral("Farbpaletten speichern"));
        // This button explains itself by its caption, whereas the clipboard button has only a
        // picture and depends on its hint.
        QVERIFY(ui.OeffnenWindowsDialog->toolTip().isEmpty());
        QCOMPARE(ui.OeffnenWindowsDialog->text(), QStringLiteral("Windows"));
        QCOMPARE(ui.Button1->text(), QStringLiteral("Speichern"));
        QVERIFY(ui.Zwischenablage->text().isEmpty());
        for (auto* knopf : {ui.Zwischenablage, ui.ZwischenablageEnde, ui.OeffnenWindowsDialog, ui.Button1})
            QVERIFY2(!knopf->icon().isNull(), qPrintable(knopf->objectName()));
        QVERIFY(!ui.Image1->pixmap().isNull());
        // The logo's size at 100 %; schriftUndBilderJeBildschirm checks the scaled ones.
        QCOMPARE(ui.Image1->pixmap().size(), QSize(81, 151));
    }

    // The picture's right edge and the caption's first ink, measured on the
    // painted button: 5 blank columns between them.
    void bildAbstandZurBeschriftung_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::addColumn<QString>("bild");
        // Each row pairs the button's object name with the name under which ProgrammBild finds its
        // picture.
        QTest::newRow("Windows") << "OeffnenWindowsDialog"
                                 << "windows";
        QTest::newRow("Speichern") << "Button1"
                                   << "speichern";
    }

    void bildAbstandZurBeschriftung()
    {
        QFETCH(QString, knopf);
        QFETCH(QString, bild);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* k = f.form->findChild<QPushButton*>(knopf);
        QVERIFY(k);
        const QImage aufnahme = k->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The picture as the program draws it, from the pixels compiled in.
        const QImage vorlage = ProgrammBild(qPrintable(bild)).toImage().convertToFormat(QImage::Format_ARGB32);
        // The search below counts on 16 x 16: its loop limits keep BildPasst inside the capture
        // only for that size.
        QCOMPARE(vorlage.size(), QSize(16, 16));
        // Where the picture's opaque pixels all match.
        QPoint bildOrt(-1, -1);
        // Both loops stop at the first match, taken from the top row down and from left to right.
        // An x of -1 afterwards means that the picture was not found.
        for (int y = 0; y + 16 <= aufnahme.height() && bildOrt.x() < 0; ++y)
            for (int x = 0; x + 16 <= aufnahme.width() && bildOrt.x() < 0; ++x)
                if (BildPasst(aufnahme, vorlage, QPoint(x, y)))
                    bildOrt = QPoint(x, y);
        QVERIFY2(bildOrt.x() >= 0, "picture not found on the button");
        const QColor schrift = k->palette().color(QPalette::ButtonText);
        int tinte = -1;
        // Starts in the column right after the picture and looks only at the picture's 16 rows.
        // Only the exact text colour counts, so the button's face and its edge are passed over.
        for (int x = bildOrt.x() + 16; x < aufnahme.width() && tinte < 0; ++x)
            for (int y = bildOrt.y(); y < bildOrt.y() + 16; ++y)
                if (QColor(aufnahme.pixel(x, y)) == schrift)
                    tinte = x;
        QVERIFY2(tinte >= 0, "no caption ink right of the picture");
        // With the picture at x = 10 it fills columns 10 to 25. Ink first found in column 31 then
        // gives 31 - 26 = 5.
        QCOMPARE(tinte - (bildOrt.x() + 16), 5);
    }

    // The notation selector, the colour list and the palette selector open
    // their lists below themselves.
    void listenOeffnenUnten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ComboBox1") << "ComboBox1";
        QTest::newRow("ColorBox1") << "ColorBox1";
        QTest::newRow("PalAuswahl") << "PalAuswahl";
    }

    void listenOeffnenUnten()
    {
        QFETCH(QString, name);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* liste = f.form->findChild<QComboBox*>(name);
        QVERIFY(liste);
        liste->showPopup();
        // The view sits inside a popup window of its own, and it is that window's place that
        // counts.
        QWidget* offen = liste->view()->window();
        QTRY_VERIFY(offen->isVisible());
        // The control's place is turned into screen coordinates, since the popup's geometry is
        // given in those. QRect's bottom is the last row inside: a control 21 px high at 100 has
        // 120, so the list may begin at 120 or 121.
        const QRect feld(liste->mapToGlobal(QPoint(0, 0)), liste->size());
        // Qt lets the list begin on the control's last row, its lower edge;
        // a list opened over the control would begin at or above its top.
        QVERIFY2(offen->geometry().top() >= feld.bottom() && offen->geometry().top() <= feld.bottom() + 1,
                 qPrintable(QStringLiteral("list at %1, control %2..%3")
                                .arg(offen->geometry().top())
                                .arg(feld.top())
                                .arg(feld.bottom())));
        QCOMPARE(offen->geometry().left(), feld.left());
        liste->hidePopup();
    }

    void qtTexteAufDeutsch()
    {
        // The dialog's and the context menus' texts come from Qt.
        QtTexteAufDeutsch();
        // The dialog is made after the translation is set up, because its buttons get their texts
        // when they are created.
        QColorDialog dialog;
        const auto knoepfe = dialog.findChildren<QPushButton*>();
        QStringList texte;
        for (auto* knopf : knoepfe)
            texte << knopf->text();
        // On failure the message lists all button texts found, which shows the language they came
        // in.
        QVERIFY2(texte.contains(QStringLiteral("Abbrechen")), qPrintable(texte.join(u',')));
    }

    void meldungMitPunkt_data()
    {
        QTest::addColumn<QString>("meldung");
        QTest::addColumn<QString>("angezeigt");
        // The rows agree with a rule by character code: a full stop is added when the last
        // character comes after '.', as 'c' does. A '.' at the end is not doubled.
        QTest::newRow("buchstabe") << "abc"
                                   << "abc.";
        QTest::newRow("punkt") << "abc."
                               << "abc.";
        // An empty message has no last character and stays empty, without a lone full stop.
        QTest::newRow("leer") << ""
                              << "";
        QTest::newRow("ausrufezeichen") << "abc!"
                                        << "abc!"; // '!' comes before '.'
        // The quotation mark comes before '.' in the character table, so nothing is added.
        QTest::newRow("anfuehrung") << "'x'"
                                    << "'x'";
        // Digits come after '.', so they get a full stop just as letters do.
        QTest::newRow("ziffer") << "x1"
                                << "x1.";
    }

    void meldungMitPunkt()
    {
        QFETCH(QString, meldung);
        QFETCH(QString, angezeigt);
        QCOMPARE(MeldungMitPunkt(meldung), angezeigt);
    }

    void fehlerImErstellungsHandlerOeffnetTrotzdem()
    {
        // Ausfuehren keeps what the handler did before its failure.
        Fenster f;
        // Counts up before the throw, so that 1 afterwards shows that the handler ran exactly once
        // and its work was kept.
        int schritte = 0;
        // Ausfuehren must catch the Fehler and report it by returning false; if it got out, the
        // test itself would break off.
        const bool ok = Ausfuehren(f.form.get(), [&] {
            ++schritte;
            throw Fehler(QStringLiteral("kaputt"));
        });
        QVERIFY(!ok);
        QCOMPARE(schritte, 1);
        // Exactly one message may appear, with the full stop added by the rule tested in
        // meldungMitPunkt.
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("kaputt.")});
    }
};

QTEST_MAIN(TestFenster)
#include "test_fenster.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// Sliders, number fields and notations kept in step, with the nesting and
// failure rules of the refresh.
#include "fixture.h"

#include "steuerelemente/tshape.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

// Drives the window through sliders, number fields, pasted text and the notation list, and
// compares what the controls then show. A slider that moves writes its number field and starts a
// refresh, which reads the number fields and writes the notations and colour areas from them.
// Leaving a number field goes the other way: its number becomes the slider position, and only a
// real move of the slider starts the refresh. The expected values follow from that loop, above all
// where a field and its slider disagree. Each test builds its own Fenster, whose meldungen
// collects the error messages.
class TestSynchronisation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Pins what a new window shows before any input, so later tests may count on 0/0/0, the HTML
    // entry being chosen and no message waiting.
    void startZustand()
    {
        Fenster f;
        // isVisible() is false for children of a window that is not shown, and focus needs a shown
        // window too, so the checks below depend on this call.
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        QCOMPARE(f.Regler(), QStringLiteral("0/0/0"));
        QCOMPARE(f.Zahlen(), QStringLiteral("0/0/0"));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#000000"));
        QCOMPARE(ui.AnzeigeRGBVoll->text(), QStringLiteral("RGB(0,0,0)"));
        // Zero has a colour name, so the third notation gives the name and not the hexadecimal
        // form.
        QCOMPARE(ui.AnzeigeTColor->text(), QStringLiteral("clBlack"));
        QVERIFY(ui.AnzeigeHTMLVoll->isVisible());
        QVERIFY(!ui.AnzeigeRGBVoll->isVisible());
        QVERIFY(!ui.AnzeigeTColor->isVisible());
        QVERIFY(ui.AnzeigeHTMLVoll->Beschriftung()->isVisible());
        // The label has to follow its field: a hidden notation must not leave its label standing
        // on the shared place.
        QVERIFY(!ui.AnzeigeRGBVoll->Beschriftung()->isVisible());
        QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), clBlack);
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), clWhite); // white until the first change
        QCOMPARE(ui.ColorBox1->currentText(), QStringLiteral("Ohne"));
        QCOMPARE(ui.ColorBox1->NoneColorColor(), clBlack);
        QCOMPARE(ui.ScrollBarHell->value(), 0);
        QCOMPARE(QApplication::focusWidget(), ui.ScrollBarRot);
        QVERIFY(f.meldungen.isEmpty());
    }

    // Rows give one colour and the text expected in each notation. The slider text doubles as the
    // number field text, since the two must agree after a set.
    void reglerSetzen_data()
    {
        QTest::addColumn<TColor>("farbe");
        QTest::addColumn<QString>("regler");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("rgb");
        QTest::addColumn<QString>("tcolor");
        // 5 is padded to two digits per part in HTML, while the TColor form puts red in the lowest
        // byte, hence $00000005.
        QTest::newRow("rot 5") << FarbeBilden(5, 0, 0) << "5/0/0"
                               << "#050000"
                               << "RGB(5,0,0)"
                               << "$00000005";
        // Three different parts reveal a swapped order: 18, 52 and 86 are 12, 34 and 56 in
        // hexadecimal, so HTML reads #123456 and TColor, with blue first, $00563412.
        QTest::newRow("123456") << FarbeBilden(18, 52, 86) << "18/52/86"
                                << "#123456"
                                << "RGB(18,52,86)"
                                << "$00563412";
        // A value that has a colour name is written as that name, where the rows above get the
        // hexadecimal form.
        QTest::newRow("clRed") << clRed << "255/0/0"
                               << "#FF0000"
                               << "RGB(255,0,0)"
                               << "clRed";
        QTest::newRow("weiss") << clWhite << "255/255/255"
                               << "#FFFFFF"
                               << "RGB(255,255,255)"
                               << "clWhite";
        // Bytes taken as they stand: no resolution of system colours.
        QTest::newRow("clBtnFace") << clBtnFace << "15/0/0"
                                   << "#0F0000"
                                   << "RGB(15,0,0)"
                                   << "$0000000F";
        // The three parts of clNone are 255 each, so once it has passed through the sliders it
        // cannot be told from white, and the notation says clWhite.
        QTest::newRow("clNone") << clNone << "255/255/255"
                                << "#FFFFFF"
                                << "RGB(255,255,255)"
                                << "clWhite";
    }

    // Calls ReglerSetzen directly on a window that is not shown; the refresh does not depend on
    // visibility.
    void reglerSetzen()
    {
        QFETCH(TColor, farbe);
        QFETCH(QString, regler);
        QFETCH(QString, html);
        QFETCH(QString, rgb);
        QFETCH(QString, tcolor);
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        w->ReglerSetzen(farbe);
        QCOMPARE(f.Regler(), regler);
        QCOMPARE(f.Zahlen(), regler);
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), html);
        QCOMPARE(ui.AnzeigeRGBVoll->text(), rgb);
        QCOMPARE(ui.AnzeigeTColor->text(), tcolor);
        // The sliders carry three parts and nothing else of the value. The expected colour is
        // therefore rebuilt from those parts; comparing with farbe itself would fail for clNone,
        // which comes back as white.
        const TColor plain = FarbeBilden(RotAnteil(farbe), GruenAnteil(farbe), BlauAnteil(farbe));
        QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), plain);
        // This area starts out white, so the comparison also shows that the first change reaches
        // it.
        QCOMPARE(ui.AnzeigeHell->Fuellfarbe(), plain);
        QCOMPARE(ui.ColorBox1->NoneColorColor(), plain);
    }

    // A slider set to the position it already holds must not start a refresh. Other tests rest on
    // this, such as the one where a typed 300 stays in its field.
    void gleicherWertLoestNichtsAus()
    {
        Fenster f;
        const Elemente& ui = *f.ui;
        f.Farbe(10, 20, 30);
        // A text that no refresh would write shows whether one ran.
        ui.AnzeigeRGBVoll->setText(QStringLiteral("marke"));
        f.Farbe(10, 20, 30);
        QCOMPARE(ui.AnzeigeRGBVoll->text(), QStringLiteral("marke"));
        ui.ScrollBarRot->PositionSetzen(10);
        ui.ScrollBarRot->PositionSetzen(-5); // clamped to 0: a change
        // The marker is gone now, which proves that the refresh still works and that it was the
        // unchanged values that kept it quiet before.
        QCOMPARE(ui.AnzeigeRGBVoll->text(), QStringLiteral("RGB(0,20,30)"));
        // The upper end is clamped as well: 999 becomes 255.
        ui.ScrollBarRot->PositionSetzen(999);
        QCOMPARE(ui.ScrollBarRot->value(), 255);
    }

    // Records the RGB text at the moment the green and blue handlers start, before their own
    // refresh has run.
    void verschachtelteReihenfolge()
    {
        // Each slider runs the whole refresh before the next is set.
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        QStringList spur;
        // This replaces the handler of the slider, so it has to call ScrollGruen itself. Without
        // that call the green step would not refresh, and the blue entry would still show green as
        // 0.
        ui.ScrollBarGruen->OnChange = [&] {
            spur << QStringLiteral("gruen:") + ui.AnzeigeRGBVoll->text();
            w->ScrollGruen();
        };
        ui.ScrollBarBlau->OnChange = [&] {
            spur << QStringLiteral("blau:") + ui.AnzeigeRGBVoll->text();
            w->ScrollBlau();
        };
        f.Farbe(1, 2, 3);
        // Red is set first and its refresh gives RGB(1,0,0), which green finds on entry. Green's
        // refresh then gives RGB(1,2,0), which blue finds. Setting the three positions first and
        // refreshing once would give other texts.
        QCOMPARE(spur, QStringList({QStringLiteral("gruen:RGB(1,0,0)"), QStringLiteral("blau:RGB(1,2,0)")}));
    }

    // What happens on leaving depends on whether the slider moves. If it does, the refresh path
    // rewrites the field with the plain number; if not, the typed text stays as it is.
    void zahlfeldVerlassen_data()
    {
        QTest::addColumn<int>("startRot");
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<int>("reglerRot");
        QTest::addColumn<QString>("feldRot");
        // 300 is clamped to 255, which differs from 100, so the slider moves and the field is
        // rewritten as 255.
        QTest::newRow("300 bei 100") << 100 << "300" << 255 << "255";
        // The clamped value equals the present position, so nothing moves and the field keeps 300.
        QTest::newRow("300 bei 255") << 255 << "300" << 255 << "300";
        // The number is 7 either way; the leading zeros survive here because the slider already
        // stands at 7, and are lost in the next row, where it comes from 40.
        QTest::newRow("007 bei 7") << 7 << "007" << 7 << "007";
        QTest::newRow("007 bei 40") << 40 << "007" << 7 << "7";
        QTest::newRow("unveraendert") << 12 << "12" << 12 << "12";
    }

    void zahlfeldVerlassen()
    {
        QFETCH(int, startRot);
        QFETCH(QString, eingabe);
        QFETCH(int, reglerRot);
        QFETCH(QString, feldRot);
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(startRot, 0, 0);
        ui.AnzeigeRGBRot->setFocus(Qt::TabFocusReason);
        // With the whole text selected the first digit replaces it, so the outcome does not depend
        // on where the cursor stood.
        ui.AnzeigeRGBRot->selectAll();
        QTest::keyClicks(ui.AnzeigeRGBRot, eingabe);
        QTest::keyClick(ui.AnzeigeRGBRot, Qt::Key_Tab); // focus to the next field
        // Makes sure that the focus really moved on, since it is the leaving that hands the number
        // to the slider.
        QCOMPARE(QApplication::focusWidget(), ui.AnzeigeRGBGruen);
        QCOMPARE(ui.ScrollBarRot->value(), reglerRot);
        QCOMPARE(ui.AnzeigeRGBRot->Text(), feldRot);
        QVERIFY(f.meldungen.isEmpty());
    }

    // Follows a field that holds more than its slider can. The text stays without effect until
    // another slider starts a refresh, because the refresh reads the field and not the slider.
    void zuGrosserWertWirktBeimNaechstenRefresh()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        f.Farbe(255, 0, 0);
        ui.AnzeigeRGBRot->TextSetzen(QStringLiteral("300"));
        w->RGBWertumwandlung();
        QCOMPARE(ui.AnzeigeRGBRot->Text(), QStringLiteral("300"));
        // The slider was at 255 already and 300 is clamped to 255, so no refresh ran and the old
        // notation still stands.
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#FF0000"));
        ui.ScrollBarBlau->PositionSetzen(1);
        // 300 is 12C in hexadecimal. The red part is not cut to two digits, so the text has one
        // sign and 3 + 2 + 2 digits, 8 characters in all.
        QVERIFY(ui.AnzeigeHTMLVoll->text().startsWith(QStringLiteral("#12C")));
        QCOMPARE(ui.AnzeigeHTMLVoll->text().size(), 8);
        QVERIFY(ui.AnzeigeRGBVoll->text().startsWith(QStringLiteral("RGB(300,")));
        // A part is one byte wide, so 300 comes back from the fill colour as 300 - 256 = 44.
        QCOMPARE(RotAnteil(ui.AnzeigeFarbe->Fuellfarbe()), 44);
    }

    // The RGB notation takes over the text of the number field, while the HTML one formats its
    // value. The same 007 therefore appears as 007 in the first and as 07 in the second.
    void fuehrendeNullenImRGBText()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        f.Farbe(7, 0, 0);
        ui.AnzeigeRGBRot->TextSetzen(QStringLiteral("007"));
        w->RGBWertumwandlung();
        QCOMPARE(ui.AnzeigeRGBRot->Text(), QStringLiteral("007"));
        ui.ScrollBarGruen->PositionSetzen(1);
        QCOMPARE(ui.AnzeigeRGBVoll->text(), QStringLiteral("RGB(007,1,0)"));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#070100"));
    }

    void zahlfeldTasten()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* feld = f.ui->AnzeigeRGBRot;
        // The colour is set before the field gets the focus, because Escape goes back to what the
        // field held at that moment, here 15.
        f.Farbe(15, 0, 0);
        feld->setFocus(Qt::TabFocusReason);
        feld->setCursorPosition(0);
        QTest::keyClick(feld, Qt::Key_Delete); // leaves a blank in place
        QCOMPARE(feld->Text(), QStringLiteral(" 5"));
        // A blank in front does not stop the text from being read as a number, unlike the blank
        // between two digits further down.
        QCOMPARE(ZahlLesen(feld->Text()), 5);
        QTest::keyClick(feld, Qt::Key_A); // refused
        QCOMPARE(feld->Text(), QStringLiteral(" 5"));
        QTest::keyClick(feld, Qt::Key_Escape); // back to what it held at focus-in
        QCOMPARE(feld->Text(), QStringLiteral("15"));

        f.Farbe(255, 0, 0);
        // Position 2 lies behind the middle digit, so Backspace takes that one and the other two
        // keep their places.
        feld->setCursorPosition(2);
        QTest::keyClick(feld, Qt::Key_Backspace); // middle digit
        QCOMPARE(feld->Text(), QStringLiteral("2 5"));
        QTest::keyClick(feld, Qt::Key_Tab);
        // A blank between digits makes the text unreadable as a number. Leaving reports it, moves
        // no slider and leaves the faulty text in the field.
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'2 5' ist kein gültiger Integerwert.")});
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        QCOMPARE(feld->Text(), QStringLiteral("2 5"));
    }

    // Anything but a digit changes nothing and beeps, with or without a
    // selection; a digit over a selection replaces it.
    void zahlfeldNurZiffern_data()
    {
        QTest::addColumn<QString>("auswahl"); // "alles", "doppelklick" or "anfang"
        QTest::addColumn<int>("taste");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("piepser");
        QTest::newRow("x auf Doppelklick") << "doppelklick" << int(Qt::Key_X) << "123" << 1;
        QTest::newRow("x nach Strg+A") << "alles" << int(Qt::Key_X) << "123" << 1;
        QTest::newRow("Blank am Anfang") << "anfang" << int(Qt::Key_Space) << "123" << 1;
        QTest::newRow("Blank nach Strg+A") << "alles" << int(Qt::Key_Space) << "123" << 1;
        QTest::newRow("Minus nach Strg+A") << "alles" << int(Qt::Key_Minus) << "123" << 1;
        // The digit takes the place of the whole selection, so one digit remains and not 7
        // followed by old ones.
        QTest::newRow("Ziffer nach Strg+A") << "alles" << int(Qt::Key_7) << "7" << 0;
        // Without a selection a digit overwrites the position it stands on and does not push the
        // others along: 123 becomes 023.
        QTest::newRow("Ziffer am Anfang") << "anfang" << int(Qt::Key_0) << "023" << 0;
    }

    void zahlfeldNurZiffern()
    {
        QFETCH(QString, auswahl);
        QFETCH(int, taste);
        QFETCH(QString, text);
        QFETCH(int, piepser);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* feld = f.ui->AnzeigeRGBRot;
        f.Farbe(123, 0, 0);
        feld->setFocus(Qt::TabFocusReason);
        if (auswahl == QLatin1String("doppelklick")) {
            // The click has to land on the digits near the left edge for the double click to
            // select the number; the next line checks that it did.
            QTest::mouseDClick(feld, Qt::LeftButton, {}, QPoint(8, feld->height() / 2));
            QCOMPARE(feld->selectedText(), QStringLiteral("123"));
        } else if (auswahl == QLatin1String("alles")) {
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
            QVERIFY(feld->hasSelectedText());
        } else {
            QTest::keyClick(feld, Qt::Key_Home);
        }
        // The spy is set up after the selection is made, so that it counts the one key under test
        // and nothing before it.
        QSignalSpy piep(feld, &QLineEdit::inputRejected);
        QTest::keyClick(feld, Qt::Key(taste));
        QCOMPARE(feld->Text(), text);
        QCOMPARE(piep.size(), piepser);
        QTest::keyClick(feld, Qt::Key_Tab);
        QVERIFY2(f.meldungen.isEmpty(), qPrintable(f.meldungen.join(u'|')));
        // Leaving must also work after a refused key. An accepted 023 arrives at the slider as 23,
        // a refused key leaves it at 123.
        QCOMPARE(f.ui->ScrollBarRot->value(), ZahlLesen(text));
    }

    // A paste follows the typing rule: all digits, or nothing at all and a
    // beep. Digits fill the positions as typing them would.
    void zahlfeldEinfuegen_data()
    {
        QTest::addColumn<QString>("weg");     // "strg+v", "umschalt+einfg" or "menue"
        QTest::addColumn<QString>("auswahl"); // "alles", "anfang" or "ende"
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("piepser");
        // The clipboard text is decoded as UTF-8 because some rows hold characters outside ASCII;
        // the expected text is made of plain digits.
        auto zeile = [](const char* name, const char* weg, const char* auswahl, const char* ablage,
                        const char* text, int piepser) {
            QTest::newRow(name) << QString::fromLatin1(weg) << QString::fromLatin1(auswahl)
                                << QString::fromUtf8(ablage) << QString::fromLatin1(text) << piepser;
        };
        zeile("Buchstabe über alles", "strg+v", "alles", "a", "123", 1);
        zeile("Ziffern mit Buchstabe", "strg+v", "alles", "12a", "123", 1);
        zeile("Blank vor Ziffer", "strg+v", "alles", " 5", "123", 1);
        // A line end at the close of the text is enough to refuse the whole paste; it is not
        // trimmed off.
        zeile("Ziffer mit Zeilenende", "strg+v", "alles", "7\n", "123", 1);
        zeile("Minus", "umschalt+einfg", "alles", "-5", "123", 1);
        zeile("Hochgestellte Ziffer", "strg+v", "alles", "²", "123", 1);
        // Only the digits 0 to 9 count. This one is a decimal digit by Unicode, so a test with
        // QChar::isDigit() would let it through.
        zeile("arabische Ziffer", "strg+v", "alles", "\u0665", "123", 1);
        // An empty clipboard counts as refused too: it beeps and does not clear the selected text.
        zeile("leer", "strg+v", "alles", "", "123", 1);
        zeile("Buchstabe am Anfang", "menue", "anfang", "x", "123", 1);
        zeile("Ziffern über alles", "strg+v", "alles", "42", "42", 0);
        zeile("drei Ziffern", "umschalt+einfg", "alles", "255", "255", 0);
        zeile("Ziffern per Menü", "menue", "alles", "9", "9", 0);
        // The pasted 2 overwrites the first position, as typing would, and gives 223.
        zeile("Ziffer am Anfang", "strg+v", "anfang", "2", "223", 0);
        // The field has three positions, so the fourth digit is dropped without a beep. The text
        // equals the old one here, and only the count of 0 tells this apart from a refusal.
        zeile("zu viele Ziffern", "strg+v", "alles", "1234", "123", 0);
    }

    void zahlfeldEinfuegen()
    {
        QFETCH(QString, weg);
        QFETCH(QString, auswahl);
        QFETCH(QString, ablage);
        QFETCH(QString, text);
        QFETCH(int, piepser);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* feld = f.ui->AnzeigeRGBBlau;
        f.Farbe(0, 0, 123);
        QGuiApplication::clipboard()->setText(ablage);
        feld->setFocus(Qt::TabFocusReason);
        if (auswahl == QLatin1String("alles"))
            QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        else
            QTest::keyClick(feld, auswahl == QLatin1String("anfang") ? Qt::Key_Home : Qt::Key_End);
        // Selection and cursor are kept from before the paste, since a refused paste has to leave
        // both as they were.
        const QString markiert = feld->selectedText();
        const int stelle = feld->cursorPosition();

        QSignalSpy piep(feld, &QLineEdit::inputRejected);
        if (weg == QLatin1String("strg+v")) {
            QTest::keyClick(feld, Qt::Key_V, Qt::ControlModifier);
        } else if (weg == QLatin1String("umschalt+einfg")) {
            QTest::keyClick(feld, Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            // The menu is opened by an event sent to the field, so the paste runs through the
            // entry a user would choose.
            QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5), feld->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(feld, &ereignis);
            QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
            auto* menue = static_cast<QMenu*>(QApplication::activePopupWidget());
            // Menu entries of a line edit carry their shortcut after a tab character. Looking for
            // that ending finds the paste entry whatever language its text is in.
            const QString kuerzel = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            QAction* einfuegen = nullptr;
            for (QAction* eintrag : menue->actions())
                if (eintrag->text().endsWith(kuerzel))
                    einfuegen = eintrag;
            QVERIFY(einfuegen);
            einfuegen->trigger();
            // Triggering the action from code does not close the menu, so it is closed here before
            // the Tab key goes to the field.
            menue->close();
        }
        QCOMPARE(feld->Text(), text);
        QCOMPARE(piep.size(), piepser);
        if (piepser) { // nothing changed, not even the selection
            QCOMPARE(feld->selectedText(), markiert);
            QCOMPARE(feld->cursorPosition(), stelle);
        }
        QTest::keyClick(feld, Qt::Key_Tab);
        QVERIFY2(f.meldungen.isEmpty(), qPrintable(f.meldungen.join(u'|')));
        QCOMPARE(f.ui->ScrollBarBlau->value(), ZahlLesen(text));
    }

    // A cleared field is a failure and does not count as 0. Leaving it reports the message and
    // moves no slider.
    void geleertesFeldBeimVerlassen()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(1, 2, 3);
        ui.AnzeigeRGBGruen->setFocus(Qt::TabFocusReason);
        ui.AnzeigeRGBGruen->selectAll();
        QTest::keyClick(ui.AnzeigeRGBGruen, Qt::Key_Delete);
        ui.AnzeigeRGBRot->TextSetzen(QStringLiteral("9")); // would move red if read
        QTest::keyClick(ui.AnzeigeRGBGruen, Qt::Key_Tab);
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(f.Regler(), QStringLiteral("1/2/3"));
        // The field stays empty after the message, as no refresh ran to fill it again. Text()
        // gives an empty string here, not three blanks.
        QCOMPARE(ui.AnzeigeRGBGruen->Text(), QString());
    }

    // When the whole window loses activation, the field gets a focus-out event as well. That must
    // not read the number, or switching programs in the middle of typing would bring up a message.
    void fensterwechselIstKeinVerlassen()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.AnzeigeRGBRot->setFocus(Qt::TabFocusReason);
        // The field is emptied so that reading it would fail and leave a message; with a valid
        // number the last check could not tell whether it was read.
        ui.AnzeigeRGBRot->TextSetzen(QString());
        QFocusEvent aus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(ui.AnzeigeRGBRot, &aus);
        QVERIFY(f.meldungen.isEmpty());
    }

    void fehlerImReglerHandler()
    {
        // An empty field ends the refresh at its first read; the slider keeps
        // its new position and ReglerSetzen stops there.
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        f.Farbe(1, 2, 3);
        ui.AnzeigeRGBGruen->TextSetzen(QString());
        // The call comes from the test and not from an event, so it goes through Ausfuehren, by
        // which the failure ends up in meldungen.
        Ausfuehren(w, [w] { w->ReglerSetzen(FarbeBilden(9, 8, 7)); });
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        // Red moved to 9 and its refresh failed on the empty green field, so green and blue were
        // not set and stay at 2 and 3.
        QCOMPARE(f.Regler(), QStringLiteral("9/2/3"));
        // The number field is written before the refresh reads the fields, so it shows 9 although
        // the notation and the fill colour still stand at 1, 2, 3.
        QCOMPARE(ui.AnzeigeRGBRot->Text(), QStringLiteral("9"));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#010203"));
        QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), FarbeBilden(1, 2, 3));
    }

    // The same failure, started by a key press on the slider. Here the message is collected
    // without the test wrapping the call.
    void fehlerBeiBenutzerEingabeAmRegler()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.AnzeigeRGBBlau->TextSetzen(QString());
        ui.ScrollBarRot->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ScrollBarRot, Qt::Key_Right);
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(ui.ScrollBarRot->value(), 1);
        QCOMPARE(ui.AnzeigeRGBRot->Text(), QStringLiteral("1"));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#000000"));
        // The failure repeats until the field holds a number again.
        QTest::keyClick(ui.ScrollBarRot, Qt::Key_Right);
        QCOMPARE(f.meldungen.size(), 2);
        ui.AnzeigeRGBBlau->TextSetzen(QStringLiteral("0"));
        QTest::keyClick(ui.ScrollBarRot, Qt::Key_Right);
        QCOMPARE(f.meldungen.size(), 2);
        // The slider moved on each of the three key presses, including the two whose refresh
        // failed, so the first good refresh shows 3 and not 1.
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#030000"));
    }

    // The colour slider goes in pages of 20 up to 255, the other one in pages of 5 and down to
    // -100, so its start at 0 is not its lower end.
    void reglerSchritte()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.ScrollBarGruen->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ScrollBarGruen, Qt::Key_PageDown);
        QCOMPARE(ui.ScrollBarGruen->value(), 20);
        QTest::keyClick(ui.ScrollBarGruen, Qt::Key_End);
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#00FF00"));
        ui.ScrollBarHell->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ScrollBarHell, Qt::Key_PageDown);
        QCOMPARE(ui.ScrollBarHell->value(), 5);
        QTest::keyClick(ui.ScrollBarHell, Qt::Key_Home);
        QCOMPARE(ui.ScrollBarHell->value(), -100);
    }

    // Goes through the list by keyboard. The chosen entry decides which field is visible and, as
    // hidden fields are passed over, which one Tab reaches after the list.
    void notationUmschalten()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(18, 52, 86);
        ui.ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
        QCOMPARE(ui.ComboBox1->currentIndex(), 1);
        QVERIFY(ui.AnzeigeRGBVoll->isVisible());
        QVERIFY(!ui.AnzeigeHTMLVoll->isVisible());
        QVERIFY(!ui.AnzeigeHTMLVoll->Beschriftung()->isVisible());
        QCOMPARE(ui.AnzeigeRGBVoll->text(), QStringLiteral("RGB(18,52,86)"));
        // Tab now reaches the RGB field, then the copy button.
        QTest::keyClick(ui.ComboBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.AnzeigeRGBVoll);
        QTest::keyClick(ui.AnzeigeRGBVoll, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui.Zwischenablage));

        // The Tab presses moved the focus to the copy button, so the list needs it back before it
        // can take the next key.
        ui.ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ComboBox1, Qt::Key_Down);
        QVERIFY(ui.AnzeigeTColor->isVisible());
        QCOMPARE(ui.AnzeigeTColor->text(), QStringLiteral("$00563412"));
        QTest::keyClick(ui.ComboBox1, Qt::Key_Home);
        QVERIFY(ui.AnzeigeHTMLVoll->isVisible());
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#123456"));
        QTest::keyClick(ui.ComboBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), ui.AnzeigeHTMLVoll);
    }

    // Each refresh writes the HTML field even while another notation is chosen, so switching back
    // to it shows the present colour without a new refresh.
    void verborgenesHTMLFeldWirdGeschrieben()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        ui.ComboBox1->setCurrentIndex(2);
        f.Farbe(1, 2, 3);
        // The window is not shown in this test, so isVisible() would be false in any case.
        // isVisibleTo(w) tells whether the field itself was hidden.
        QVERIFY(!ui.AnzeigeHTMLVoll->isVisibleTo(w));
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#010203"));
    }
};

// Creates the application object and runs the private slots as tests, feeding each one the rows of
// the slot of the same name ending in _data, where there is one.
QTEST_MAIN(TestSynchronisation)
#include "test_synchronisation.moc"

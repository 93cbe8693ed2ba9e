// SPDX-License-Identifier: GPL-3.0-or-later
// Typing and pasting into the HTML field, its key filter and length limit,
// and the rewrite cycle with the sliders.
#include "fixture.h"

#include "steuerelemente/tshape.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>

namespace {

// Shows the window and puts the focus into the HTML field with its whole
// text selected, as a Tab into it does.
TLabeledEdit* HTMLFeld(Fenster& f)
{
    f.Zeigen();
    auto* feld = f.ui->AnzeigeHTMLVoll;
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
            QCOMPARE(f.ui->AnzeigeFarbe->Fuellfarbe(), clBlack);
        }
        QTest::keyClick(feld, 'f');
        QCOMPARE(feld->text(), QStringLiteral("#ABCDEF"));
        QCOMPARE(feld->selectedText(), QStringLiteral("#ABCDEF"));
        QCOMPARE(f.Regler(), QStringLiteral("171/205/239"));
        QCOMPARE(f.Zahlen(), QStringLiteral("171/205/239"));
        QCOMPARE(f.ui->AnzeigeFarbe->Fuellfarbe(), FarbeBilden(171, 205, 239));
        QCOMPARE(f.ui->AnzeigeRGBVoll->text(), QStringLiteral("RGB(171,205,239)"));
        QCOMPARE(f.ui->AnzeigeTColor->text(), QStringLiteral("$00EFCDAB"));
        QCOMPARE(f.ui->ColorBox1->NoneColorColor(), FarbeBilden(171, 205, 239));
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
        QTest::newRow("sechs Ziffern ohne Raute") << clBlack << "abcdef"
                                                  << "#ABCDEF" << true << "171/205/239";
        QTest::newRow("gemischte Schreibung") << clBlack << "#1a2B3c"
                                              << "#1A2B3C" << true << "26/43/60";
        QTest::newRow("gleiche Farbe klein") << abcdef << "#abcdef"
                                             << "#abcdef" << true << "171/205/239";
        QTest::newRow("gleiche Farbe ohne Raute") << abcdef << "abcdef"
                                                  << "abcdef" << false << "171/205/239";
        QTest::newRow("zweite Raute") << abcdef << "#1#"
                                      << "#1#" << false << "171/205/239";
        // "clWhite" has 7 characters, so the reader gives black.
        QTest::newRow("zweite Raute bei Weiss") << clWhite << "#1#"
                                                << "#000000" << true << "0/0/0";
        QTest::newRow("zwei Rauten vorn bei Weiss") << clWhite << "##"
                                                    << "#000000" << true << "0/0/0";
        QTest::newRow("zweite Raute bei Rot") << clRed << "##"
                                              << "##" << false << "255/0/0";
        QTest::newRow("fremde Zeichen gefiltert") << clBlack << "#1G2$3 x+-"
                                                  << "#123" << false << "0/0/0";
        QTest::newRow("nicht mehr als sieben") << clBlack << "#1234567"
                                               << "7" << false << "18/52/86";
        QTest::newRow("nur Raute") << FarbeBilden(10, 20, 30) << "#"
                                   << "#" << false << "10/20/30";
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
        f.ui->ScrollBarRot->PositionSetzen(11);
        QCOMPARE(feld->text(), QStringLiteral("#0B141E"));
    }

    void tastenfilter_data()
    {
        QTest::addColumn<int>("taste"); // a key, or a character when below 128
        QTest::addColumn<int>("umschalter");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("markiert");
        // Start: "#12" with the cursor at the end, "ABC" on the clipboard.
        const int strg = Qt::ControlModifier;
        QTest::newRow("Strg+V") << int(Qt::Key_V) << strg << "#12"
                                << "";
        QTest::newRow("Strg+A") << int(Qt::Key_A) << strg << "#12"
                                << "";
        QTest::newRow("Strg+X") << int(Qt::Key_X) << strg << "#12"
                                << "";
        QTest::newRow("Strg+Z") << int(Qt::Key_Z) << strg << "#12"
                                << "";
        QTest::newRow("Strg+Umschalt+Z") << int(Qt::Key_Z) << int(strg | Qt::ShiftModifier) << "#12"
                                         << "";
        QTest::newRow("Strg+K") << int(Qt::Key_K) << strg << "#12"
                                << "";
        QTest::newRow("Eingabe") << int(Qt::Key_Return) << 0 << "#12"
                                 << "";
        QTest::newRow("Eingabe Ziffernblock") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "#12"
                                              << "";
        QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << "#12"
                                << "";
        QTest::newRow("Leerzeichen") << int(Qt::Key_Space) << 0 << "#12"
                                     << "";
        QTest::newRow("G") << int('G') << 0 << "#12"
                           << "";
        QTest::newRow("g") << int('g') << 0 << "#12"
                           << "";
        QTest::newRow("Dollar") << int('$') << 0 << "#12"
                                << "";
        QTest::newRow("Plus") << int('+') << 0 << "#12"
                              << "";
        QTest::newRow("Minus") << int('-') << 0 << "#12"
                               << "";
        QTest::newRow("Rueckschritt") << int(Qt::Key_Backspace) << 0 << "#1"
                                      << "";
        QTest::newRow("Strg+H loescht wie Rueckschritt") << int(Qt::Key_H) << strg << "#1"
                                                         << "";
        QTest::newRow("F") << int('F') << 0 << "#12F"
                           << "";
        QTest::newRow("a") << int('a') << 0 << "#12a"
                           << "";
        QTest::newRow("Raute") << int('#') << 0 << "#12#"
                               << "";
        QTest::newRow("Ziffer vom Ziffernblock") << int(Qt::Key_9) << int(Qt::KeypadModifier) << "#129"
                                                 << "";
        // Keys that type no character work as usual.
        QTest::newRow("Umschalt+Pos1 markiert") << int(Qt::Key_Home) << int(Qt::ShiftModifier) << "#12"
                                                << "#12";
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
        // Tab still moves on.
        QTest::keyClick(html, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != html);
    }

    void einfuegenPerKontextmenue_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("regler");
        QTest::newRow("sieben Ziffern ohne Raute") << ""
                                                   << "abcdef1"
                                                   << "abcdef1"
                                                   << "10/20/30";
        QTest::newRow("ungefiltert") << ""
                                     << "#GG0000"
                                     << "#000000"
                                     << "0/0/0";
        QTest::newRow("Leerzeichen und Zeichen") << "#"
                                                 << "1 $"
                                                 << "#1 $"
                                                 << "10/20/30";
        QTest::newRow("zu lang gekuerzt") << ""
                                          << "#123456789"
                                          << "#123456"
                                          << "18/52/86";
        QTest::newRow("an Text angehaengt") << "#12"
                                            << "3456789"
                                            << "#123456"
                                            << "18/52/86";
        QTest::newRow("volles Feld") << "#12345"
                                     << "67"
                                     << "#123456"
                                     << "18/52/86";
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
        const Elemente& ui = *f.ui;
        f.Farbe(255, 0, 0);
        ui.AnzeigeRGBRot->TextSetzen(QStringLiteral("300"));
        w->RGBWertumwandlung();
        ui.ScrollBarBlau->PositionSetzen(1);
        // The eight characters name no colour: the blue slider goes back.
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#12C0000"));
        QCOMPARE(ui.AnzeigeHTMLVoll->selectedText(), QString());
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        // Typing cannot make it longer, but works inside its length.
        auto* html = ui.AnzeigeHTMLVoll;
        f.Zeigen();
        html->setFocus();
        html->end(false);
        QTest::keyClick(html, '1');
        QCOMPARE(html->text(), QStringLiteral("#12C0000"));
        // Typing over a selection would leave eight characters: refused.
        for (int stelle : {1, 7}) {
            html->setSelection(stelle, 1);
            QTest::keyClick(html, '5');
            QCOMPARE(html->text(), QStringLiteral("#12C0000"));
        }
        QCOMPARE(f.Regler(), QStringLiteral("255/0/0"));
        // Deleting works: seven characters that name a colour.
        html->end(false);
        QTest::keyClick(html, Qt::Key_Backspace);
        QCOMPARE(f.Regler(), QStringLiteral("18/192/0"));
        QCOMPARE(html->text(), QStringLiteral("#12C000"));
        QVERIFY(f.meldungen.isEmpty());
    }

    // A user's edit that inserts something may not leave more than seven
    // characters, whatever the text held before.
    void achtZeichenRegel_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<int>("von");
        QTest::addColumn<int>("laenge");
        QTest::addColumn<QString>("ablage"); // pasted; empty: "5" is typed
        QTest::addColumn<QString>("nachher");
        QTest::newRow("getippt ueber letztes Zeichen") << "#12C0000" << 7 << 1 << ""
                                                       << "#12C0000";
        QTest::newRow("getippt ueber zwei von zehn") << "#12C000000" << 2 << 2 << ""
                                                     << "#12C000000";
        QTest::newRow("eingefuegt ueber eines") << "#12C0000" << 3 << 1 << "AB"
                                                << "#12C0000";
        QTest::newRow("getippt ueber zwei von acht") << "#12C0000" << 6 << 2 << ""
                                                     << "#12C005";
        QTest::newRow("eingefuegt ueber drei") << "#12C0000" << 1 << 3 << "AB"
                                               << "#AB0000";
        QTest::newRow("geloescht") << "#12C000000" << 1 << 2 << "-"
                                   << "#C000000";
    }

    void achtZeichenRegel()
    {
        QFETCH(QString, vorher);
        QFETCH(int, von);
        QFETCH(int, laenge);
        QFETCH(QString, ablage);
        QFETCH(QString, nachher);
        Fenster f;
        auto* html = HTMLFeld(f);
        // A program write of any length, without running the change handler.
        html->OnChange = nullptr;
        html->TextSetzen(vorher);
        html->setSelection(von, laenge);
        if (ablage == QLatin1String("-")) {
            QTest::keyClick(html, Qt::Key_Delete);
        } else if (ablage.isEmpty()) {
            QTest::keyClick(html, '5');
        } else {
            QGuiApplication::clipboard()->setText(ablage);
            Kontextmenue(html, "&Paste");
        }
        QCOMPARE(html->text(), nachher);
    }

    void verborgenesFeldBewegtNichts()
    {
        Fenster f;
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        ui.ComboBox1->setCurrentIndex(1);
        QVERIFY(!ui.AnzeigeHTMLVoll->isVisibleTo(w));
        for (int wert : {1, 128, 255}) {
            ui.ScrollBarGruen->setValue(wert);
            QCOMPARE(f.Regler(), QStringLiteral("0/%1/0").arg(wert));
        }
        QCOMPARE(ui.AnzeigeHTMLVoll->text(), QStringLiteral("#00FF00"));
        QCOMPARE(ui.AnzeigeHTMLVoll->selectedText(), QStringLiteral("#00FF00"));
    }

    void fehlerBeimTippen()
    {
        // An emptied number field ends the run: the field is not selected.
        Fenster f;
        auto* html = HTMLFeld(f);
        f.ui->AnzeigeRGBBlau->TextSetzen(QString());
        QTest::keyClicks(html, QStringLiteral("#102030"));
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("'' ist kein gültiger Integerwert.")});
        QCOMPARE(f.ui->ScrollBarRot->value(), 16);
        QCOMPARE(f.ui->ScrollBarGruen->value(), 0);
        QCOMPARE(html->text(), QStringLiteral("#102030"));
        QCOMPARE(html->selectedText(), QString());
    }
};

QTEST_MAIN(TestFarbeingabe)
#include "test_farbeingabe.moc"

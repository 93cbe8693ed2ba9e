// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible interfaces in process, as a reader's requests
// reach them: the window is a frame, a value set or stepped through a
// slider's or number field's interface is the user's input, the notation
// list names itself, reads its entry and offers its entries (and, from Qt
// 6.5, its current one as its selection) without making its popup, and a
// swatch's description follows its colour.
// (The offscreen platform has no bridge, so the announcements themselves are
// checked end to end.)
#include "fixture.h"

#include "app/barrierefreiheit.h"
#include "steuerelemente/fensterstil.h"
#include "steuerelemente/tshape.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QLineEdit>

class TestZugang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A reader's value, Increase and Decrease are the user's input: the
    // colour and every display follow, a bad value elsewhere brings the
    // box that leaving the field brings, and a swatch stored afterwards
    // holds what the sliders say. The change runs after the reader's call
    // has returned.
    void werteVomLeser_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("start");   // the sliders
        QTest::addColumn<QString>("getippt"); // what a number field holds as typed: "Feld=Text"
        QTest::addColumn<QString>("aktion");  // "wert X", "Increase", "Decrease", "Taste Up", "Taste Down"
        QTest::addColumn<QString>("regler");  // sliders afterwards
        QTest::addColumn<QString>("zahlen");  // number fields afterwards
        QTest::addColumn<QString>("meldung");
        auto zeile = [](const char* name, const char* element, const char* start, const char* getippt,
                        const char* aktion, const char* regler, const char* zahlen, const char* meldung = "") {
            QTest::newRow(name) << QString::fromLatin1(element) << QString::fromLatin1(start)
                                << QString::fromLatin1(getippt) << QString::fromLatin1(aktion)
                                << QString::fromLatin1(regler) << QString::fromLatin1(zahlen)
                                << QString::fromUtf8(meldung);
        };
        zeile("Regler, Wert 300", "ScrollBarGruen", "0/0/0", "", "wert 300", "0/255/0", "0/255/0");
        zeile("Regler, Increase", "ScrollBarGruen", "0/10/0", "", "Increase", "0/11/0", "0/11/0");
        zeile("Regler, Decrease", "ScrollBarGruen", "0/10/0", "", "Decrease", "0/9/0", "0/9/0");
        zeile("Helligkeit, Wert", "ScrollBarHell", "7/8/9", "", "wert 40", "7/8/9", "7/8/9");
        zeile("Zahlfeld, Wert 77", "AnzeigeRGBGruen", "0/0/0", "", "wert 77", "0/77/0", "0/77/0");
        zeile("Zahlfeld, Wert 77.6", "AnzeigeRGBGruen", "0/0/0", "", "wert 77.6", "0/78/0", "0/78/0");
        zeile("Zahlfeld, Wert 300", "AnzeigeRGBGruen", "0/0/0", "", "wert 300", "0/255/0", "0/255/0");
        zeile("Zahlfeld, Wert -5", "AnzeigeRGBGruen", "0/20/0", "", "wert -5", "0/0/0", "0/0/0");
        zeile("Zahlfeld, kein Wert", "AnzeigeRGBGruen", "0/20/0", "", "wert x", "0/20/0", "0/20/0");
        zeile("Zahlfeld, Increase", "AnzeigeRGBGruen", "0/1/0", "", "Increase", "0/2/0", "0/2/0");
        zeile("Zahlfeld, Decrease", "AnzeigeRGBGruen", "0/1/0", "", "Decrease", "0/0/0", "0/0/0");
        zeile("Zahlfeld, Decrease bei 0", "AnzeigeRGBGruen", "0/0/0", "", "Decrease", "0/0/0", "0/0/0");
        zeile("Zahlfeld, Increase bei 255", "AnzeigeRGBGruen", "0/255/0", "", "Increase", "0/255/0", "0/255/0");
        zeile("Zahlfeld, Taste Up", "AnzeigeRGBGruen", "0/1/0", "", "Taste Up", "0/2/0", "0/2/0");
        zeile("Zahlfeld, Taste Down", "AnzeigeRGBBlau", "0/1/9", "", "Taste Down", "0/1/8", "0/1/8");
        // Typed and not yet taken: the step starts from the typed number.
        zeile("Zahlfeld, Taste Up nach 300", "AnzeigeRGBGruen", "0/255/0", "AnzeigeRGBGruen=300", "Taste Up",
              "0/255/0", "0/255/0");
        zeile("Zahlfeld, Increase nach 7", "AnzeigeRGBRot", "1/2/3", "AnzeigeRGBRot=7", "Increase", "8/2/3",
              "8/2/3");
        // Leaving a field reads all three: the same failure, the same box.
        zeile("Zahlfeld, Wert bei leerem Blau", "AnzeigeRGBGruen", "0/0/0", "AnzeigeRGBBlau=", "wert 77", "0/0/0",
              "0/77/", "'' ist kein gültiger Integerwert.");
        zeile("Zahlfeld, Increase bei 2 5", "AnzeigeRGBGruen", "0/0/0", "AnzeigeRGBGruen=2 5", "Increase", "0/0/0",
              "0/2 5/0", "'2 5' ist kein gültiger Integerwert.");
        zeile("Zahlfeld, Taste Down bei leerem Feld", "AnzeigeRGBRot", "4/0/0", "AnzeigeRGBRot=", "Taste Down",
              "4/0/0", "/0/0", "'' ist kein gültiger Integerwert.");
    }

    void werteVomLeser()
    {
        QFETCH(QString, element);
        QFETCH(QString, start);
        QFETCH(QString, getippt);
        QFETCH(QString, aktion);
        QFETCH(QString, regler);
        QFETCH(QString, zahlen);
        QFETCH(QString, meldung);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        const QStringList anfang = start.split(u'/');
        f.Farbe(anfang[0].toInt(), anfang[1].toInt(), anfang[2].toInt());
        if (!getippt.isEmpty())
            w->findChild<QLineEdit*>(getippt.section(u'=', 0, 0))->setText(getippt.section(u'=', 1));
        QWidget* ziel = w->findChild<QWidget*>(element);
        QVERIFY(ziel);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ziel);
        QVERIFY(zugang && zugang->valueInterface() && zugang->actionInterface());
        const bool istRegler = element.startsWith(u"ScrollBar");
        QCOMPARE(zugang->role(), istRegler ? QAccessible::Slider : QAccessible::SpinBox);
        QCOMPARE(zugang->text(QAccessible::Name), ziel->accessibleName());
        QVERIFY(!zugang->text(QAccessible::Name).isEmpty());
        const QString vorher = f.Regler();
        if (aktion.startsWith(u"wert ")) {
            const QString zahl = aktion.mid(5);
            bool istZahl = false;
            const double d = zahl.toDouble(&istZahl);
            zugang->valueInterface()->setCurrentValue(istZahl ? QVariant(d) : QVariant(zahl));
        } else if (aktion.startsWith(u"Taste ")) {
            ziel->setFocus();
            QTest::keyClick(ziel, aktion.endsWith(u"Up") ? Qt::Key_Up : Qt::Key_Down);
        } else {
            QVERIFY(zugang->actionInterface()->actionNames().contains(aktion));
            zugang->actionInterface()->doAction(aktion);
        }
        if (!aktion.startsWith(u"Taste ")) {
            // The reader's call has returned before anything changed.
            QCOMPARE(f.Regler(), vorher);
            QVERIFY(f.meldungen.isEmpty());
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(f.Regler(), regler);
        QCOMPARE(f.Zahlen(), zahlen);
        QCOMPARE(f.meldungen, meldung.isEmpty() ? QStringList() : QStringList{meldung});
        QCOMPARE(zugang->text(QAccessible::Value),
                 istRegler ? QString::number(static_cast<QScrollBar*>(ziel)->value())
                           : static_cast<TMaskEdit*>(ziel)->Text());
        if (!meldung.isEmpty())
            return;
        const QStringList r = regler.split(u'/');
        const QString farbe = HTMLWertBilden(r[0].toInt(), r[1].toInt(), r[2].toInt());
        QCOMPARE(ui.AnzeigeHTMLVoll->Text(), farbe);
        QCOMPARE(FarbeAlsText(*ui.AnzeigeFarbe), farbe);
        if (element == u"ScrollBarHell")
            QCOMPARE(ui.ScrollBarHell->value(), 40);
        // A slider moved afterwards and a swatch stored then keep in step.
        ui.ScrollBarRot->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        w->FarbeAblegen(ui.CFarbe[0]);
        const QString danach =
            HTMLWertBilden(ui.ScrollBarRot->value(), ui.ScrollBarGruen->value(), ui.ScrollBarBlau->value());
        QCOMPARE(FarbeAlsText(*ui.CFarbe[0]), danach);
        QCOMPARE(FarbeAlsText(*ui.AnzeigeFarbe), danach);
        QVERIFY(f.meldungen.isEmpty());
    }

    // The window is a frame, where readers look for the active window.
    // (Qt 6.8 makes the window's interface as its title is set.)
    void fensterIstRahmen()
    {
        Fenster f;
        QCOMPARE(QAccessible::queryAccessibleInterface(f.form.get())->role(), QAccessible::Window);
    }

    void listeNenntSichUndIhrenEintrag()
    {
        Fenster f;
        // Qt 6.8 has made the popup with the first entry (test_farbliste).
        QAbstractItemView* popup = ListenAnsicht(f.ui->ComboBox1);
        QCOMPARE(popup != nullptr, QtMachtListenAnsichtMitErstemEintrag());
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f.ui->ComboBox1);
        QVERIFY(liste && liste->textInterface());
        QCOMPARE(liste->role(), QAccessible::ComboBox);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Anzeige"));
        f.ui->ComboBox1->setCurrentIndex(2);
        QCOMPARE(liste->text(QAccessible::Value), QStringLiteral("TColor-Farbwerte"));
        QAccessibleTextInterface* text = liste->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("TColor-Farbwerte"));
        QVERIFY(f.ui->AnzeigeTColor->isVisibleTo(f.form.get()));
        // Closed, the list's children are its entries, the current one
        // selected, and reading them does not make the popup.
        QStringList namen;
        for (int i = 0; i < liste->childCount(); ++i) {
            QAccessibleInterface* eintrag = liste->child(i);
            QVERIFY(eintrag);
            QCOMPARE(eintrag->role(), QAccessible::ListItem);
            QCOMPARE(eintrag->parent(), liste);
            QCOMPARE(liste->indexOfChild(eintrag), i);
            QCOMPARE(bool(eintrag->state().selected), i == 2);
            QCOMPARE(eintrag->rect().isEmpty(), i != 2);
            namen << eintrag->text(QAccessible::Name);
        }
        QCOMPARE(namen,
                 (QStringList{QStringLiteral("HTML-Farbwerte"), QStringLiteral("RGB-Farbwerte"),
                              QStringLiteral("TColor-Farbwerte")}));
        QCOMPARE(liste->child(3), nullptr);
        QCOMPARE(ListenAnsicht(f.ui->ComboBox1), popup);
        QVERIFY(!popup || !popup->isVisible());
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // Closed, its selection is the current entry.
        QAccessibleSelectionInterface* auswahl = liste->selectionInterface();
        QVERIFY(auswahl);
        QCOMPARE(auswahl->selectedItemCount(), 1);
        QCOMPARE(auswahl->selectedItem(0), liste->child(2));
        QVERIFY(auswahl->isSelected(liste->child(2)));
        QVERIFY(!auswahl->isSelected(liste->child(0)));
        // A reader's choice is the user's: the list's handler shows the field.
        QVERIFY(auswahl->select(liste->child(1)));
        QCOMPARE(f.ui->ComboBox1->currentIndex(), 1);
        QVERIFY(f.ui->AnzeigeRGBVoll->isVisibleTo(f.form.get()));
        QVERIFY(!f.ui->AnzeigeTColor->isVisibleTo(f.form.get()));
        QCOMPARE(auswahl->selectedItem(0), liste->child(1));
        QVERIFY(!auswahl->clear());
        QCOMPARE(auswahl->selectedItemCount(), 1);
        QCOMPARE(ListenAnsicht(f.ui->ComboBox1), popup);
#endif
        // Open, its child is the popup's view.
        f.ui->ComboBox1->showPopup();
        QTRY_VERIFY(f.ui->ComboBox1->view()->isVisible());
        QCOMPARE(liste->childCount(), 1);
        QCOMPARE(liste->child(0)->object(), static_cast<QObject*>(f.ui->ComboBox1->view()));
        QCOMPARE(liste->indexOfChild(liste->child(0)), 0);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // The open list's selection is its view's own.
        QCOMPARE(auswahl->selectedItemCount(), 0);
#endif
        f.ui->ComboBox1->hidePopup();
        QCOMPARE(liste->childCount(), 3);
    }

    void beschreibungFolgtDerFarbe()
    {
        Fenster f;
        f.Farbe(0x12, 0xC0, 0xFF);
        f.ui->CFarbe[40]->FuellfarbeSetzen(clRed);
        const auto text = [](QWidget* form) {
            return QAccessible::queryAccessibleInterface(form)->text(QAccessible::Description);
        };
        QCOMPARE(text(f.ui->AnzeigeFarbe), QStringLiteral("#12C0FF"));
        QCOMPARE(text(f.ui->CFarbe[40]), QStringLiteral("#FF0000"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.ui->CFarbe[40])->text(QAccessible::Name),
                 QStringLiteral("Palette 4, Farbe 5"));
        // Decoration stays plain.
        QCOMPARE(QAccessible::queryAccessibleInterface(f.ui->FeldRot)->role(), QAccessible::Client);
        QCOMPARE(text(f.ui->FeldRot), QString());
    }

    // A reader's actions do what the keys do: a swatch gives its colour or
    // takes the current one, the brightness preview is adopted, the
    // magnifier starts a picking by keys. Actions a control lacks do nothing.
    void aktionenWieTasten_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("aktion");
        QTest::addColumn<QString>("regler"); // sliders afterwards
        QTest::addColumn<QString>("feld5");  // CFarbe5's colour afterwards
        QTest::addColumn<bool>("aufnahme");  // a picking under way
        QTest::newRow("Feld übernehmen") << "CFarbe5"
                                         << "Farbe übernehmen"
                                         << "171/205/239"
                                         << "#ABCDEF" << false;
        QTest::newRow("Feld ablegen") << "CFarbe5"
                                      << "Aktuelle Farbe hier ablegen"
                                      << "7/8/9"
                                      << "#070809" << false;
        QTest::newRow("Feld, fremde Aktion") << "CFarbe5"
                                             << "Bildpunkt wählen"
                                             << "7/8/9"
                                             << "#ABCDEF" << false;
        QTest::newRow("Helligkeit übernehmen") << "AnzeigeHell"
                                               << "Helligkeit übernehmen"
                                               << "HELL"
                                               << "#ABCDEF" << false;
        QTest::newRow("Lupe") << "JvZoom1"
                              << "Bildpunkt wählen"
                              << "7/8/9"
                              << "#ABCDEF" << true;
    }

    void aktionenWieTasten()
    {
        QFETCH(QString, element);
        QFETCH(QString, aktion);
        QFETCH(QString, regler);
        QFETCH(QString, feld5);
        QFETCH(bool, aufnahme);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        ui.CFarbe[4]->FuellfarbeSetzen(TColor(0x00EFCDAB));
        f.Farbe(7, 8, 9);
        ui.ScrollBarHell->setValue(40);
        QCoreApplication::processEvents();
        const TColor hell = ui.AnzeigeHell->Fuellfarbe();
        QWidget* ziel = w->findChild<QWidget*>(element);
        QVERIFY(ziel);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ziel);
        QVERIFY(zugang && zugang->actionInterface());
        const QStringList namen = zugang->actionInterface()->actionNames();
        QCOMPARE(namen.contains(aktion), !aktion.startsWith(u'B') || element == u"JvZoom1");
        zugang->actionInterface()->doAction(aktion);
        // Posted like keys: nothing happens before the event loop runs.
        QCoreApplication::processEvents();
        QCOMPARE(w->AufnahmeLaeuft(), aufnahme);
        if (aufnahme) {
            QTest::keyClick(ziel, Qt::Key_Escape);
            QVERIFY(!w->AufnahmeLaeuft());
        }
        if (regler == u"HELL") {
            QCOMPARE(ui.ScrollBarHell->value(), 0);
            QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), hell);
        } else {
            QCOMPARE(f.Regler(), regler);
        }
        QCOMPARE(FarbeAlsText(*ui.CFarbe[4]), feld5);
        QVERIFY(f.meldungen.isEmpty());
    }
};

QTEST_MAIN(TestZugang)
#include "test_zugang.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible interfaces in process, as a reader's requests
// reach them: the window is a frame, a value set through the slider's
// interface runs its handler, the notation list names itself, reads its
// entry and offers its entries (and, from Qt 6.5, its current one as its
// selection) without making its popup, and a swatch's description follows
// its colour.
// (The offscreen platform has no bridge, so the announcements themselves are
// checked end to end.)
#include "fixture.h"

#include "app/barrierefreiheit.h"
#include "app/fensterstil.h"
#include "palette/tshape.h"

#include <QAbstractItemView>
#include <QAccessible>

class TestZugang : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reglerWertVomLeser()
    {
        Fenster f;
        QAccessibleInterface* regler = QAccessible::queryAccessibleInterface(f.form->ScrollBarGruen);
        QVERIFY(regler && regler->valueInterface());
        QCOMPARE(regler->role(), QAccessible::Slider);
        QCOMPARE(regler->text(QAccessible::Name), QStringLiteral("Grün"));
        regler->valueInterface()->setCurrentValue(300);
        QCOMPARE(f.Zahlen(), QStringLiteral("0/255/0"));
        QCOMPARE(f.form->AnzeigeHTMLVoll->Text(), QStringLiteral("#00FF00"));
        QCOMPARE(regler->text(QAccessible::Value), QStringLiteral("255"));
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
        QAbstractItemView* popup = ListenAnsicht(f.form->ComboBox1);
        QCOMPARE(popup != nullptr, QtMachtListenAnsichtMitErstemEintrag());
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f.form->ComboBox1);
        QVERIFY(liste && liste->textInterface());
        QCOMPARE(liste->role(), QAccessible::ComboBox);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Anzeige"));
        f.form->ComboBox1->setCurrentIndex(2);
        QCOMPARE(liste->text(QAccessible::Value), QStringLiteral("TColor-Farbwerte"));
        QAccessibleTextInterface* text = liste->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("TColor-Farbwerte"));
        QVERIFY(f.form->AnzeigeTColor->isVisibleTo(f.form.get()));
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
        QCOMPARE(ListenAnsicht(f.form->ComboBox1), popup);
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
        QCOMPARE(f.form->ComboBox1->currentIndex(), 1);
        QVERIFY(f.form->AnzeigeRGBVoll->isVisibleTo(f.form.get()));
        QVERIFY(!f.form->AnzeigeTColor->isVisibleTo(f.form.get()));
        QCOMPARE(auswahl->selectedItem(0), liste->child(1));
        QVERIFY(!auswahl->clear());
        QCOMPARE(auswahl->selectedItemCount(), 1);
        QCOMPARE(ListenAnsicht(f.form->ComboBox1), popup);
#endif
        // Open, its child is the popup's view.
        f.form->ComboBox1->showPopup();
        QTRY_VERIFY(f.form->ComboBox1->view()->isVisible());
        QCOMPARE(liste->childCount(), 1);
        QCOMPARE(liste->child(0)->object(), static_cast<QObject*>(f.form->ComboBox1->view()));
        QCOMPARE(liste->indexOfChild(liste->child(0)), 0);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // The open list's selection is its view's own.
        QCOMPARE(auswahl->selectedItemCount(), 0);
#endif
        f.form->ComboBox1->hidePopup();
        QCOMPARE(liste->childCount(), 3);
    }

    void beschreibungFolgtDerFarbe()
    {
        Fenster f;
        f.Farbe(0x12, 0xC0, 0xFF);
        f.form->CFarbe[40]->FuellfarbeSetzen(clRed);
        const auto text = [](QWidget* form) {
            return QAccessible::queryAccessibleInterface(form)->text(QAccessible::Description);
        };
        QCOMPARE(text(f.form->AnzeigeFarbe), QStringLiteral("#12C0FF"));
        QCOMPARE(text(f.form->CFarbe[40]), QStringLiteral("#FF0000"));
        QCOMPARE(QAccessible::queryAccessibleInterface(f.form->CFarbe[40])->text(QAccessible::Name),
                 QStringLiteral("Palette 4, Farbe 5"));
        // Decoration stays plain.
        QCOMPARE(QAccessible::queryAccessibleInterface(f.form->FeldRot)->role(), QAccessible::Client);
        QCOMPARE(text(f.form->FeldRot), QString());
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
        w->CFarbe[4]->FuellfarbeSetzen(TColor(0x00EFCDAB));
        f.Farbe(7, 8, 9);
        w->ScrollBarHell->setValue(40);
        QCoreApplication::processEvents();
        const TColor hell = w->AnzeigeHell->Fuellfarbe();
        QWidget* ziel = w->findChild<QWidget*>(element);
        QVERIFY(ziel);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ziel);
        QVERIFY(zugang && zugang->actionInterface());
        const QStringList namen = zugang->actionInterface()->actionNames();
        QCOMPARE(namen.contains(aktion), !aktion.startsWith(u'B') || element == u"JvZoom1");
        zugang->actionInterface()->doAction(aktion);
        // Posted like keys: nothing happens before the event loop runs.
        QCoreApplication::processEvents();
        QCOMPARE(w->AufnahmeAktiv, aufnahme);
        if (aufnahme) {
            QTest::keyClick(ziel, Qt::Key_Escape);
            QVERIFY(!w->AufnahmeAktiv);
        }
        if (regler == u"HELL") {
            QCOMPARE(w->ScrollBarHell->value(), 0);
            QCOMPARE(w->AnzeigeFarbe->Fuellfarbe(), hell);
        } else {
            QCOMPARE(f.Regler(), regler);
        }
        QCOMPARE(FarbeAlsText(*w->CFarbe[4]), feld5);
        QVERIFY(f.meldungen.isEmpty());
    }
};

QTEST_MAIN(TestZugang)
#include "test_zugang.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// The window's accessible interfaces in process, as a reader's requests
// reach them: a value set through the slider's interface runs its handler,
// the notation list names itself and reads its entry, and a swatch's
// description follows its colour. (The offscreen platform has no bridge, so
// the announcements themselves are checked end to end.)
#include "fixture.h"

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

    void listeNenntSichUndIhrenEintrag()
    {
        Fenster f;
        QAccessibleInterface* liste = QAccessible::queryAccessibleInterface(f.form->ComboBox1);
        QVERIFY(liste && liste->textInterface());
        QCOMPARE(liste->role(), QAccessible::ComboBox);
        QCOMPARE(liste->text(QAccessible::Name), QStringLiteral("Anzeige"));
        f.form->ComboBox1->setCurrentIndex(2);
        QCOMPARE(liste->text(QAccessible::Value), QStringLiteral("TColor-Farbwerte"));
        QAccessibleTextInterface* text = liste->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("TColor-Farbwerte"));
        QVERIFY(f.form->AnzeigeTColor->isVisibleTo(f.form.get()));
        QCOMPARE(liste->childCount(), 1);
        QCOMPARE(liste->child(0)->object(), static_cast<QObject*>(f.form->ComboBox1->view()));
        QCOMPARE(liste->indexOfChild(liste->child(0)), 0);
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
};

QTEST_MAIN(TestZugang)
#include "test_zugang.moc"

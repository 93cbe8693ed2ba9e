// SPDX-License-Identifier: GPL-3.0-or-later
// The colour dialog driven as the user would: preset, OK, Cancel, and the
// custom colour slots, which live for one run and are never written to disk.
// HOME and XDG_CONFIG_HOME point into a fresh folder for the whole test.
#include "fixture.h"

#include "steuerelemente/malen.h"
#include "steuerelemente/tshape.h"

#include <QColorDialog>
#include <QDirIterator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

namespace {

using Bedienung = std::function<void(QColorDialog&)>;

// Clicks the "Windows" button and handles the dialog once it is up.
void DialogBedienen(TForm1& form, const Bedienung& bedienung)
{
    bool bedient = false;
    std::function<void()> versuch;
    versuch = [&] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, versuch);
            return;
        }
        bedient = true;
        bedienung(*dialog);
        if (dialog->isVisible())
            dialog->reject(); // a failed check must not leave it open
    };
    QTimer::singleShot(0, versuch);
    QTest::mouseClick(Element<QPushButton>(form, QStringLiteral("OeffnenWindowsDialog")), Qt::LeftButton);
    QVERIFY(bedient);
    QVERIFY(!QApplication::activeModalWidget());
}

QPushButton* Knopf(QColorDialog& dialog, const QString& textAnfang)
{
    for (auto* knopf : dialog.findChildren<QPushButton*>())
        if (knopf->text().remove(u'&').startsWith(textAnfang))
            return knopf;
    return nullptr;
}

QList<QColor> EigeneFarben()
{
    QList<QColor> farben;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        farben << QColorDialog::customColor(i);
    return farben;
}

QStringList DateienUnter(const QString& ordner)
{
    QStringList dateien;
    QDirIterator it(ordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        dateien << it.next();
    return dateien;
}

} // namespace

class TestFarbdialog : public QObject {
    Q_OBJECT
public:
    QString heim;

private Q_SLOTS:
    void initTestCase()
    {
        // The check at the end looks where Qt would write its settings.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).startsWith(heim));
    }

    void startBautKeinenDialog()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QVERIFY(!f.ui->ColorDialog1());
        QVERIFY(f.form->findChildren<QColorDialog*>().isEmpty());
    }

    void bestaetigenUndAbbrechen_data()
    {
        QTest::addColumn<QColor>("gewaehlt");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("regler");
        QTest::newRow("OK mit neuer Farbe") << QColor(200, 100, 50) << true << "200/100/50";
        QTest::newRow("OK unveraendert") << QColor() << true << "10/20/30";
        QTest::newRow("Abbrechen mit neuer Farbe") << QColor(200, 100, 50) << false << "10/20/30";
        QTest::newRow("Abbrechen unveraendert") << QColor() << false << "10/20/30";
    }

    void bestaetigenUndAbbrechen()
    {
        QFETCH(QColor, gewaehlt);
        QFETCH(bool, ok);
        QFETCH(QString, regler);
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(10, 20, 30);
        QColor voreinstellung;
        DialogBedienen(*f.form, [&](QColorDialog& dialog) {
            voreinstellung = dialog.currentColor();
            if (gewaehlt.isValid())
                dialog.setCurrentColor(gewaehlt);
            if (ok)
                dialog.accept();
            else
                dialog.reject();
        });
        QCOMPARE(voreinstellung, QColor(10, 20, 30));
        QCOMPARE(f.Regler(), regler);
        const QColor vorschau = MalFarbe(f.ui->AnzeigeFarbe->Fuellfarbe(), f.form->Systemfarben());
        QCOMPARE(QStringLiteral("%1/%2/%3").arg(vorschau.red()).arg(vorschau.green()).arg(vorschau.blue()),
                 regler);
        QCOMPARE(f.ui->ColorDialog1()->objectName(), QStringLiteral("ColorDialog1"));
        QVERIFY(f.meldungen.isEmpty());
    }

    void systemfarbeAlsVoreinstellung()
    {
        // A preview that holds a system colour is shown resolved; after
        // Cancel its bytes are taken as they stand.
        Fenster f;
        QVERIFY(f.Zeigen());
        f.ui->AnzeigeFarbe->FuellfarbeSetzen(clBtnFace);
        QColor voreinstellung;
        DialogBedienen(*f.form, [&](QColorDialog& dialog) {
            voreinstellung = dialog.currentColor();
            dialog.reject();
        });
        QCOMPARE(voreinstellung, MalFarbe(clBtnFace, f.form->Systemfarben()));
        QCOMPARE(f.ui->ColorDialog1()->Color, clBtnFace);
        QCOMPARE(f.Regler(), QStringLiteral("15/0/0"));
    }

    void eigeneFarbenFuerEinenLauf()
    {
        const QColor weiss(255, 255, 255);
        {
            Fenster f;
            QVERIFY(f.Zeigen());
            f.Farbe(1, 2, 3);
            // Confirmed: the slot the user filled comes back next time.
            DialogBedienen(*f.form, [&](QColorDialog& dialog) {
                QCOMPARE(EigeneFarben(), QList<QColor>(16, weiss));
                auto* hinzufuegen = Knopf(dialog, QStringLiteral("Add to Custom Colors"));
                QVERIFY(hinzufuegen);
                hinzufuegen->click();
                QCOMPARE(EigeneFarben().at(0), QColor(1, 2, 3));
                dialog.accept();
            });
            // Cancelled: what it changed is dropped.
            QList<QColor> erwartet(16, weiss);
            erwartet[0] = QColor(1, 2, 3);
            DialogBedienen(*f.form, [&](QColorDialog& dialog) {
                QCOMPARE(EigeneFarben(), erwartet);
                dialog.setCurrentColor(QColor(9, 8, 7));
                Knopf(dialog, QStringLiteral("Add to Custom Colors"))->click();
                QVERIFY(EigeneFarben().contains(QColor(9, 8, 7)));
                dialog.reject();
            });
            DialogBedienen(*f.form, [&](QColorDialog& dialog) {
                QCOMPARE(EigeneFarben(), erwartet);
                dialog.reject();
            });
        }
        // A new start begins with empty slots.
        Fenster neu;
        QVERIFY(neu.Zeigen());
        DialogBedienen(*neu.form, [&](QColorDialog& dialog) {
            QCOMPARE(EigeneFarben(), QList<QColor>(16, weiss));
            dialog.reject();
        });
    }

    void cleanupTestCase()
    {
        // Every dialog is gone by now, which is when Qt would save its
        // custom colours: nothing may have been written.
        QCOMPARE(DateienUnter(heim), QStringList());
    }
};

int main(int argc, char* argv[])
{
    QTemporaryDir heim;
    qputenv("HOME", heim.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (heim.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (heim.path() + QStringLiteral("/.cache")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (heim.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    QApplication app(argc, argv);
    TestFarbdialog test;
    test.heim = heim.path();
    return QTest::qExec(&test, argc, argv);
}

#include "test_farbdialog.moc"

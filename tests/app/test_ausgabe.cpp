// SPDX-License-Identifier: GPL-3.0-or-later
// The copy buttons: which field is copied, text as the user left it, and
// closing with and without copying; the logo's click.
#include "fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QWindow>

class TestAusgabe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gewaehlteNotation_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("HTML") << 0 << QStringLiteral("#FF0000");
        QTest::newRow("RGB") << 1 << QStringLiteral("RGB(255,0,0)");
        QTest::newRow("TColor") << 2 << QStringLiteral("clRed");
        QTest::newRow("none chosen") << -1 << QStringLiteral("clRed");
    }

    void gewaehlteNotation()
    {
        QFETCH(int, index);
        QFETCH(QString, erwartet);
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(255, 0, 0);
        f.ui->ComboBox1->setCurrentIndex(index);
        QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
        f.ui->Zwischenablage->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), erwartet);
        QVERIFY(f.form->isVisible());
        QVERIFY(f.meldungen.isEmpty());
    }

    void getippterText()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* feld = f.ui->AnzeigeHTMLVoll;
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(feld, QStringLiteral("#aB"));
        QCOMPARE(feld->text(), QStringLiteral("#aB"));
        f.ui->Zwischenablage->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("#aB"));

        // Emptied by the user: an empty text replaces the clipboard.
        QTest::keyClick(feld, Qt::Key_Home);
        QTest::keyClick(feld, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(feld, Qt::Key_Backspace);
        QCOMPARE(feld->text(), QString());
        f.ui->Zwischenablage->click();
        const QMimeData* daten = QGuiApplication::clipboard()->mimeData();
        QVERIFY(daten && daten->hasText());
        QCOMPARE(daten->text(), QString());
        QVERIFY(f.meldungen.isEmpty());
    }

    void kopierenUndBeenden()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(18, 52, 86);
        f.ui->ComboBox1->setCurrentIndex(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
        f.ui->ZwischenablageEnde->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("RGB(18,52,86)"));
        QVERIFY(!f.form->isVisible());
        QVERIFY(f.meldungen.isEmpty());
    }

    // A double click is one click: its second press raises none.
    void logoDoppelklick()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        int klicks = 0;
        f.ui->Image1->OnClick = [&klicks] { ++klicks; };
        // Through the window, as the window system's events come: press,
        // release, press, release, and Qt makes the double click.
        QWindow* fenster = f.form->windowHandle();
        const QPoint mitte = f.ui->Image1->geometry().center();
        QTest::mouseDClick(fenster, Qt::LeftButton, {}, mitte);
        QCOMPARE(klicks, 1);
        QTest::mouseClick(fenster, Qt::LeftButton, {}, mitte);
        QCOMPARE(klicks, 2);
    }

    void schliessenKopiertNichts()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(18, 52, 86);
        QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
        QVERIFY(f.form->close());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("alt"));
        QVERIFY(f.meldungen.isEmpty());
    }
};

QTEST_MAIN(TestAusgabe)
#include "test_ausgabe.moc"

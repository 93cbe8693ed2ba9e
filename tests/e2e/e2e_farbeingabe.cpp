// SPDX-License-Identifier: GPL-3.0-or-later
// Colour entry with real input on a real X server: a code typed into the
// HTML field, the key filter against real shortcuts, and a press with the
// right button on the brightness preview.
#include "sitzung.h"

#include <QTest>

namespace {

const QPoint HTMLFeld(100, 215);
const QPoint Vorschau(80, 30);
const QPoint HellVorschau(197 + 12, 143 + 9);
const QPoint RotZahl(196 + 13, 70 + 10);

} // namespace

class E2eFarbeingabe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY2(s.Bereit(), "Xvfb did not start"); }

    // Each case starts with a freshly started program.
    void init()
    {
        s.Beenden();
        QVERIFY2(s.Starten(), "the program's window did not appear");
    }

    void rechterDruckAufHelligkeitsvorschau()
    {
        // At start the brightness preview is white while the colour is black.
        QCOMPARE(s.FensterPixel(Vorschau), QColor(0, 0, 0));
        s.Klicken(HellVorschau, 3);
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(255, 255, 255));
        QCOMPARE(FeldText(), QStringLiteral("#FFFFFF"));
    }

    void codeTippen()
    {
        CodeTippen(QStringLiteral("#abcdef"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(171, 205, 239));
        QCOMPARE(FeldText(), QStringLiteral("#ABCDEF"));
    }

    void filterGegenEchteTasten()
    {
        CodeTippen(QStringLiteral("#abcdef"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(171, 205, 239));
        s.Befehl(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")}, nullptr,
                 QByteArrayLiteral("#123456"));
        QCOMPARE(s.Auswahl(QStringLiteral("clipboard")), QStringLiteral("#123456"));
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        for (const char* taste : {"ctrl+v", "ctrl+x", "ctrl+z", "ctrl+a", "Return", "Escape", "space"})
            s.Taste(QString::fromLatin1(taste));
        s.Tippen(QStringLiteral("xyz$G+-"));
        QCOMPARE(s.FensterPixel(Vorschau), QColor(171, 205, 239));
        QCOMPARE(FeldText(), QStringLiteral("#ABCDEF"));
        // Backspace passes: the field empties, the colour stays.
        s.Taste(QStringLiteral("BackSpace"));
        s.Tippen(QStringLiteral("12"));
        QCOMPARE(FeldText(), QStringLiteral("12"));
        QCOMPARE(s.FensterPixel(Vorschau), QColor(171, 205, 239));
        // Four more digits complete a code without "#".
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Tippen(QStringLiteral("3456"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0x34, 0x56));
        QCOMPARE(FeldText(), QStringLiteral("#123456"));
    }

    // A paste into a number field through the real clipboard follows the
    // rule for typed keys: digits only, or nothing of it at all.
    void zahlfeldEinfuegen_data()
    {
        QTest::addColumn<QByteArray>("ablage");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<int>("rot");
        QTest::newRow("digits") << QByteArray("200") << "200" << 200;
        QTest::newRow("too many digits, as typed") << QByteArray("1234") << "123" << 123;
        QTest::newRow("a letter") << QByteArray("a") << "0" << 0;
        QTest::newRow("digits and a letter") << QByteArray("12a") << "0" << 0;
        QTest::newRow("a space first") << QByteArray(" 5") << "0" << 0;
    }

    void zahlfeldEinfuegen()
    {
        QFETCH(QByteArray, ablage);
        QFETCH(QString, feld);
        QFETCH(int, rot);
        s.Befehl(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard")}, nullptr,
                 ablage);
        // xclip claims the clipboard from the process it leaves behind, after
        // its start has returned: until then the last row's text is there.
        QTRY_COMPARE(s.Auswahl(QStringLiteral("clipboard")), QString::fromLatin1(ablage));
        s.Klicken(RotZahl);
        s.Taste(QStringLiteral("ctrl+a"));
        s.Taste(QStringLiteral("ctrl+v"));
        QCOMPARE(FeldText(RotZahl).trimmed(), feld);
        // The value counts once the focus moves on, without a conversion
        // error box.
        s.Taste(QStringLiteral("Tab"));
        QVERIFY2(!s.MeldungSichtbar(), "a message box came up");
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(rot, 0, 0));
    }

private:
    void CodeTippen(const QString& code)
    {
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        s.Tippen(code);
    }

    // A field's text, read through the X primary selection.
    QString FeldText(QPoint wo = HTMLFeld)
    {
        s.Klicken(wo);
        s.Taste(QStringLiteral("Home"));
        s.Taste(QStringLiteral("shift+End"));
        return s.Auswahl();
    }

    Sitzung s;
};

QTEST_GUILESS_MAIN(E2eFarbeingabe)
#include "e2e_farbeingabe.moc"

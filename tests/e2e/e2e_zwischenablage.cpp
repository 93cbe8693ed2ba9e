// SPDX-License-Identifier: GPL-3.0-or-later
// The window in this process on a private X server, so that the default
// error handler's message can be recorded: a copy whose claim on the
// clipboard the X server refuses reports "Zwischenablage kann nicht geöffnet
// werden.", keeps the other program's text and leaves the window open.
#include "../app/fixture.h"
#include "sitzung.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QSignalSpy>

#include <algorithm>

namespace {

QString Ablage()
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    // The program may be the owner that has to answer: keep its events going.
    if (!QTest::qWaitFor([&xclip] { return xclip.state() == QProcess::NotRunning; }, 10000))
        return QStringLiteral("(xclip hangs)");
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

} // namespace

class E2eZwischenablage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void abgewiesen_data()
    {
        QTest::addColumn<QString>("knopf");
        QTest::newRow("Zwischenablage") << QStringLiteral("Zwischenablage");
        QTest::newRow("ZwischenablageEnde") << QStringLiteral("ZwischenablageEnde");
    }

    void abgewiesen()
    {
        QFETCH(QString, knopf);
        Fenster f;
        QVERIFY(f.Zeigen());
        f.Farbe(18, 52, 86);
        auto* schalter = f.form->findChild<QPushButton*>(knopf);
        QVERIFY(schalter);

        // The rival holds the server; our claim waits behind the grab and
        // arrives after the rival's, with an older time.
        QProcess rivale;
        rivale.start(QStringLiteral(TINTARO_ABLAGENRIVALE), {QStringLiteral("fremd"), QStringLiteral("300")});
        QVERIFY(rivale.waitForReadyRead(5000));
        QCOMPARE(rivale.readLine().trimmed(), QByteArray("gegriffen"));
        rivale.write("los\n");
        QVERIFY(rivale.waitForBytesWritten(5000));
        schalter->click();
        QSignalSpy fremdGesehen(QGuiApplication::clipboard(), &QClipboard::changed);

        QCOMPARE(f.meldungen, QStringList{QStringLiteral("Zwischenablage kann nicht geöffnet werden.")});
        QVERIFY(f.form->isVisible());
        QVERIFY(rivale.waitForReadyRead(5000));
        QCOMPARE(rivale.readLine().trimmed(), QByteArray("gesetzt"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("fremd"));
        QCOMPARE(Ablage(), QStringLiteral("fremd"));

        // The user tries again, after the program has seen the rival's claim
        // (as it has by the time of a new click).
        QTRY_VERIFY(std::any_of(fremdGesehen.cbegin(), fremdGesehen.cend(), [](const QVariantList& signal) {
            return signal.at(0).value<QClipboard::Mode>() == QClipboard::Clipboard;
        }));
        f.meldungen.clear();
        schalter->click();
        QCOMPARE(f.meldungen, QStringList());
        QCOMPARE(Ablage(), QStringLiteral("#123456"));
        QVERIFY2(rivale.state() == QProcess::NotRunning || rivale.waitForFinished(3000),
                 "the rival kept the clipboard");
        QCOMPARE(f.form->isVisible(), knopf == QStringLiteral("Zwischenablage"));
    }
};

int main(int argc, char** argv)
{
    XServer x;
    if (!x.Laeuft())
        return 1;
    qputenv("DISPLAY", x.Anzeige().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    E2eZwischenablage test;
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_zwischenablage.moc"

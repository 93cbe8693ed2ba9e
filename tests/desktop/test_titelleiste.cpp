// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own title bar: only the buttons the window's flags name,
// frameless windows of the same type, a dialog's layout moved below the
// bar, and a box grown until its title shows whole, drawn as in a window
// with room to spare (no more than the screen's width where it cannot).
#include "desktop/titelleiste.h"

#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

namespace {

const Qt::WindowFlags Hauptfenster = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
const Qt::WindowFlags Meldung =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Where the part of a bar left of its buttons is drawn on, whether the bar
// shows as active or not.
QImage Tinte(Titelleiste* leiste, int breite)
{
    const QImage bild = leiste->grab(QRect(0, 0, breite, Titelleiste::Hoehe)).toImage();
    QImage tinte(bild.size(), QImage::Format_Mono);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            tinte.setPixel(x, y, bild.pixel(x, y) != bild.pixel(0, 0));
    return tinte;
}

} // namespace

class TestTitelleiste : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void knoepfe_data()
    {
        QTest::addColumn<int>("art");
        QTest::addColumn<bool>("minimieren");
        QTest::addColumn<bool>("schliessen");
        QTest::newRow("main window") << int(Hauptfenster) << true << true;
        QTest::newRow("message box") << int(Meldung) << false << true;
        QTest::newRow("plain dialog") << int(Qt::Dialog) << false << true;
        QTest::newRow("title only") << int(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint) << false
                                    << false;
    }

    void knoepfe()
    {
        QFETCH(int, art);
        QFETCH(bool, minimieren);
        QFETCH(bool, schliessen);
        QWidget fenster(nullptr, Qt::WindowFlags(art));
        const Qt::WindowType typ = fenster.windowType();
        fenster.resize(328, 100);
        auto* leiste = new Titelleiste(&fenster);
        QVERIFY(fenster.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(fenster.windowType(), typ);
        QCOMPARE(leiste->geometry(), QRect(0, 0, 328, Titelleiste::Hoehe));
        QCOMPARE(leiste->Schliessen(), schliessen ? QRect(328 - 24, 0, 24, 24) : QRect());
        const int rechts = schliessen ? 328 - 24 : 328;
        QCOMPARE(leiste->Minimieren(), minimieren ? QRect(rechts - 24, 0, 24, 24) : QRect());
    }

    void dialogUnterDerLeiste()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* text = new QLabel(QStringLiteral("Inhalt"), &dialog);
        layout->addWidget(text);
        const int oben = layout->contentsMargins().top();
        auto* leiste = new Titelleiste(&dialog);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(layout->contentsMargins().top(), oben + Titelleiste::Hoehe);
        QVERIFY2(text->y() >= Titelleiste::Hoehe, qPrintable(QString::number(text->y())));
        // Once, also where the dialog shows again.
        dialog.hide();
        dialog.show();
        QCOMPARE(layout->contentsMargins().top(), oben + Titelleiste::Hoehe);
        dialog.resize(dialog.width() + 50, dialog.height());
        QTRY_COMPARE(leiste->geometry(), QRect(0, 0, dialog.width(), Titelleiste::Hoehe));
    }

    // A box as narrow as its text under a title: the program's, one longer
    // than Qt leaves room for, one that cannot fit on the screen.
    void boxWaechst_data()
    {
        QTest::addColumn<QString>("titel");
        QTest::addColumn<bool>("waechst");
        QTest::newRow("the program's") << QStringLiteral("Ostrelund Tintaro") << false;
        QTest::newRow("long") << QStringLiteral("Ostrelund Tintaro ").repeated(5).trimmed() << true;
        QTest::newRow("wider than the screen")
            << QStringLiteral("Ostrelund Tintaro ").repeated(60).trimmed() << true;
    }

    void boxWaechst()
    {
        QFETCH(QString, titel);
        QFETCH(bool, waechst);
        // As wide as Qt makes it.
        QMessageBox qt(QMessageBox::NoIcon, titel, QStringLiteral("x"), QMessageBox::Ok, nullptr, Meldung);
        new Titelleiste(&qt);
        qt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&qt));

        Meldungsbox box(QMessageBox::NoIcon, titel, QStringLiteral("x"), QMessageBox::Ok, nullptr, Meldung);
        auto* leiste = new Titelleiste(&box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        const int schirm = box.screen()->availableGeometry().width();
        if (waechst)
            QVERIFY2(qt.width() < leiste->NoetigeBreite(), qPrintable(QString::number(qt.width())));
        const bool passt = leiste->NoetigeBreite() <= schirm;
        if (passt)
            QCOMPARE(box.width(), qMax(qt.width(), leiste->NoetigeBreite()));
        else
            QVERIFY2(box.width() >= qt.width() && box.width() <= schirm, qPrintable(QString::number(box.width())));
        const int breite = box.width();
        // A new text makes Qt size the box again.
        box.setText(QStringLiteral("y"));
        QTRY_COMPARE(box.width(), breite);
        QTRY_COMPARE(leiste->width(), box.width());
        if (!passt)
            return;
        // The title as a window twice as wide draws it.
        QWidget weit(nullptr, Meldung);
        weit.setWindowTitle(titel);
        weit.resize(2 * box.width(), 50);
        auto* vergleich = new Titelleiste(&weit);
        weit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&weit));
        const int text = box.width() - Titelleiste::Hoehe;
        QCOMPARE(Tinte(leiste, text), Tinte(vergleich, text));
    }
};

QTEST_MAIN(TestTitelleiste)
#include "test_titelleiste.moc"

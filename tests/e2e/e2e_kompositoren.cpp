// SPDX-License-Identifier: GPL-3.0-or-later
// The window under each Wayland compositor that runs here (weston, mutter,
// sway) at scale 1 and 2: as the program chooses its platform with XWayland
// there, natively on a desktop without XWayland, and as an X client. It
// appears at its fixed size, at the output's scale or unscaled, keeps
// running, and the figures of how it shows are printed: the platform, the
// title bar above it and the share of in-between greys in caption boxes.
#include "bildmessung.h"
#include "sitzung.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

enum class Weg { Wahl, Nativ, X };

const char* Name(Kompositorart art)
{
    switch (art) {
    case Kompositorart::Weston: return "weston";
    case Kompositorart::Mutter: return "mutter";
    case Kompositorart::Sway: return "sway";
    }
    return "";
}

// Text on a plain ground, in the window's own pixels: two captions on the
// face and the red number in its field.
const QVector<QPair<const char*, QRect>> Beschriftungen{
    {"HTML", QRect(11, 207, 36, 17)},
    {"Anzeige", QRect(5, 183, 40, 15)},
    {"Rot 0", QRect(198, 72, 22, 17)},
};

// Above this share of in-between greys a caption looks blurred: antialiased
// text at 200 % stays near a half, text the compositor scaled up goes
// beyond 90 %.
constexpr double Unscharf = 0.85;
// At or above this share of uniform blocks the text was drawn at 100 % and
// enlarged: sharp edges, but the glyphs of the small size.
constexpr double Vergroessert = 0.9;

QStringList Fehlende(Kompositorart art, bool xwayland)
{
    QStringList noetig{QStringLiteral("Xvfb"), QStringLiteral("xdotool")};
    switch (art) {
    case Kompositorart::Weston: noetig << QStringLiteral("weston") << QStringLiteral("import"); break;
    case Kompositorart::Mutter:
        noetig << QStringLiteral("mutter") << QStringLiteral("dbus-run-session") << QStringLiteral("import");
        break;
    case Kompositorart::Sway:
        noetig << QStringLiteral("sway") << QStringLiteral("swaymsg") << QStringLiteral("grim")
               << QStringLiteral("wtype") << QStringLiteral("setpriv");
        break;
    }
    if (xwayland)
        noetig << QStringLiteral("Xwayland");
    QStringList fehlt;
    for (const QString& programm : noetig)
        if (QStandardPaths::findExecutable(programm).isEmpty())
            fehlt << programm;
    return fehlt;
}

} // namespace

Q_DECLARE_METATYPE(Kompositorart)
Q_DECLARE_METATYPE(Weg)

class E2eKompositoren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fenster_data()
    {
        QTest::addColumn<Kompositorart>("art");
        QTest::addColumn<int>("skala");
        QTest::addColumn<Weg>("weg");
        // Rows whose captions are sharp already; the others are printed.
        QTest::addColumn<bool>("scharf");
        for (const Kompositorart art : {Kompositorart::Weston, Kompositorart::Mutter, Kompositorart::Sway})
            for (const int skala : {1, 2}) {
                const QByteArray name = QByteArray(Name(art)) + " at " + QByteArray::number(skala);
                // At 200 % the program runs natively everywhere: XWayland
                // would be scaled up blurred by weston, left unscaled by mutter.
                QTest::newRow(name + ", program's choice") << art << skala << Weg::Wahl << true;
                QTest::newRow(name + ", no XWayland") << art << skala << Weg::Nativ << true;
                QTest::newRow(name + ", X client") << art << skala << Weg::X << (skala == 1);
            }
    }

    void fenster()
    {
        QFETCH(Kompositorart, art);
        QFETCH(int, skala);
        QFETCH(Weg, weg);
        QFETCH(bool, scharf);
        const bool xwayland = weg != Weg::Nativ;
        const QStringList fehlt = Fehlende(art, xwayland);
        if (!fehlt.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + fehlt.join(QStringLiteral(", "))));

        Sitzung s(art, skala, xwayland);
        QVERIFY2(s.Bereit(),
                 qPrintable(QStringLiteral("%1 did not start: ").arg(QLatin1String(Name(art)))
                            + s.KompositorProtokoll()));
        const QStringList umgebung =
            weg == Weg::X ? QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} : QStringList();
        QVERIFY2(s.Starten(umgebung), qPrintable(s.Programmausgabe()));
        if (weg == Weg::Nativ || (weg == Weg::Wahl && skala > 1))
            QCOMPARE(s.Plattform(), QStringLiteral("wayland"));
        if (weg == Weg::X)
            QCOMPARE(s.Plattform(), QStringLiteral("xcb"));

        // The client area at the fixed size, in the window's own pixels,
        // shown at the output's scale or (an X client mutter does not
        // scale) at 1.
        const int k = s.FensterSkala();
        QVERIFY2(k == skala || k == 1, qPrintable(QString::number(k)));
        const QSize inhalt = s.InhaltGroesse();
        QVERIFY2(qAbs(inhalt.width() - 328 * k) <= 1 && qAbs(inhalt.height() - 296 * k) <= 1,
                 qPrintable(
                     QStringLiteral("%1x%2 device pixels at %3").arg(inhalt.width()).arg(inhalt.height()).arg(k)));
        const int titel = s.TitelleistenHoehe();

        s.ZeigerParken();
        s.Abwarten(200);
        const QImage bild = s.Bildschirm();
        const QPoint ursprung = s.FensterGeometrie().topLeft();
        QStringList schaerfe;
        for (const auto& [name, kasten] : Beschriftungen) {
            const QRect r(ursprung + kasten.topLeft() * k, kasten.size() * k);
            const double anteil = Zwischengrauanteil(bild, r);
            QVERIFY2(anteil >= 0, name);
            schaerfe << QStringLiteral("%1 %2 %").arg(QLatin1String(name)).arg(qRound(anteil * 100));
            if (scharf)
                QVERIFY2(anteil < Unscharf, qPrintable(schaerfe.last()));
        }
        // Drawn at the scale, or drawn at 100 % and its pixels enlarged.
        const QRect html(ursprung + Beschriftungen[0].second.topLeft() * k, Beschriftungen[0].second.size() * k);
        QString bloecke;
        if (k > 1) {
            const double anteil = Blockanteil(bild, html, k);
            bloecke = QStringLiteral("; %1x%1 blocks alike in \"HTML\": %2 %").arg(k).arg(qRound(anteil * 100));
            if (scharf)
                QVERIFY2(anteil < Vergroessert, qPrintable(bloecke));
        }
        qInfo("%s at %d, %s: %s, window at %dx, content %dx%d logical, title bar %d px; in-between greys: %s%s",
              Name(art), skala,
              weg == Weg::Wahl        ? "program's choice"
                  : weg == Weg::Nativ ? "no XWayland"
                                      : "X client",
              qPrintable(s.Plattform()), k, inhalt.width() / skala, inhalt.height() / skala, titel / k,
              qPrintable(schaerfe.join(QStringLiteral(", "))), qPrintable(bloecke));
        QVERIFY2(s.ProgrammLaeuft(), qPrintable(s.Programmausgabe()));
    }
};

QTEST_GUILESS_MAIN(E2eKompositoren)
#include "e2e_kompositoren.moc"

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
#include <QTest>

namespace {

enum class Weg { Wahl, Nativ, X };

const char* Name(Kompositorart art)
{
    switch (art) {
    case Kompositorart::Weston: return "weston";
    case Kompositorart::Mutter: return "mutter";
    case Kompositorart::Sway: return "sway";
    case Kompositorart::Kwin: return "kwin";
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
    case Kompositorart::Weston: noetig << QStringLiteral("weston"); break;
    case Kompositorart::Mutter: noetig << QStringLiteral("mutter") << QStringLiteral("dbus-run-session"); break;
    case Kompositorart::Sway:
        noetig << QStringLiteral("sway") << QStringLiteral("swaymsg") << QStringLiteral("grim")
               << QStringLiteral("wtype") << QStringLiteral("setpriv");
        break;
    case Kompositorart::Kwin: noetig << QStringLiteral("kwin_wayland"); break;
    }
    if (xwayland)
        noetig << QStringLiteral("Xwayland");
    QStringList fehlt;
    for (const QString& programm : noetig)
        if (QStandardPaths::findExecutable(programm).isEmpty())
            fehlt << programm;
    return fehlt;
}

const char* Name(Weg weg)
{
    switch (weg) {
    case Weg::Wahl: return "program's choice";
    case Weg::Nativ: return "no XWayland";
    case Weg::X: return "X client";
    }
    return "";
}

// Starts the program the given way on the running desktop, checks and
// prints how its window shows, and ends it.
void Messen(Sitzung& s, Kompositorart art, int skala, Weg weg)
{
    // At 200 % the program runs natively everywhere: XWayland would be
    // scaled up blurred by weston, left unscaled by mutter. An X client is
    // sharp at 100 % only.
    const bool scharf = weg != Weg::X || skala == 1;
    const QStringList umgebung =
        weg == Weg::X ? QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb")} : QStringList();
    QVERIFY2(s.Starten(umgebung), qPrintable(QLatin1String(Name(weg)) + u'\n' + s.Programmausgabe()));
    if (weg == Weg::Nativ || (weg == Weg::Wahl && skala > 1))
        QCOMPARE(s.Plattform(), QStringLiteral("wayland"));
    if (weg == Weg::X)
        QCOMPARE(s.Plattform(), QStringLiteral("xcb"));

    // The client area at the fixed size, in the window's own pixels, shown
    // at the output's scale or (an X client mutter does not scale) at 1.
    const int k = s.FensterSkala();
    QVERIFY2(k == skala || k == 1, qPrintable(QString::number(k)));
    const QSize inhalt = s.InhaltGroesse();
    QVERIFY2(qAbs(inhalt.width() - 328 * k) <= 1 && qAbs(inhalt.height() - 296 * k) <= 1,
             qPrintable(QStringLiteral("%1: %2x%3 device pixels at %4")
                            .arg(QLatin1String(Name(weg)))
                            .arg(inhalt.width())
                            .arg(inhalt.height())
                            .arg(k)));
    const int titel = s.TitelleistenHoehe();

    s.ZeigerParken();
    const QImage bild = s.Bildschirm();
    const QPoint ursprung = s.FensterGeometrie().topLeft();
    QStringList schaerfe;
    for (const auto& [name, kasten] : Beschriftungen) {
        const QRect r(ursprung + kasten.topLeft() * k, kasten.size() * k);
        const double anteil = Zwischengrauanteil(bild, r);
        QVERIFY2(anteil >= 0, name);
        schaerfe << QStringLiteral("%1 %2 %").arg(QLatin1String(name)).arg(qRound(anteil * 100));
        if (scharf)
            QVERIFY2(anteil < Unscharf, qPrintable(QLatin1String(Name(weg)) + u' ' + schaerfe.last()));
    }
    // Drawn at the scale, or drawn at 100 % and its pixels enlarged.
    const QRect html(ursprung + Beschriftungen[0].second.topLeft() * k, Beschriftungen[0].second.size() * k);
    QString bloecke;
    if (k > 1) {
        const double anteil = Blockanteil(bild, html, k);
        bloecke = QStringLiteral("; %1x%1 blocks alike in \"HTML\": %2 %").arg(k).arg(qRound(anteil * 100));
        if (scharf)
            QVERIFY2(anteil < Vergroessert, qPrintable(QLatin1String(Name(weg)) + bloecke));
    }
    qInfo("%s at %d, %s: %s, window at %dx, content %dx%d logical, title bar %d px; in-between greys: %s%s",
          Name(art), skala, Name(weg), qPrintable(s.Plattform()), k, inhalt.width() / skala,
          inhalt.height() / skala, titel / k, qPrintable(schaerfe.join(QStringLiteral(", "))),
          qPrintable(bloecke));
    QVERIFY2(s.ProgrammLaeuft(), qPrintable(s.Programmausgabe()));
    s.Beenden();
}

} // namespace

Q_DECLARE_METATYPE(Kompositorart)

class E2eKompositoren : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One compositor per row: with XWayland the program runs by its own
    // choice and then as an X client, without XWayland by its choice.
    void fenster_data()
    {
        QTest::addColumn<Kompositorart>("art");
        QTest::addColumn<int>("skala");
        QTest::addColumn<bool>("xwayland");
        for (const Kompositorart art : {Kompositorart::Weston, Kompositorart::Mutter, Kompositorart::Sway})
            for (const int skala : {1, 2})
                for (const bool xwayland : {true, false})
                    QTest::newRow(QByteArray(Name(art)) + " at " + QByteArray::number(skala)
                                  + (xwayland ? ", with XWayland" : ", no XWayland"))
                        << art << skala << xwayland;
    }

    void fenster()
    {
        QFETCH(Kompositorart, art);
        QFETCH(int, skala);
        QFETCH(bool, xwayland);
        const QStringList fehlt = Fehlende(art, xwayland);
        if (!fehlt.isEmpty())
            QSKIP(qPrintable(QStringLiteral("not installed: ") + fehlt.join(QStringLiteral(", "))));

        Sitzung s(art, skala, xwayland);
        QVERIFY2(s.Bereit(),
                 qPrintable(QStringLiteral("%1 did not start: ").arg(QLatin1String(Name(art)))
                            + s.KompositorProtokoll()));
        const QVector<Weg> wege = xwayland ? QVector<Weg>{Weg::Wahl, Weg::X} : QVector<Weg>{Weg::Nativ};
        for (const Weg weg : wege) {
            Messen(s, art, skala, weg);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

QTEST_GUILESS_MAIN(E2eKompositoren)
#include "e2e_kompositoren.moc"

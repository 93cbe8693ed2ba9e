// SPDX-License-Identifier: GPL-3.0-or-later
// The preview during a picking, measured in the program's own process with
// the source the session chooses (the X11 screen on an X server, the
// Wayland module on a wlroots compositor): the window is the program's,
// the pointer is moved from a connection of the benchmark's own
// (zeigerantrieb.h) over a desktop of two-coloured stripes (streifen.h), so
// that each move changes the preview's colour. A thread of its own moves
// the pointer and measures; its own CPU is left out of the figures.
//   vorschaumessung NAME [MOVES/S]   one run (default 200 moves a second),
//                                    printed as one "ergebnis" line
//   vorschaumessung --streifen FILE WIDTHxHEIGHT SCALE   the desktop as a picture
// VORSCHAU_KOMPOSITOR names the X server's or compositor's process, whose
// CPU is shown beside the program's.
#include "app/dienste.h"
#include "app/tform1.h"
#include "desktop/plattformwahl.h"
#include "desktop/schrift.h"
#include "desktop/systemfarben.h"
#include "picker/lupe.h"
#include "prozesszahlen.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/tshape.h"
#include "streifen.h"
#include "vorschaubeobachter.h"
#include "zeigerantrieb.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int64_t Ms = 1000000;
constexpr int LatenzBewegungen = 1200;      // at least 1000 answered
constexpr std::int64_t Verloren = 500 * Ms; // a move not shown by then is lost
constexpr std::int64_t Messdauer = 5000 * Ms;
constexpr int Hoehe = 40; // the path's height in logical pixels, well above the centred window

TColor Streifenfarbe(int i)
{
    return FarbeBilden(qRed(StreifenFarben[i]), qGreen(StreifenFarben[i]), qBlue(StreifenFarben[i]));
}

Beobachter beobachter;

QString quelleName = QStringLiteral("?");
QtMessageHandler alterHandler = nullptr;

void Mitschreiben(QtMsgType art, const QMessageLogContext& ort, const QString& text)
{
    const int i = text.indexOf(QLatin1String("picking through "));
    if (i >= 0)
        quelleName = text.mid(i + 16).remove(u'"');
    if (art != QtInfoMsg && alterHandler)
        alterHandler(art, ort, text);
}

// The measuring thread: moves the pointer, waits for the preview, reads
// the process's figures, and leaves the main thread to Qt.
class Ablauf {
public:
    Ablauf(TForm1& form, Zeigerantrieb& antrieb, QString fall, int rate)
        : form_(form), antrieb_(antrieb), fall_(fall), rate_(rate), takt_(1000 * Ms / rate)
    {}
    bool Laufen();
    QString fehler;

private:
    template <class F> auto AufHaupt(F f)
    {
        decltype(f()) ergebnis{};
        QMetaObject::invokeMethod(
            &form_, [&] { ergebnis = f(); }, Qt::BlockingQueuedConnection);
        return ergebnis;
    }
    bool Warten(const std::function<bool()>& bedingung, std::int64_t dauer);
    // The main thread sleeps with no timer due, twice 50 ms apart.
    bool OhneZeitgeber()
    {
        if (PollFrist(getpid()) != -1)
            return false;
        SchlafenBis(Jetzt() + 50 * Ms);
        return PollFrist(getpid()) == -1;
    }
    bool Aktiv()
    {
        return AufHaupt([this] { return form_.AufnahmeLaeuft(); });
    }
    QPoint Punkt(int streifen) const { return {streifen * StreifenBreite + StreifenBreite / 2, Hoehe}; }
    // The next stripe along the path that the preview does not show now.
    int Weiter(TColor jetzt);
    bool Beginnen();
    bool Vorbereiten();
    bool LatenzMessen();
    void CpuMessen(bool wechselnd, const char* name);
    bool Beenden();
    void RuheMessen(bool bewegt, const char* name);
    void Zeile(const QString& schluessel, double wert)
    {
        ergebnis_ += QStringLiteral(" %1=%2").arg(schluessel).arg(wert);
    }
    void Zeile(const char* schluessel, double wert) { Zeile(QLatin1String(schluessel), wert); }

    TForm1& form_;
    Zeigerantrieb& antrieb_;
    QString fall_;
    const int rate_;          // moves a second
    const std::int64_t takt_; // between two moves
    QString ergebnis_;
    int ich_ = 0; // the measuring thread, left out of the figures
    int streifen_ = 2;
    int richtung_ = 1;
};

bool Ablauf::Warten(const std::function<bool()>& bedingung, std::int64_t dauer)
{
    const std::int64_t ende = Jetzt() + dauer;
    while (!bedingung()) {
        if (Jetzt() > ende)
            return false;
        SchlafenBis(Jetzt() + 20 * Ms);
    }
    return true;
}

int Ablauf::Weiter(TColor jetzt)
{
    const int letzter = antrieb_.Logisch().width() / StreifenBreite - 3;
    do {
        if (streifen_ + richtung_ < 2 || streifen_ + richtung_ > letzter)
            richtung_ = -richtung_;
        streifen_ += richtung_;
    } while (Streifenfarbe(StreifenAn(Punkt(streifen_).x())) == jetzt);
    return streifen_;
}

bool Ablauf::Beginnen()
{
    if (!Warten(
            [this] {
                return AufHaupt([this] { return form_.windowHandle() && form_.windowHandle()->isExposed(); });
            },
            10000 * Ms)) {
        fehler = QStringLiteral("the window was never shown");
        return false;
    }
    // Painted and settled: the idle window's memory. Then no timer of the
    // start may be left, so that one after the picking is the picking's:
    // Qt's pixmap cache looks at its pictures 30 s after the first was
    // stored, and Qt 6.8's trims a quarter of them every 10 s from then
    // until none is left (two minutes after the start).
    SchlafenBis(Jetzt() + 1500 * Ms);
    const Speicherzahlen leer = SpeicherLesen();
    const std::int64_t vorlauf = Jetzt();
    while (!OhneZeitgeber() && Jetzt() < vorlauf + 180000 * Ms)
        SchlafenBis(Jetzt() + 200 * Ms);
    Zeile("vorlauf_s", double(Jetzt() - vorlauf) / 1e9);
    Zeile("vorher_ohne_zeitgeber", OhneZeitgeber());
    Zeile("rss_leer_kb", leer.rssKb);
    Zeile("pss_leer_kb", leer.pssKb);
    if (AufHaupt([this] { return QGuiApplication::platformName() == QLatin1String("xcb"); })) {
        // X11: a real press on the magnifier; the window then holds the
        // pointer while the button is down.
        const QPoint lupe = AufHaupt([this] {
            const QWidget* lupe = form_.findChild<QWidget*>(QStringLiteral("JvZoom1"));
            return lupe->mapToGlobal(lupe->rect().center());
        });
        antrieb_.Bewegen(lupe);
        SchlafenBis(Jetzt() + 100 * Ms);
        antrieb_.Taste(true);
    } else {
        // Wayland: the window's place on the output is the compositor's
        // secret; the press is the handler's.
        antrieb_.Bewegen(Punkt(streifen_));
        SchlafenBis(Jetzt() + 100 * Ms);
        AufHaupt([this] {
            form_.JvZoom1MouseDown(Qt::LeftButton);
            return true;
        });
    }
    if (!Warten([this] { return Aktiv(); }, 5000 * Ms)) {
        fehler = QStringLiteral("the picking did not begin");
        return false;
    }
    return true;
}

bool Ablauf::Vorbereiten()
{
    // Until the preview follows the pointer, three moves in a row: a
    // Wayland output's first copy takes a moment, and an overlay mapped
    // under a pointer at rest may get it only with the next move (sway
    // 1.10), so that the preview first shows some other pixel.
    const std::int64_t ende = Jetzt() + 20000 * Ms;
    std::size_t stand = beobachter.Aenderungen();
    for (int folge = 0; folge < 3;) {
        if (Jetzt() > ende) {
            fehler = QStringLiteral("the preview never followed the pointer (it shows %1)")
                         .arg(beobachter.Letzte(), 6, 16, QChar(u'0'));
            return false;
        }
        const QPoint punkt = Punkt(Weiter(beobachter.Letzte()));
        antrieb_.Bewegen(punkt);
        Zeitpunkt antwort;
        const bool gezeigt =
            beobachter.Abwarten(stand, Streifenfarbe(StreifenAn(punkt.x())), Jetzt() + 300 * Ms, &antwort, &stand);
        folge = gezeigt ? folge + 1 : 0;
        SchlafenBis(Jetzt() + 100 * Ms);
    }
    SchlafenBis(Jetzt() + 500 * Ms);
    return true;
}

bool Ablauf::LatenzMessen()
{
    // One move at a time, each on the next step of the rate: a move not shown
    // within its step holds back the next one to the step after its
    // answer (counted as skipped).
    std::vector<std::int64_t> latenz, gemalt;
    std::vector<std::int64_t> gesendete;
    int verloren = 0, uebersprungen = 0;
    std::size_t stand = beobachter.Aenderungen();
    std::int64_t naechste = Jetzt();
    for (int n = 0; n < LatenzBewegungen; ++n) {
        SchlafenBis(naechste);
        const TColor jetzt = beobachter.Letzte();
        const QPoint punkt = Punkt(Weiter(jetzt));
        const TColor ziel = Streifenfarbe(StreifenAn(punkt.x()));
        const std::int64_t gesendet = Jetzt();
        antrieb_.Bewegen(punkt);
        Zeitpunkt antwort;
        if (beobachter.Abwarten(stand, ziel, gesendet + Verloren, &antwort, &stand)) {
            latenz.push_back(antwort.zeit - gesendet);
            gesendete.push_back(gesendet);
        } else {
            ++verloren;
        }
        naechste += takt_;
        while (naechste < Jetzt()) {
            naechste += takt_;
            ++uebersprungen;
        }
    }
    // The painting follows with Qt's next repaint of the window.
    SchlafenBis(Jetzt() + 200 * Ms);
    for (std::size_t i = 0; i < gesendete.size(); ++i) {
        const std::int64_t t = beobachter.GemaltAb(gesendete[i] + latenz[i]);
        if (t >= 0)
            gemalt.push_back(t - gesendete[i]);
    }
    Zeile("latenz_median_ms", Perzentil(latenz, 0.5));
    Zeile("latenz_p99_ms", Perzentil(latenz, 0.99));
    Zeile("latenz_max_ms", Perzentil(latenz, 1));
    Zeile("gemalt_median_ms", Perzentil(gemalt, 0.5));
    Zeile("gemalt_p99_ms", Perzentil(gemalt, 0.99));
    Zeile("beantwortet", double(latenz.size()));
    Zeile("gemalt", double(gemalt.size()));
    Zeile("verloren", verloren);
    Zeile("uebersprungen", uebersprungen);
    return latenz.size() >= 1000;
}

void Ablauf::CpuMessen(bool wechselnd, const char* name)
{
    // Strictly at the rate for 5 s, whatever the answers: each move to the
    // next stripe, or (unchanged) to and fro inside one stripe, where the
    // preview keeps its colour and is not painted again.
    const std::size_t vorherAenderungen = beobachter.Aenderungen();
    const Prozesszahlen vorher = ProzesszahlenLesen(ich_);
    const std::int64_t kompositorVorher = ProzessCpu(qgetenv("VORSCHAU_KOMPOSITOR"));
    const std::int64_t beginn = Jetzt();
    TColor ziel = beobachter.Letzte();
    int bewegungen = 0;
    for (std::int64_t t = beginn; t < beginn + Messdauer; t += takt_) {
        SchlafenBis(t);
        if (wechselnd) {
            antrieb_.Bewegen(Punkt(Weiter(ziel)));
            ziel = Streifenfarbe(StreifenAn(Punkt(streifen_).x()));
        } else {
            // One pixel to either side: a compositor that draws the cursor
            // into the output has the crosshair in the copy, with a clear
            // middle of a few pixels only.
            antrieb_.Bewegen(Punkt(streifen_) + QPoint(bewegungen % 2 ? 1 : -1, 0));
        }
        ++bewegungen;
    }
    SchlafenBis(beginn + Messdauer);
    const Prozesszahlen nachher = ProzesszahlenLesen(ich_);
    const std::int64_t kompositor = ProzessCpu(qgetenv("VORSCHAU_KOMPOSITOR")) - kompositorVorher;
    QString aufstellung;
    const Fadenzahlen d = Unterschied(vorher, nachher, &aufstellung);
    std::printf("# %s %s, by thread: %s\n", qPrintable(fall_), name, qPrintable(aufstellung));
    std::fflush(stdout);
    Zeile(QStringLiteral("%1_prozent").arg(QLatin1String(name)), 100.0 * double(d.cpuNs) / double(Messdauer));
    Zeile(QStringLiteral("%1_wechsel").arg(QLatin1String(name)), double(d.wechsel));
    Zeile(QStringLiteral("%1_bewegungen").arg(QLatin1String(name)), bewegungen);
    Zeile(QStringLiteral("%1_gezeigt").arg(QLatin1String(name)),
          double(beobachter.Aenderungen() - vorherAenderungen));
    if (kompositorVorher >= 0)
        Zeile(QStringLiteral("%1_kompositor_prozent").arg(QLatin1String(name)),
              100.0 * double(kompositor) / double(Messdauer));
}

bool Ablauf::Beenden()
{
    // The Wayland module's copy of the output is memory shared with the
    // compositor, which writes it: resident here is only what this process
    // read. The whole copy counts in the figure the budget is checked on.
    const Speicherzahlen aufnahme = SpeicherLesen("tintaro-kopie");
    Zeile("rss_aufnahme_kb", aufnahme.rssKb);
    Zeile("pss_aufnahme_kb", aufnahme.pssKb);
    Zeile("shmem_aufnahme_kb", aufnahme.shmemKb);
    Zeile("kopie_kb", aufnahme.memfdKb);
    Zeile("kopie_rss_kb", aufnahme.memfdRssKb);
    Zeile("aufnahme_mit_kopie_kb", aufnahme.rssKb - aufnahme.memfdRssKb + aufnahme.memfdKb);
    Zeile("schirm_kb", double(antrieb_.Geraet().width()) * antrieb_.Geraet().height() * 4 / 1024);
    // The end as the user makes it: the release on X11, a click on Wayland.
    if (AufHaupt([this] { return !form_.AufnahmeNachLoslassen(); })) {
        antrieb_.Taste(false);
    } else {
        antrieb_.Taste(true);
        antrieb_.Taste(false);
    }
    if (!Warten([this] { return !Aktiv(); }, 5000 * Ms)) {
        fehler = QStringLiteral("the picking did not end");
        return false;
    }
    return true;
}

void Ablauf::RuheMessen(bool bewegt, const char* name)
{
    beobachter.Mitgeschrieben();
    beobachter.MitschreibenSetzen(true);
    const Prozesszahlen vorher = ProzesszahlenLesen(ich_);
    const std::int64_t beginn = Jetzt();
    if (bewegt) {
        // The pointer goes on moving over the desktop, away from the window.
        for (std::int64_t t = beginn; t < beginn + Messdauer; t += takt_) {
            SchlafenBis(t);
            antrieb_.Bewegen(Punkt(Weiter(-1)));
        }
    }
    SchlafenBis(beginn + Messdauer);
    const Prozesszahlen nachher = ProzesszahlenLesen(ich_);
    beobachter.MitschreibenSetzen(false);
    QString aufstellung;
    const Fadenzahlen d = Unterschied(vorher, nachher, &aufstellung);
    if (!aufstellung.isEmpty())
        std::printf("# %s %s, by thread: %s; the main thread's events: %s\n", qPrintable(fall_), name,
                    qPrintable(aufstellung), qPrintable(beobachter.Mitgeschrieben().join(QStringLiteral(", "))));
    std::fflush(stdout);
    Zeile(QStringLiteral("%1_weckungen").arg(QLatin1String(name)), double(d.wechsel));
    Zeile(QStringLiteral("%1_cpu_us").arg(QLatin1String(name)), double(d.cpuNs) / 1000);
}

bool Ablauf::Laufen()
{
    ich_ = DiesenFaden();
    Zeile("rate", rate_);
    if (!Beginnen() || !Vorbereiten())
        return false;
    const bool genug = LatenzMessen();
    CpuMessen(true, "cpu");
    CpuMessen(false, "cpu_gleich");
    if (!Beenden())
        return false;
    // What the end itself sets going (the sliders, the repaint) settles.
    SchlafenBis(Jetzt() + 1000 * Ms);
    Zeile("danach_ohne_zeitgeber", OhneZeitgeber());
    RuheMessen(false, "ruhe");
    RuheMessen(true, "ruhe_bewegt");
    // A timer still due: when it fires, and whose it is.
    const std::int64_t nachlauf = Jetzt();
    beobachter.Mitgeschrieben();
    beobachter.MitschreibenSetzen(true);
    while (!OhneZeitgeber() && Jetzt() < nachlauf + 60000 * Ms)
        SchlafenBis(Jetzt() + 200 * Ms);
    beobachter.MitschreibenSetzen(false);
    Zeile("nachlauf_s", double(Jetzt() - nachlauf) / 1e9);
    const QStringList spaeter = beobachter.Mitgeschrieben();
    if (!spaeter.isEmpty())
        std::printf("# %s after the idle periods, until no timer was due: %s\n", qPrintable(fall_),
                    qPrintable(spaeter.join(QStringLiteral(", "))));
    const Speicherzahlen danach = SpeicherLesen("tintaro-kopie");
    Zeile("rss_danach_kb", danach.rssKb);
    Zeile("kopie_danach_kb", danach.memfdKb);
    std::printf("ergebnis fall=%s quelle=%s%s\n", qPrintable(fall_), qPrintable(quelleName),
                qPrintable(ergebnis_));
    if (!genug)
        fehler = QStringLiteral("fewer than 1000 moves were shown");
    return genug;
}

int StreifenSchreiben(int argc, char** argv)
{
    const QStringList groesse = argc > 3 ? QString::fromLocal8Bit(argv[3]).split(u'x') : QStringList();
    const int skala = argc > 4 ? std::atoi(argv[4]) : 0;
    if (groesse.size() != 2 || skala < 1)
        return 2;
    return StreifenBild(QSize(groesse[0].toInt(), groesse[1].toInt()), skala)
               .save(QString::fromLocal8Bit(argv[2]), "PNG")
        ? 0
        : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && !std::strcmp(argv[1], "--streifen"))
        return StreifenSchreiben(argc, argv);
    const QString fall = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lauf");
    QString grund;
    // The device exists before the window, as a mouse would.
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    std::unique_ptr<Zeigerantrieb> antrieb = wayland ? WaylandAntriebOeffnen(&grund) : X11AntriebOeffnen(&grund);
    if (!antrieb) {
        std::fprintf(stderr, "vorschaumessung: %s\n", qPrintable(grund));
        return 1;
    }
    PlattformEinrichten();
    Messanwendung app(argc, argv, beobachter);
    QApplication::setApplicationName(QStringLiteral("Ostrelund Tintaro"));
    QLoggingCategory::setFilterRules(QStringLiteral("tintaro.picker*.info=true"));
    alterHandler = qInstallMessageHandler(Mitschreiben);
    DesktopSystemfarbenEinrichten();
    FensterSchriftEinrichten();
    Dienste dienste = DesktopDienste();
    dienste.meldungsanzeige = [](QWidget*, const QString& text) {
        std::fprintf(stderr, "message box: %s\n", qPrintable(text));
    };
    TForm1 form(std::move(dienste));
    form.Starten();
    beobachter.Setzen(form.findChild<TShape*>(QStringLiteral("AnzeigeFarbe")));

    const int rate = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    Ablauf ablauf(form, *antrieb, fall, rate);
    bool gut = false;
    std::thread faden([&] {
        gut = ablauf.Laufen();
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    faden.join();
    if (!gut)
        std::fprintf(stderr, "vorschaumessung %s: %s\n", qPrintable(fall), qPrintable(ablauf.fehler));
    return gut ? 0 : 1;
}

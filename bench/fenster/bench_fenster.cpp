// SPDX-License-Identifier: GPL-3.0-or-later
// The window's hot paths: a full refresh with its rewrite cycle and repaint,
// a thumb drag across the whole range, the HTML reader and the colour list's
// painting. Runs on the offscreen platform unless QT_QPA_PLATFORM says more.
#include "app/dienste.h"
#include "app/tform1.h"
#include "colour/farbe.h"
#include "desktop/schrift.h"
#include "desktop/systemfarben.h"
#include "steuerelemente/tcolorbox.h"
#include "steuerelemente/tscrollbar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

TForm1& Fenster()
{
    static TForm1* form = [] {
        DesktopSystemfarbenEinrichten();
        FensterSchriftEinrichten();
        auto* f = new TForm1(DesktopDienste());
        f->Starten();
        QApplication::processEvents();
        return f;
    }();
    return *form;
}

// ReglerSetzen moving all three sliders: three refreshes, each rewriting the
// HTML field and running its change handler, then the repaint of what
// changed, as the event loop does it.
void VolleAktualisierung(benchmark::State& state)
{
    TForm1& f = Fenster();
    int i = 0;
    for (auto _ : state) {
        ++i;
        f.ReglerSetzen(FarbeBilden(i & 0xFF, (i * 7) & 0xFF, (i * 13) & 0xFF));
        QApplication::processEvents();
    }
}
BENCHMARK(VolleAktualisierung);

// The whole window painted from scratch, for comparison.
void GanzesFensterMalen(benchmark::State& state)
{
    TForm1& f = Fenster();
    QPixmap ziel(f.size());
    for (auto _ : state)
        f.render(&ziel);
}
BENCHMARK(GanzesFensterMalen);

// The thumb dragged from 0 to 255: the position is set at every step, so
// the refresh runs 255 times; painting follows once per step.
void DaumenZiehen(benchmark::State& state)
{
    auto* rot = Fenster().findChild<TScrollBar*>(QStringLiteral("ScrollBarRot"));
    QPixmap ziel(rot->size());
    for (auto _ : state) {
        rot->setValue(0); // a user-side change, as a drag makes
        for (int wert = 1; wert <= 255; ++wert) {
            rot->setSliderPosition(wert);
            rot->render(&ziel);
        }
    }
}
BENCHMARK(DaumenZiehen)->Unit(benchmark::kMillisecond);

void HTMLLesen(benchmark::State& state)
{
    const QStringList texte{QStringLiteral("#1a2B3c"), QStringLiteral("abcdef"), QStringLiteral("#12345"),
                            QStringLiteral("#GG0000"), QStringLiteral("#12#456")};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(HTMLWertumwandlung(texte[i++ % texte.size()], FarbeBilden(10, 20, 30)));
}
BENCHMARK(HTMLLesen);

// The open colour list: 8 visible entries with swatch and name.
void FarblisteMalen(benchmark::State& state)
{
    QAbstractItemView* liste = Fenster().findChild<TColorBox*>(QStringLiteral("ColorBox1"))->view();
    liste->resize(200, 8 * 16);
    QPixmap ziel(liste->size());
    for (auto _ : state)
        liste->render(&ziel);
}
BENCHMARK(FarblisteMalen);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

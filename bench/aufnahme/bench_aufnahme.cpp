// SPDX-License-Identifier: GPL-3.0-or-later
// Screen picking costs on a real X server: a bare round trip for scale, one
// pixel read through XCB (what a picking does per pointer move), the same
// through QScreen::grabWindow, and one magnifier refresh with painting.
#include "picker/bildschirm.h"
#include "picker/lupe.h"
#include "picker/x11bildschirm.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// Each benchmark gets its connection or screen before the timing loop, so that setting it up stays
// out of the figures. The pixel benchmarks step x through 0 to 499 on row 100, so that successive
// reads ask for different points. main makes the QApplication before it runs the benchmarks,
// because the ones on Qt's connection and with the magnifier widget need it, and it gives up early
// when no X screen opens.
void RundreiseX11(benchmark::State& state)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // The reply call blocks until the server has answered, so one pass is one whole round trip.
    // XCB hands the reply over in malloc'd memory, which the caller frees.
    for (auto _ : state)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}
BENCHMARK(RundreiseX11);

void PixelX11(benchmark::State& state)
{
    Bildschirmzugang zugang;
    Bildschirm& schirm = zugang.Schirm();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(schirm.Pixel(QPoint(i++ % 500, 100)));
}
BENCHMARK(PixelX11);

void PixelX11EigeneVerbindung(benchmark::State& state)
{
    auto schirm = X11BildschirmVerbinden(nullptr);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(schirm->Pixel(QPoint(i++ % 500, 100)));
}
BENCHMARK(PixelX11EigeneVerbindung);

void RundreiseQtVerbindung(benchmark::State& state)
{
    // This connection is Qt's own, so it is not closed here as the one in RundreiseX11 is.
    auto* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    for (auto _ : state)
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}
BENCHMARK(RundreiseQtVerbindung);

void PixelGrabWindow(benchmark::State& state)
{
    auto schirm = QtBildschirmOeffnen();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(schirm->Pixel(QPoint(i++ % 500, 100)));
}
BENCHMARK(PixelGrabWindow);

// The real X screen with a pointer that moves at every call.
class WandernderZeiger : public Bildschirm {
public:
    explicit WandernderZeiger(std::unique_ptr<Bildschirm> x) : x_(std::move(x)) {}
    // x starts at 101, reaches 399 at call 299 and is 100 at call 300, so no two successive calls
    // give the same point.
    QPoint Zeiger() override { return QPoint(100 + (++n_ % 300), 200); }
    QRect MonitorUm(QPoint p) override { return x_->MonitorUm(p); }
    TColor Pixel(QPoint p) override { return x_->Pixel(p); }
    QImage Bereich(const QRect& r) override { return x_->Bereich(r); }

private:
    std::unique_ptr<Bildschirm> x_;
    int n_ = 0;
};

void LupeAuffrischen(benchmark::State& state)
{
    Bildschirmzugang zugang(std::make_unique<WandernderZeiger>(X11BildschirmOeffnen()));
    Lupe lupe(zugang);
    lupe.resize(49, 44);
    QImage ziel(49, 44, QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(lupe.Auffrischen());
        // No event loop runs here to deliver paint events, so the widget is painted directly into
        // an image of its own size.
        lupe.render(&ziel);
    }
}
BENCHMARK(LupeAuffrischen);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform plugin while it is constructed.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    if (!X11BildschirmOeffnen()) {
        std::fprintf(stderr, "bench_aufnahme needs an X server (DISPLAY)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

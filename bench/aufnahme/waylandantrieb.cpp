// SPDX-License-Identifier: GPL-3.0-or-later
#include "zeigerantrieb.h"

#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

// Absolute positions in steps finer than a device pixel at any scale.
constexpr int Feinheit = 64;

// Monotonic time in milliseconds, as the pointer requests carry it: 5 s and 250000000 ns give
// 5250. The cast keeps the low 32 bits, so the value wraps after about 49.7 days.
std::uint32_t Millisekunden()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Owns one Wayland connection and the objects bound on it. Oeffnen must succeed before Bewegen or
// Taste, which use zeiger_ unchecked. The listeners below are free lambdas that get the object as
// user data, hence the public Global, modus_ and skala_.
class WaylandAntrieb final : public Zeigerantrieb {
public:
    ~WaylandAntrieb() override;
    bool Oeffnen(QString* grund);
    // A mode of 3840x2160 at scale 2 gives 1920x1080; a scale of 0 or less leaves the mode
    // undivided.
    QSize Logisch() const override { return skala_ > 0 ? modus_ / skala_ : modus_; }
    QSize Geraet() const override { return modus_; }
    bool Bewegen(QPoint p) override;
    bool Taste(bool gedrueckt) override;

    void Global(wl_registry* reg, std::uint32_t name, const char* schnittstelle);

    // Empty until the output reports its current mode; Oeffnen fails if it stays so.
    QSize modus_;
    int skala_ = 1;

private:
    wl_display* anzeige_ = nullptr;
    wl_registry* register_ = nullptr;
    wl_seat* sitz_ = nullptr;
    wl_output* ausgabe_ = nullptr;
    zwlr_virtual_pointer_manager_v1* verwalter_ = nullptr;
    zwlr_virtual_pointer_v1* zeiger_ = nullptr;
};

const wl_registry_listener RegisterHoerer{[](void* d, wl_registry* r, std::uint32_t n, const char* s,
                                             std::uint32_t) { static_cast<WaylandAntrieb*>(d)->Global(r, n, s); },
                                          [](void*, wl_registry*, std::uint32_t) {}};

// The entries stand in the protocol's order: geometry, mode, done, scale, name, description. Only
// mode and scale are kept. Headers that know the last two need the slots, though an output bound
// at version 2 never sends them.
const wl_output_listener AusgabeHoerer{
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* d, wl_output*, std::uint32_t flags, std::int32_t b, std::int32_t h, std::int32_t) {
        // An output may list several modes; only the current one gives the size.
        if (flags & WL_OUTPUT_MODE_CURRENT)
            static_cast<WaylandAntrieb*>(d)->modus_ = QSize(b, h);
    },
    [](void*, wl_output*) {},
    [](void* d, wl_output*, std::int32_t skala) { static_cast<WaylandAntrieb*>(d)->skala_ = skala; },
#ifdef WL_OUTPUT_NAME_SINCE_VERSION
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
#endif
};

// Runs for each global the registry announces. The first seat and the first output win; later ones
// are passed over.
void WaylandAntrieb::Global(wl_registry* reg, std::uint32_t name, const char* s)
{
    if (!std::strcmp(s, wl_seat_interface.name) && !sitz_)
        sitz_ = static_cast<wl_seat*>(wl_registry_bind(reg, name, &wl_seat_interface, 1));
    else if (!std::strcmp(s, wl_output_interface.name) && !ausgabe_) {
        // Version 2 is the first that sends the scale event.
        ausgabe_ = static_cast<wl_output*>(wl_registry_bind(reg, name, &wl_output_interface, 2));
        // Attached before any further events are dispatched, so the output's first mode and scale
        // are not lost.
        wl_output_add_listener(ausgabe_, &AusgabeHoerer, this);
    } else if (!std::strcmp(s, zwlr_virtual_pointer_manager_v1_interface.name))
        verwalter_ = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(reg, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

// Fills *grund on every failure, so grund must not be null. Whatever was bound by then stays in
// the members for the destructor.
bool WaylandAntrieb::Oeffnen(QString* grund)
{
    anzeige_ = wl_display_connect(nullptr);
    if (!anzeige_) {
        *grund = QStringLiteral("no Wayland compositor (WAYLAND_DISPLAY)");
        return false;
    }
    register_ = wl_display_get_registry(anzeige_);
    wl_registry_add_listener(register_, &RegisterHoerer, this);
    // The first round trip brings the globals, and Global binds them; the second brings the events
    // of the output just bound. After one alone modus_ could still be empty.
    if (wl_display_roundtrip(anzeige_) < 0 || wl_display_roundtrip(anzeige_) < 0) {
        *grund = QStringLiteral("the compositor closed the connection");
        return false;
    }
    if (!sitz_ || !ausgabe_ || !verwalter_ || modus_.isEmpty()) {
        *grund = QStringLiteral("the compositor offers no seat, output or virtual pointer");
        return false;
    }
    zeiger_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(verwalter_, sitz_);
    // Creating the pointer only queues a request. The round trip sends it and waits until the
    // compositor has handled it, so a refusal shows here and not at the first move.
    if (wl_display_roundtrip(anzeige_) < 0) {
        *grund = QStringLiteral("the compositor refused the virtual pointer");
        return false;
    }
    return true;
}

// Also cleans up after a failed Oeffnen, so each object may be null. The objects go before the
// connection they belong to.
WaylandAntrieb::~WaylandAntrieb()
{
    if (!anzeige_)
        return;
    if (zeiger_)
        zwlr_virtual_pointer_v1_destroy(zeiger_);
    if (verwalter_)
        zwlr_virtual_pointer_manager_v1_destroy(verwalter_);
    if (ausgabe_)
        wl_output_destroy(ausgabe_);
    if (sitz_)
        wl_seat_destroy(sitz_);
    if (register_)
        wl_registry_destroy(register_);
    // The destroy requests are still buffered; this sends them before the socket closes.
    wl_display_flush(anzeige_);
    wl_display_disconnect(anzeige_);
}

bool WaylandAntrieb::Bewegen(QPoint p)
{
    // The middle of the logical pixel, over the one output's logical area.
    const QSize l = Logisch();
    // With a logical width of 1920, x = 100 becomes 6432 of 122880, which is 100.5 of 1920. p must
    // not be negative, as the unsigned cast would wrap.
    zwlr_virtual_pointer_v1_motion_absolute(
        zeiger_, Millisekunden(), std::uint32_t(p.x() * Feinheit + Feinheit / 2),
        std::uint32_t(p.y() * Feinheit + Feinheit / 2), std::uint32_t(l.width() * Feinheit),
        std::uint32_t(l.height() * Feinheit));
    // The frame closes the group of events, which the compositor then takes as one.
    zwlr_virtual_pointer_v1_frame(zeiger_);
    // Nothing is read on this connection: events the compositor sends it
    // (none are asked for after the start) wait in the socket.
    return wl_display_flush(anzeige_) >= 0;
}

bool WaylandAntrieb::Taste(bool gedrueckt)
{
    // Carries no position: the button acts where the last Bewegen left the pointer.
    zwlr_virtual_pointer_v1_button(zeiger_, Millisekunden(), BTN_LEFT,
                                   gedrueckt ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(zeiger_);
    return wl_display_flush(anzeige_) >= 0;
}

} // namespace

std::unique_ptr<Zeigerantrieb> WaylandAntriebOeffnen(QString* grund)
{
    auto antrieb = std::make_unique<WaylandAntrieb>();
    // On failure the half-opened object is destroyed on return, and *grund holds the reason.
    if (!antrieb->Oeffnen(grund))
        return nullptr;
    return antrieb;
}

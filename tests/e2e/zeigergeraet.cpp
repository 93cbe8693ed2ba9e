// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual pointer on a wlroots compositor's seat, kept until standard
// input closes. A headless sway has no input device, so its seat offers no
// pointer and clients never see one; with this device there, `swaymsg seat
// seat0 cursor ...` moves and clicks for them. Prints "bereit" once the
// device exists.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

// Only the request used here, so the tables are written out by hand.
const wl_interface Zeiger = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* ErzeugenTypen[] = {&wl_seat_interface, &Zeiger};
const wl_message VerwalterAnfragen[] = {{"create_virtual_pointer", "?on", ErzeugenTypen}};
const wl_interface Verwalter = {"zwlr_virtual_pointer_manager_v1", 1, 1, VerwalterAnfragen, 0, nullptr};

struct Globale {
    wl_proxy* verwalter = nullptr;
    wl_seat* sitz = nullptr;
};

void Gemeldet(void* daten, wl_registry* reg, uint32_t name, const char* schnittstelle, uint32_t)
{
    auto* g = static_cast<Globale*>(daten);
    if (std::strcmp(schnittstelle, Verwalter.name) == 0 && !g->verwalter)
        g->verwalter = static_cast<wl_proxy*>(wl_registry_bind(reg, name, &Verwalter, 1));
    if (std::strcmp(schnittstelle, wl_seat_interface.name) == 0 && !g->sitz)
        g->sitz = static_cast<wl_seat*>(wl_registry_bind(reg, name, &wl_seat_interface, 1));
}

void Entfernt(void*, wl_registry*, uint32_t)
{}

} // namespace

int main()
{
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige) {
        std::fputs("zeigergeraet: no Wayland display\n", stderr);
        return 1;
    }
    Globale g;
    static const wl_registry_listener zuhoerer{Gemeldet, Entfernt};
    wl_registry_add_listener(wl_display_get_registry(anzeige), &zuhoerer, &g);
    wl_display_roundtrip(anzeige);
    if (!g.verwalter || !g.sitz) {
        std::fputs("zeigergeraet: the compositor offers no virtual pointer\n", stderr);
        return 1;
    }
    wl_proxy_marshal_constructor(g.verwalter, 0, &Zeiger, g.sitz, nullptr);
    if (wl_display_roundtrip(anzeige) < 0)
        return 1;
    std::puts("bereit");
    std::fflush(stdout);
    char c;
    while (read(0, &c, 1) > 0) {}
    wl_display_disconnect(anzeige);
    return 0;
}

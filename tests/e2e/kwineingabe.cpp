// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer, keys and the desktop's background on KWin's virtual output.
// KWin offers no virtual pointer or keyboard to ordinary clients, but its
// fake input device to a program whose launcher names it; and a virtual
// output draws no background, so this paints one of a known colour as a
// layer-shell surface below every window. Prints "bereit" once the
// background is there, then takes one command a line on standard input and
// answers "ok" once the compositor has seen it (a round trip):
//   move X Y          the pointer to X, Y (logical pixels of the desktop)
//   press B/release B a pointer button (evdev code)
//   key K 1/key K 0   a key (evdev code) down or up
//   colour RRGGBB     the background's new colour
#include "fake-input-client.h"
// The protocol names an argument "namespace".
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace

#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

struct Zustand {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* schichten = nullptr;
    org_kde_kwin_fake_input* eingabe = nullptr;
    wl_surface* flaeche = nullptr;
    zwlr_layer_surface_v1* hintergrund = nullptr;
    uint32_t breite = 0;
    uint32_t hoehe = 0;
    uint32_t farbe = 0xff3a6ea5;
    bool konfiguriert = false;
};

void Gemeldet(void* daten, wl_registry* reg, uint32_t name, const char* schnittstelle, uint32_t version)
{
    auto* z = static_cast<Zustand*>(daten);
    const std::string s = schnittstelle;
    if (s == wl_compositor_interface.name && !z->compositor)
        z->compositor = static_cast<wl_compositor*>(wl_registry_bind(reg, name, &wl_compositor_interface, 1));
    else if (s == wl_shm_interface.name && !z->shm)
        z->shm = static_cast<wl_shm*>(wl_registry_bind(reg, name, &wl_shm_interface, 1));
    else if (s == zwlr_layer_shell_v1_interface.name && !z->schichten)
        z->schichten =
            static_cast<zwlr_layer_shell_v1*>(wl_registry_bind(reg, name, &zwlr_layer_shell_v1_interface, 1));
    else if (s == org_kde_kwin_fake_input_interface.name && !z->eingabe && version >= 4)
        z->eingabe = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(reg, name, &org_kde_kwin_fake_input_interface, 4));
}

void Entfernt(void*, wl_registry*, uint32_t)
{}

// One buffer of the surface's size in the colour, handed over and dropped:
// the compositor keeps showing it.
bool Malen(Zustand& z)
{
    if (!z.konfiguriert || z.breite == 0 || z.hoehe == 0)
        return false;
    const size_t groesse = size_t(z.breite) * z.hoehe * 4;
    const int fd = memfd_create("tintaro-hintergrund", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, off_t(groesse)) != 0)
        return false;
    void* pixel = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixel == MAP_FAILED) {
        close(fd);
        return false;
    }
    auto* p = static_cast<uint32_t*>(pixel);
    for (size_t i = 0; i < groesse / 4; ++i)
        p[i] = z.farbe;
    munmap(pixel, groesse);
    wl_shm_pool* pool = wl_shm_create_pool(z.shm, fd, int32_t(groesse));
    wl_buffer* puffer = wl_shm_pool_create_buffer(pool, 0, int32_t(z.breite), int32_t(z.hoehe),
                                                  int32_t(z.breite * 4), WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    wl_surface_attach(z.flaeche, puffer, 0, 0);
    wl_surface_damage(z.flaeche, 0, 0, int32_t(z.breite), int32_t(z.hoehe));
    wl_surface_commit(z.flaeche);
    wl_buffer_destroy(puffer);
    return true;
}

void Konfiguriert(void* daten, zwlr_layer_surface_v1* s, uint32_t serie, uint32_t breite, uint32_t hoehe)
{
    auto* z = static_cast<Zustand*>(daten);
    zwlr_layer_surface_v1_ack_configure(s, serie);
    const bool neu = !z->konfiguriert || breite != z->breite || hoehe != z->hoehe;
    z->breite = breite;
    z->hoehe = hoehe;
    z->konfiguriert = true;
    if (neu)
        Malen(*z);
}

void Geschlossen(void*, zwlr_layer_surface_v1*)
{
    std::fputs("kwineingabe: the background was closed\n", stderr);
    std::exit(1);
}

// Motion, buttons and keys; false on an unknown command.
bool Ausfuehren(Zustand& z, const std::string& zeile)
{
    std::istringstream ein(zeile);
    std::string befehl;
    ein >> befehl;
    if (befehl == "move") {
        double x = 0, y = 0;
        if (!(ein >> x >> y))
            return false;
        org_kde_kwin_fake_input_pointer_motion_absolute(z.eingabe, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
    } else if (befehl == "press" || befehl == "release") {
        uint32_t taste = 0;
        if (!(ein >> taste))
            return false;
        org_kde_kwin_fake_input_button(z.eingabe, taste, befehl == "press" ? 1 : 0);
    } else if (befehl == "key") {
        uint32_t taste = 0, unten = 0;
        if (!(ein >> taste >> unten))
            return false;
        org_kde_kwin_fake_input_keyboard_key(z.eingabe, taste, unten ? 1 : 0);
    } else if (befehl == "colour") {
        std::string hex;
        if (!(ein >> hex) || hex.size() != 6)
            return false;
        z.farbe = 0xff000000u | uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
        return Malen(z);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main()
{
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige) {
        std::fputs("kwineingabe: no Wayland display\n", stderr);
        return 1;
    }
    Zustand z;
    static const wl_registry_listener zuhoerer{Gemeldet, Entfernt};
    wl_registry_add_listener(wl_display_get_registry(anzeige), &zuhoerer, &z);
    wl_display_roundtrip(anzeige);
    if (!z.eingabe || !z.schichten || !z.compositor || !z.shm) {
        std::fputs("kwineingabe: no fake input (version 4), layer shell, compositor or shm\n", stderr);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(z.eingabe, "tintaro-e2e", "end-to-end tests");

    z.flaeche = wl_compositor_create_surface(z.compositor);
    z.hintergrund = zwlr_layer_shell_v1_get_layer_surface(z.schichten, z.flaeche, nullptr,
                                                          ZWLR_LAYER_SHELL_V1_LAYER_BACKGROUND, "tintaro-e2e");
    static const zwlr_layer_surface_v1_listener schicht{Konfiguriert, Geschlossen};
    zwlr_layer_surface_v1_add_listener(z.hintergrund, &schicht, &z);
    zwlr_layer_surface_v1_set_anchor(z.hintergrund,
                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM
                                         | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_exclusive_zone(z.hintergrund, -1);
    zwlr_layer_surface_v1_set_size(z.hintergrund, 0, 0);
    wl_surface_commit(z.flaeche);
    while (!z.konfiguriert)
        if (wl_display_dispatch(anzeige) < 0)
            return 1;
    if (wl_display_roundtrip(anzeige) < 0)
        return 1;
    std::puts("bereit");
    std::fflush(stdout);

    std::string zeile;
    while (std::getline(std::cin, zeile)) {
        const bool gut = Ausfuehren(z, zeile);
        if (wl_display_roundtrip(anzeige) < 0)
            return 1;
        std::puts(gut ? "ok" : "error");
        std::fflush(stdout);
    }
    wl_display_disconnect(anzeige);
    return 0;
}

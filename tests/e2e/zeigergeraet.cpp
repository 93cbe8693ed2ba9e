// SPDX-License-Identifier: GPL-3.0-or-later
// A virtual pointer on a wlroots compositor's seat, kept until standard
// input closes. A headless sway has no input device, so its seat offers no
// pointer and clients never see one; with this device there, `swaymsg seat
// seat0 cursor ...` moves and clicks for them. Prints "bereit" once the
// device exists.
//
// With the argument "tastatur" it is a keyboard too, with the standard
// evdev keymap of a US keyboard, as a real one has: a picking reads the
// key codes themselves, which wtype's own keymap renumbers. Its keys come
// as lines on standard input, "tasten MASK CODE..." with the modifier mask
// and evdev codes: all pressed in order, the mask set after the first ones,
// then released backwards, in one go (so no key is held long enough to
// repeat); "ok" answers once the compositor has taken them.
#include <wayland-client.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Only the requests used here, so the tables are written out by hand.
const wl_interface Zeiger = {"zwlr_virtual_pointer_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface* ZeigerTypen[] = {&wl_seat_interface, &Zeiger};
const wl_message ZeigerVerwalterAnfragen[] = {{"create_virtual_pointer", "?on", ZeigerTypen}};
const wl_interface ZeigerVerwalter = {"zwlr_virtual_pointer_manager_v1", 1, 1,
                                      ZeigerVerwalterAnfragen,           0, nullptr};

const wl_interface* KeineTypen[] = {nullptr, nullptr, nullptr, nullptr};
const wl_message TastaturAnfragen[] = {{"keymap", "uhu", KeineTypen},
                                       {"key", "uuu", KeineTypen},
                                       {"modifiers", "uuuu", KeineTypen},
                                       {"destroy", "", KeineTypen}};
const wl_interface Tastatur = {"zwp_virtual_keyboard_v1", 1, 4, TastaturAnfragen, 0, nullptr};
const wl_interface* TastaturTypen[] = {&wl_seat_interface, &Tastatur};
const wl_message TastaturVerwalterAnfragen[] = {{"create_virtual_keyboard", "on", TastaturTypen}};
const wl_interface TastaturVerwalter = {"zwp_virtual_keyboard_manager_v1", 1, 1,
                                        TastaturVerwalterAnfragen,         0, nullptr};

enum { Keymap, Key, Modifiers };

// The compositor compiles it from its own xkb data, as for a real keyboard.
const char Tastenbelegung[] = "xkb_keymap {\n"
                              "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                              "  xkb_types { include \"complete\" };\n"
                              "  xkb_compat { include \"complete\" };\n"
                              "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                              "};\n";

struct Globale {
    wl_proxy* zeiger = nullptr;
    wl_proxy* tastatur = nullptr;
    wl_seat* sitz = nullptr;
};

void Gemeldet(void* daten, wl_registry* reg, uint32_t name, const char* schnittstelle, uint32_t)
{
    auto* g = static_cast<Globale*>(daten);
    if (std::strcmp(schnittstelle, ZeigerVerwalter.name) == 0 && !g->zeiger)
        g->zeiger = static_cast<wl_proxy*>(wl_registry_bind(reg, name, &ZeigerVerwalter, 1));
    if (std::strcmp(schnittstelle, TastaturVerwalter.name) == 0 && !g->tastatur)
        g->tastatur = static_cast<wl_proxy*>(wl_registry_bind(reg, name, &TastaturVerwalter, 1));
    if (std::strcmp(schnittstelle, wl_seat_interface.name) == 0 && !g->sitz)
        g->sitz = static_cast<wl_seat*>(wl_registry_bind(reg, name, &wl_seat_interface, 1));
}

void Entfernt(void*, wl_registry*, uint32_t)
{}

uint32_t Jetzt()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

wl_proxy* TastaturAnlegen(const Globale& g)
{
    wl_proxy* tastatur = wl_proxy_marshal_constructor(g.tastatur, 0, &Tastatur, g.sitz, nullptr);
    const int fd = memfd_create("zeigergeraet-tasten", MFD_CLOEXEC);
    if (fd < 0 || write(fd, Tastenbelegung, sizeof Tastenbelegung) != ssize_t(sizeof Tastenbelegung))
        return nullptr;
    wl_proxy_marshal(tastatur, Keymap, 1u /* xkb v1 */, fd, uint32_t(sizeof Tastenbelegung));
    close(fd);
    return tastatur;
}

// "tasten MASK CODE...": false when the line is something else.
bool Tippen(wl_proxy* tastatur, const std::string& zeile)
{
    std::istringstream teile(zeile);
    std::string wort;
    uint32_t maske = 0;
    if (!(teile >> wort) || wort != "tasten" || !(teile >> maske))
        return false;
    std::vector<uint32_t> codes;
    uint32_t code = 0;
    while (teile >> code)
        codes.push_back(code);
    if (codes.empty())
        return false;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (i + 1 == codes.size() && maske)
            wl_proxy_marshal(tastatur, Modifiers, maske, 0u, 0u, 0u);
        wl_proxy_marshal(tastatur, Key, Jetzt(), codes[i], 1u);
    }
    for (std::size_t i = codes.size(); i-- > 0;) {
        wl_proxy_marshal(tastatur, Key, Jetzt(), codes[i], 0u);
        if (i + 1 == codes.size() && maske)
            wl_proxy_marshal(tastatur, Modifiers, 0u, 0u, 0u, 0u);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool mitTastatur = argc > 1 && std::strcmp(argv[1], "tastatur") == 0;
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige) {
        std::fputs("zeigergeraet: no Wayland display\n", stderr);
        return 1;
    }
    Globale g;
    static const wl_registry_listener zuhoerer{Gemeldet, Entfernt};
    wl_registry* registry = wl_display_get_registry(anzeige);
    wl_registry_add_listener(registry, &zuhoerer, &g);
    wl_display_roundtrip(anzeige);
    if (!g.zeiger || !g.sitz || (mitTastatur && !g.tastatur)) {
        std::fputs("zeigergeraet: the compositor offers no virtual pointer or keyboard\n", stderr);
        return 1;
    }
    wl_proxy* zeiger = wl_proxy_marshal_constructor(g.zeiger, 0, &Zeiger, g.sitz, nullptr);
    wl_proxy* tastatur = mitTastatur ? TastaturAnlegen(g) : nullptr;
    if ((mitTastatur && !tastatur) || wl_display_roundtrip(anzeige) < 0)
        return 1;
    std::puts("bereit");
    std::fflush(stdout);
    std::string zeile;
    int c;
    while ((c = std::getchar()) != EOF) {
        if (c != '\n') {
            zeile += char(c);
            continue;
        }
        const bool getippt = tastatur && Tippen(tastatur, zeile);
        zeile.clear();
        if (wl_display_roundtrip(anzeige) < 0)
            return 1;
        std::puts(getippt ? "ok" : "unbekannt");
        std::fflush(stdout);
    }
    // The devices go with the connection; the proxies are ours to free.
    for (wl_proxy* p : {zeiger, tastatur, g.zeiger, g.tastatur, reinterpret_cast<wl_proxy*>(g.sitz)})
        if (p)
            wl_proxy_destroy(p);
    wl_registry_destroy(registry);
    wl_display_disconnect(anzeige);
    return 0;
}

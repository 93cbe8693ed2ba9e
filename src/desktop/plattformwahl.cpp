// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/plattformwahl.h"

#include "desktop/protokoll.h"
#include "desktop/sitzung.h"

#include <QtGlobal>

#include <wayland-client.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// libwayland-client, loaded only in a Wayland session: an X session's start
// does not pay for loading it. Only the library's own functions are used,
// not the header's inline requests, which would link it in.
struct WaylandBibliothek {
    wl_display* (*connect)(const char*);
    int (*roundtrip)(wl_display*);
    void (*disconnect)(wl_display*);
    wl_proxy* (*marshalFlags)(wl_proxy*, uint32_t, const wl_interface*, uint32_t, uint32_t, ...);
    int (*addListener)(wl_proxy*, void (**)(void), void*);
    void (*destroy)(wl_proxy*);
    uint32_t (*version)(wl_proxy*);
    const wl_interface* registryInterface;
    const wl_interface* outputInterface;
};

template <class T> bool Laden(void* bibliothek, const char* name, T& ziel)
{
    ziel = reinterpret_cast<T>(dlsym(bibliothek, name));
    return ziel != nullptr;
}

// Null when the library is missing: then no compositor can be asked.
const WaylandBibliothek* WaylandLaden()
{
    static const WaylandBibliothek* geladen = []() -> const WaylandBibliothek* {
        void* b = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_LOCAL);
        static WaylandBibliothek w;
        if (!b || !Laden(b, "wl_display_connect", w.connect) || !Laden(b, "wl_display_roundtrip", w.roundtrip)
            || !Laden(b, "wl_display_disconnect", w.disconnect)
            || !Laden(b, "wl_proxy_marshal_flags", w.marshalFlags)
            || !Laden(b, "wl_proxy_add_listener", w.addListener) || !Laden(b, "wl_proxy_destroy", w.destroy)
            || !Laden(b, "wl_proxy_get_version", w.version)
            || !Laden(b, "wl_registry_interface", w.registryInterface)
            || !Laden(b, "wl_output_interface", w.outputInterface))
            return nullptr;
        return &w;
    }();
    return geladen;
}

void AusgabeGeometrie(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*,
                      int32_t)
{}
void AusgabeModus(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t)
{}
void AusgabeFertig(void*, wl_output*)
{}

void AusgabeSkalierung(void* daten, wl_output*, int32_t faktor)
{
    int& groesster = static_cast<Sitzungsart*>(daten)->skalierung;
    groesster = std::max(groesster, static_cast<int>(faktor));
}

void AusgabeText(void*, wl_output*, const char*)
{}

const wl_output_listener AusgabeZuhoerer{AusgabeGeometrie,  AusgabeModus, AusgabeFertig,
                                         AusgabeSkalierung, AusgabeText,  AusgabeText};

struct Befragung {
    const WaylandBibliothek* bibliothek;
    Sitzungsart* art;
    std::vector<wl_proxy*> ausgaben;
};

void GlobalGemeldet(void* daten, wl_registry* register_, uint32_t name, const char* schnittstelle,
                    uint32_t version)
{
    auto* befragung = static_cast<Befragung*>(daten);
    if (std::strcmp(schnittstelle, "zxdg_decoration_manager_v1") == 0) {
        befragung->art->serverseitigeRahmen = true;
    } else if (std::strcmp(schnittstelle, "zwlr_screencopy_manager_v1") == 0
               || std::strcmp(schnittstelle, "ext_image_copy_capture_manager_v1") == 0) {
        befragung->art->ausgabenKopierbar = true;
    } else if (std::strcmp(schnittstelle, "zwlr_layer_shell_v1") == 0) {
        befragung->art->ueberlagerung = true;
    } else if (std::strcmp(schnittstelle, "wl_output") == 0 && version >= 2) {
        // The scale event came with version 2.
        const WaylandBibliothek& w = *befragung->bibliothek;
        auto* ausgabe = w.marshalFlags(reinterpret_cast<wl_proxy*>(register_), WL_REGISTRY_BIND, w.outputInterface,
                                       2, 0, name, w.outputInterface->name, 2u, nullptr);
        w.addListener(ausgabe,
                      reinterpret_cast<void (**)(void)>(const_cast<wl_output_listener*>(&AusgabeZuhoerer)),
                      befragung->art);
        befragung->ausgaben.push_back(ausgabe);
    }
}

void GlobalEntfernt(void*, wl_registry*, uint32_t)
{}

// Asks the compositor for its globals and the outputs' scales: two round
// trips, only in a Wayland session. False for `wayland` when no compositor
// answers.
void WaylandBefragen(Sitzungsart& art)
{
    const WaylandBibliothek* w = WaylandLaden();
    wl_display* anzeige = w ? w->connect(nullptr) : nullptr;
    if (!anzeige)
        return;
    art.wayland = true;
    Befragung befragung{w, &art, {}};
    auto* anzeigeProxy = reinterpret_cast<wl_proxy*>(anzeige);
    wl_proxy* register_ = w->marshalFlags(anzeigeProxy, WL_DISPLAY_GET_REGISTRY, w->registryInterface,
                                          w->version(anzeigeProxy), 0, nullptr);
    static const wl_registry_listener zuhoerer{GlobalGemeldet, GlobalEntfernt};
    w->addListener(register_, reinterpret_cast<void (**)(void)>(const_cast<wl_registry_listener*>(&zuhoerer)),
                   &befragung);
    w->roundtrip(anzeige);
    if (!befragung.ausgaben.empty())
        w->roundtrip(anzeige);
    for (wl_proxy* ausgabe : befragung.ausgaben)
        w->destroy(ausgabe);
    w->destroy(register_);
    w->disconnect(anzeige);
}

} // namespace

QByteArray PlattformFuer(const Sitzungsart& art)
{
    if (art.plattformGewaehlt || !art.wayland)
        return {};
    // XWayland is drawn at scale 1 and enlarged by the compositor (blurry)
    // or left small; natively the window is drawn at the output's scale.
    if (art.serverseitigeRahmen || !art.x11 || art.skalierung > 1)
        return QByteArrayLiteral("wayland");
    return QByteArrayLiteral("xcb");
}

void PlattformEinrichten()
{
    Sitzungsart art;
    art.plattformGewaehlt = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    art.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    // Asked also when the user chose the platform: an X client of the
    // compositor picks through it as well.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        WaylandBefragen(art);
    WaylandBefundMerken(art);
    const QByteArray plattform = PlattformFuer(art);
    qCInfo(lcDesktop) << "compositor:" << (art.wayland ? "answers" : "none")
                      << "frames:" << art.serverseitigeRahmen << "largest scale:" << art.skalierung
                      << "capture:" << art.ausgabenKopierbar << "overlays:" << art.ueberlagerung
                      << "X server:" << art.x11 << "platform:"
                      << (art.plattformGewaehlt     ? qgetenv("QT_QPA_PLATFORM") + " (chosen by the user)"
                              : plattform.isEmpty() ? QByteArray("Qt's choice")
                                                    : plattform);
    if (!plattform.isEmpty())
        qputenv("QT_QPA_PLATFORM", plattform);
}

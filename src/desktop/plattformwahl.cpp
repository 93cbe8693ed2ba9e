// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/plattformwahl.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

bool RahmenVomCompositor = false;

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
    Sitzungsart* art;
    std::vector<wl_output*> ausgaben;
};

void GlobalGemeldet(void* daten, wl_registry* register_, uint32_t name, const char* schnittstelle,
                    uint32_t version)
{
    auto* befragung = static_cast<Befragung*>(daten);
    if (std::strcmp(schnittstelle, "zxdg_decoration_manager_v1") == 0) {
        befragung->art->serverseitigeRahmen = true;
    } else if (std::strcmp(schnittstelle, wl_output_interface.name) == 0 && version >= 2) {
        // The scale event came with version 2.
        auto* ausgabe = static_cast<wl_output*>(wl_registry_bind(register_, name, &wl_output_interface, 2));
        wl_output_add_listener(ausgabe, &AusgabeZuhoerer, befragung->art);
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
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige)
        return;
    art.wayland = true;
    Befragung befragung{&art, {}};
    wl_registry* register_ = wl_display_get_registry(anzeige);
    static const wl_registry_listener zuhoerer{GlobalGemeldet, GlobalEntfernt};
    wl_registry_add_listener(register_, &zuhoerer, &befragung);
    wl_display_roundtrip(anzeige);
    if (!befragung.ausgaben.empty())
        wl_display_roundtrip(anzeige);
    for (wl_output* ausgabe : befragung.ausgaben)
        wl_output_destroy(ausgabe);
    wl_registry_destroy(register_);
    wl_display_disconnect(anzeige);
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
    const bool waylandMoeglich = !art.plattformGewaehlt || qgetenv("QT_QPA_PLATFORM").startsWith("wayland");
    if (waylandMoeglich && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        WaylandBefragen(art);
    RahmenVomCompositor = art.serverseitigeRahmen;
    const QByteArray plattform = PlattformFuer(art);
    if (!plattform.isEmpty())
        qputenv("QT_QPA_PLATFORM", plattform);
}

bool EigeneTitelleiste()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !RahmenVomCompositor;
}

bool FarbwahlUeberPortal()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return true;
    // XWayland: an X connection that sees only the X clients, not the desktop.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
    return false;
}

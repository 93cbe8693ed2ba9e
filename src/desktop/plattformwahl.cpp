// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/plattformwahl.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <wayland-client.h>

#include <cstring>

namespace {

bool RahmenVomCompositor = false;

void GlobalGemeldet(void* daten, wl_registry*, uint32_t, const char* schnittstelle, uint32_t)
{
    if (std::strcmp(schnittstelle, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(daten) = true;
}

void GlobalEntfernt(void*, wl_registry*, uint32_t)
{}

// Asks the compositor once for its globals: one round trip, only in a
// Wayland session. False for `wayland` when no compositor answers.
void WaylandBefragen(Sitzungsart& art)
{
    wl_display* anzeige = wl_display_connect(nullptr);
    if (!anzeige)
        return;
    art.wayland = true;
    wl_registry* register_ = wl_display_get_registry(anzeige);
    static const wl_registry_listener zuhoerer{GlobalGemeldet, GlobalEntfernt};
    wl_registry_add_listener(register_, &zuhoerer, &art.serverseitigeRahmen);
    wl_display_roundtrip(anzeige);
    wl_registry_destroy(register_);
    wl_display_disconnect(anzeige);
}

} // namespace

QByteArray PlattformFuer(const Sitzungsart& art)
{
    if (art.plattformGewaehlt || !art.wayland)
        return {};
    if (art.serverseitigeRahmen || !art.x11)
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

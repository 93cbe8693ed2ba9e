// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/sitzung.h"

#include "desktop/plattformwahl.h"
#include "desktop/protokoll.h"
#include "desktop/xcbhilfe.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QScreen>

#include <cstring>
#include <optional>

namespace {

std::optional<Desktopsitzung>& Gesetzt()
{
    static std::optional<Desktopsitzung> sitzung;
    return sitzung;
}

Sitzungsart& Befund()
{
    static Sitzungsart art;
    return art;
}

// XWayland tells itself by its outputs' names or an extension, asked when
// the environment (WAYLAND_DISPLAY, XDG_SESSION_TYPE) does not tell: it may
// be gone in a program started from an X terminal or a script.
bool IstXWayland()
{
    // Xwayland before 23.1 names its RandR outputs XWAYLAND0, ..., which Qt's
    // screens carry; later ones name them after the compositor's outputs
    // and have an extension of their own instead, asked only then.
    const QList<QScreen*> schirme = QGuiApplication::screens();
    for (const QScreen* schirm : schirme)
        if (schirm->name().startsWith(QLatin1String("XWAYLAND")))
            return true;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return false;
    constexpr const char* Name = "XWAYLAND";
    Antwort<xcb_query_extension_reply_t> antwort(
        xcb_query_extension_reply(c, xcb_query_extension(c, std::strlen(Name), Name), nullptr));
    return antwort && antwort->present;
}

Desktopsitzung Bestimmen()
{
    const Sitzungsart& art = Befund();
    Desktopsitzung s;
    const QString plattform = QGuiApplication::platformName();
    if (plattform.startsWith(QLatin1String("wayland")))
        s.fenster = Fenstersystem::Wayland;
    else if (plattform == QLatin1String("xcb"))
        s.fenster = art.wayland || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
                || qgetenv("XDG_SESSION_TYPE") == "wayland" || IstXWayland()
            ? Fenstersystem::XWayland
            : Fenstersystem::X11;
    s.rahmenVomCompositor = art.serverseitigeRahmen;
    s.waylandErreichbar = art.wayland;
    s.ausgabenKopierbar = art.ausgabenKopierbar;
    s.ueberlagerung = art.ueberlagerung;
    // Asked only where it can matter: a compositor with overlays and no
    // capture protocol.
    if (s.waylandErreichbar && s.ueberlagerung && !s.ausgabenKopierbar) {
        const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        s.kwin = bus && bus->isServiceRegistered(QStringLiteral("org.kde.KWin"));
    }
    return s;
}

} // namespace

const Desktopsitzung& DieseSitzung()
{
    std::optional<Desktopsitzung>& s = Gesetzt();
    if (!s) {
        s = Bestimmen();
        static const char* const Namen[] = {"X11", "XWayland", "Wayland", "other"};
        qCInfo(lcDesktop) << "session:" << Namen[int(s->fenster)] << "own title bar:" << s->EigeneTitelleiste()
                          << "live picking on Wayland:" << s->WaylandLiveMoeglich() << "KWin:" << s->kwin;
    }
    return *s;
}

void WaylandBefundMerken(const Sitzungsart& art)
{
    Befund() = art;
    Gesetzt().reset();
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/zentrieren.h"

#include "desktop/plattformwahl.h"
#include "desktop/sitzung.h"
#include "desktop/xcbhilfe.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

QRect GeraeteGeometrie(const QScreen* schirm)
{
    // Qt keeps a screen's device origin and scales only its size.
    const QRect logisch = schirm->geometry();
    const qreal faktor = schirm->devicePixelRatio();
    return QRect(logisch.topLeft(), QSize(qRound(logisch.width() * faktor), qRound(logisch.height() * faktor)));
}

enum Atom { Unterstuetzt, WmPruefung, Anfrage, Ausmasse, AtomAnzahl };

std::array<xcb_atom_t, AtomAnzahl> AtomeHolen(xcb_connection_t* c)
{
    static const char* const namen[AtomAnzahl] = {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                                  "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
    std::array<xcb_atom_t, AtomAnzahl> atome{};
    AtomeHolen(c, namen, atome.data(), AtomAnzahl);
    return atome;
}

// A running window manager that names the frame request among what it supports.
bool FensterverwalterBeantwortet(xcb_connection_t* c, xcb_window_t wurzel,
                                 const std::array<xcb_atom_t, AtomAnzahl>& atome)
{
    const auto pruefung = Eigenschaft(c, wurzel, atome[WmPruefung], XCB_ATOM_WINDOW, 1);
    if (!pruefung || xcb_get_property_value_length(pruefung.get()) != 4)
        return false;
    const auto liste = Eigenschaft(c, wurzel, atome[Unterstuetzt], XCB_ATOM_ATOM, 4096);
    if (!liste || liste->format != 32)
        return false;
    const auto* eintraege = static_cast<const xcb_atom_t*>(xcb_get_property_value(liste.get()));
    const int anzahl = xcb_get_property_value_length(liste.get()) / 4;
    return std::find(eintraege, eintraege + anzahl, atome[Anfrage]) != eintraege + anzahl;
}

// The frame the window manager has put on the window's property, if any.
std::optional<Rahmenbreiten> Ausmasse_(xcb_connection_t* c, xcb_window_t id, xcb_atom_t ausmasse)
{
    const auto wert = Eigenschaft(c, id, ausmasse, XCB_ATOM_CARDINAL, 4);
    if (!wert || wert->format != 32 || xcb_get_property_value_length(wert.get()) != 16)
        return std::nullopt;
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(wert.get()));
    const auto breite = [](uint32_t x) { return static_cast<int>(qMin<uint32_t>(x, 1000)); };
    return Rahmenbreiten{breite(v[0]), breite(v[1]), breite(v[2]), breite(v[3])};
}

// Ends its loop when the window's frame property changes.
struct RahmenWaechter : QAbstractNativeEventFilter {
    RahmenWaechter(xcb_window_t f, xcb_atom_t a) : fenster(f), atom(a) {}
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        if (art != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
        if ((e->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
            const auto* p = static_cast<const xcb_property_notify_event_t*>(nachricht);
            if (p->window == fenster && p->atom == atom)
                schleife.quit();
        }
        return false;
    }
    xcb_window_t fenster;
    xcb_atom_t atom;
    QEventLoop schleife;
};

} // namespace

QPoint ZentrierteLage(const QRect& desktop, QSize client, Rahmenbreiten r)
{
    const int breite = client.width() + r.links + r.rechts;
    const int hoehe = client.height() + r.oben + r.unten;
    return QPoint(desktop.x() + qMax(0, (desktop.width() - breite) / 2) + r.links,
                  desktop.y() + qMax(0, (desktop.height() - hoehe) / 2) + r.oben);
}

QRect VirtuellerDesktop()
{
    QRect desktop;
    for (const QScreen* schirm : QGuiApplication::screens())
        desktop |= GeraeteGeometrie(schirm);
    return desktop;
}

Rahmenbreiten RahmenErfragen(QWidget* fenster, int wartezeitMs)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto atome = AtomeHolen(c);
    if (!FensterverwalterBeantwortet(c, wurzel, atome))
        return {};
    const auto id = static_cast<xcb_window_t>(fenster->winId());
    FensterverwalterBitten(c, wurzel, id, atome[Anfrage]);
    xcb_flush(c);
    // Qt's own thread reads the connection's events; the window manager's
    // answer, a change of the window's _NET_FRAME_EXTENTS, reaches the
    // event loop's native filters, so a short local loop waits for it.
    RahmenWaechter waechter(id, atome[Ausmasse]);
    QCoreApplication::instance()->installNativeEventFilter(&waechter);
    QTimer::singleShot(wartezeitMs, &waechter.schleife, &QEventLoop::quit);
    if (!Ausmasse_(c, id, atome[Ausmasse]))
        waechter.schleife.exec(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeNativeEventFilter(&waechter);
    if (auto r = Ausmasse_(c, id, atome[Ausmasse]))
        return *r;
    return {};
}

void Zentrieren(QWidget* fenster)
{
    Rahmenbreiten rahmen;
    // Not as an XWayland client: there a window made before it is shown
    // (for the frame request) left later windows of the program without
    // input under weston. The compositor places such windows anyway. (An X
    // client uses the portal exactly in a Wayland session.)
    const bool rahmenFragen = DieseSitzung().fenster == Fenstersystem::X11;
    if (rahmenFragen)
        rahmen = RahmenErfragen(fenster, 250);
    const QRect desktop = VirtuellerDesktop();
    QScreen* schirm = QGuiApplication::primaryScreen();
    const qreal faktor = schirm->devicePixelRatio();
    const QSize client(qRound(fenster->width() * faktor), qRound(fenster->height() * faktor));
    const QPoint lage = ZentrierteLage(desktop, client, rahmen);
    // The screen under the window's middle carries it; Qt maps a logical
    // position to that screen's device pixels from the screen's origin.
    const QPoint mitte = lage + QPoint(client.width() / 2, client.height() / 2);
    for (QScreen* s : QGuiApplication::screens()) {
        if (GeraeteGeometrie(s).contains(mitte))
            schirm = s;
    }
    const QPoint ursprung = schirm->geometry().topLeft();
    const qreal f = schirm->devicePixelRatio();
    if (rahmenFragen)
        fenster->winId();
    // A move places the frame where Qt already knows it (it may have seen
    // the window manager's answer too), else the client area.
    const QPoint versatz = fenster->geometry().topLeft() - fenster->frameGeometry().topLeft();
    fenster->move(ursprung + QPoint(qFloor((lage.x() - ursprung.x()) / f), qFloor((lage.y() - ursprung.y()) / f))
                  - versatz);
}

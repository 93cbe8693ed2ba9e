// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zentrieren.h"

#include "picker/bildschirm.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QtMath>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct Freigeben {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Antwort = std::unique_ptr<T, Freigeben>;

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
    std::array<xcb_intern_atom_cookie_t, AtomAnzahl> anfragen{};
    for (int i = 0; i < AtomAnzahl; ++i)
        anfragen[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(namen[i])), namen[i]);
    std::array<xcb_atom_t, AtomAnzahl> atome{};
    for (int i = 0; i < AtomAnzahl; ++i) {
        Antwort<xcb_intern_atom_reply_t> a(xcb_intern_atom_reply(c, anfragen[i], nullptr));
        atome[i] = a ? a->atom : XCB_NONE;
    }
    return atome;
}

Antwort<xcb_get_property_reply_t> Eigenschaft(xcb_connection_t* c, xcb_window_t fenster, xcb_atom_t atom,
                                              xcb_atom_t typ, uint32_t laenge)
{
    return Antwort<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, atom, typ, 0, laenge), nullptr));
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
    xcb_client_message_event_t anfrage{};
    anfrage.response_type = XCB_CLIENT_MESSAGE;
    anfrage.format = 32;
    anfrage.window = id;
    anfrage.type = atome[Anfrage];
    xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&anfrage));
    xcb_flush(c);
    // Qt's own thread reads the connection's events, so the answer is
    // looked for, not waited for: a round trip per millisecond at most.
    const QDeadlineTimer frist(wartezeitMs);
    do {
        const auto wert = Eigenschaft(c, id, atome[Ausmasse], XCB_ATOM_CARDINAL, 4);
        if (wert && wert->format == 32 && xcb_get_property_value_length(wert.get()) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(wert.get()));
            const auto breite = [](uint32_t x) { return static_cast<int>(qMin<uint32_t>(x, 1000)); };
            return {breite(v[0]), breite(v[1]), breite(v[2]), breite(v[3])};
        }
        QThread::msleep(1);
    } while (!frist.hasExpired());
    return {};
}

void Zentrieren(QWidget* fenster)
{
    Rahmenbreiten rahmen;
    // Not as an XWayland client: there a window made before it is shown
    // (for the frame request) left later windows of the program without
    // input under weston. The compositor places such windows anyway. (An X
    // client uses the portal exactly in a Wayland session.)
    const bool rahmenFragen = QGuiApplication::platformName() == QLatin1String("xcb") && !FarbwahlUeberPortal();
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
    // Once the window exists, a move places its client area, not its frame.
    if (rahmenFragen)
        fenster->winId();
    fenster->move(ursprung + QPoint(qFloor((lage.x() - ursprung.x()) / f), qFloor((lage.y() - ursprung.y()) / f)));
}

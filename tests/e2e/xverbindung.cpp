// SPDX-License-Identifier: GPL-3.0-or-later
#include "xverbindung.h"

#include <QDeadlineTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

namespace {

// Speaks to an X server over one xcb connection that the constructor opens and the destructor
// closes. Methods that send requests first check Offen(), which holds only once the constructor
// has run to its end, and otherwise give back an empty result. Ping, Besitzzeit and NeueGroessen
// all empty the same event queue, so each passes every event through Aufnehmen; that way a
// followed window's new size survives whichever of them happens to read it.
template <class T> using Antwort = std::unique_ptr<T, decltype(&std::free)>;

// xcb leaves replies, errors and events to the caller to free(). A null pointer may be held too:
// it tests false and nothing is freed.
template <class T> Antwort<T> Halten(T* zeiger)
{
    return Antwort<T>(zeiger, &std::free);
}

// One round trip per call, nothing is cached. The 0 asks the server to create the atom if nobody
// has used the name yet, so XCB_NONE means that the request failed.
xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    auto r = Halten(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

} // namespace

XVerbindung::XVerbindung(const QString& anzeige)
{
    // xcb_connect never returns null; a failed connection is an object too, which still has to go
    // through xcb_disconnect.
    c_ = xcb_connect(anzeige.toLatin1().constData(), nullptr);
    if (xcb_connection_has_error(c_))
        return;
    // The first screen, whichever one the display string names. It points into the connection's
    // own setup data and isn't freed here.
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    // Bild relies on this depth for its four bytes per pixel.
    if (!schirm || schirm->root_depth != 24)
        return;
    protokolle_ = Atom(c_, "WM_PROTOCOLS");
    ping_ = Atom(c_, "_NET_WM_PING");
    schliessen_ = Atom(c_, "WM_DELETE_WINDOW");
    // Qt sends its answers to the root window, to those who watch its
    // structure.
    const uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (xcb_request_check(c_, xcb_change_window_attributes_checked(c_, schirm->root, XCB_CW_EVENT_MASK, &maske)))
        return;
    groesse_ = QSize(schirm->width_in_pixels, schirm->height_in_pixels);
    // For GleicherClient: with a mask of 0x1fffff, 0x400001 and 0x400007 differ only inside it and
    // share a client, while 0x600001 belongs to another.
    maske_ = xcb_get_setup(c_)->resource_id_mask;
    // Set last, because Offen() tests it: every early return above leaves the object closed.
    wurzel_ = schirm->root;
}

XVerbindung::~XVerbindung()
{
    xcb_disconnect(c_);
}

bool XVerbindung::Ping(quint32 fenster, int ms)
{
    if (!Offen() || fenster == 0)
        return false;
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = fenster;
    nachricht.type = protokolle_;
    nachricht.data.data32[0] = ping_;
    // A new number for each ping, which the client sends back. An answer to an earlier ping that
    // ran out of time carries a lower number and is passed over.
    nachricht.data.data32[1] = ++zaehler_;
    nachricht.data.data32[2] = fenster;
    // A window that is gone answers with an error at once.
    if (auto fehler = Halten(xcb_request_check(c_,
                                               xcb_send_event_checked(c_, 0, fenster, XCB_EVENT_MASK_NO_EVENT,
                                                                      reinterpret_cast<const char*>(&nachricht)))))
        return false;
    const QDeadlineTimer frist(ms);
    for (;;) {
        // Empty the queue before waiting: xcb may already have read events off the socket, and
        // poll() wouldn't report those.
        while (auto e = Halten(xcb_poll_for_event(c_))) {
            Aufnehmen(e.get());
            // The top bit marks events sent by a client, as this answer is: 161 & 0x7f = 33,
            // XCB_CLIENT_MESSAGE.
            if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* antwort = reinterpret_cast<const xcb_client_message_event_t*>(e.get());
            if (antwort->type == protokolle_ && antwort->data.data32[0] == ping_
                && antwort->data.data32[1] == zaehler_ && antwort->data.data32[2] == fenster)
                return true;
        }
        // Tested only after the queue is empty, so an answer already there counts even when the
        // time is up.
        if (xcb_connection_has_error(c_) || frist.hasExpired())
            return false;
        // Waits in slices of 1 to 100 ms: with 2500 ms left 100, with 40 left 40.
        pollfd warten{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&warten, 1, static_cast<int>(qBound(qint64(1), frist.remainingTime(), qint64(100))));
    }
}

void XVerbindung::Schliessen(quint32 fenster)
{
    if (!Offen() || fenster == 0)
        return;
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = fenster;
    nachricht.type = protokolle_;
    nachricht.data.data32[0] = schliessen_;
    nachricht.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c_, 0, fenster, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&nachricht));
    // Nothing here waits for a reply, so without the flush the message could stay in xcb's output
    // buffer.
    xcb_flush(c_);
}

quint32 XVerbindung::Besitzer(const QByteArray& auswahl)
{
    if (!Offen())
        return 0;
    const xcb_atom_t atom = Atom(c_, auswahl.constData());
    auto r = Halten(xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, atom), nullptr));
    return r ? r->owner : 0;
}

quint32 XVerbindung::Besitzzeit(const QByteArray& auswahl)
{
    if (!Offen())
        return 0;
    // Made at the first call and reused; never mapped, and gone with the connection.
    if (anfrager_ == 0) {
        anfrager_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, anfrager_, wurzel_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    const xcb_atom_t ziel = Atom(c_, "TINTARO_BESITZZEIT");
    xcb_convert_selection(c_, anfrager_, Atom(c_, auswahl.constData()), Atom(c_, "TIMESTAMP"), ziel,
                          XCB_CURRENT_TIME);
    xcb_flush(c_);
    const QDeadlineTimer frist(1000);
    for (;;) {
        while (auto e = Halten(xcb_poll_for_event(c_))) {
            Aufnehmen(e.get());
            // Masked, since the notice comes from the owner through SendEvent, or from the server
            // itself when there is no owner.
            if ((e->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            // A refusal names no property: give up at once instead of waiting out the second.
            if (reinterpret_cast<const xcb_selection_notify_event_t*>(e.get())->property != ziel)
                return 0;
            // The 1 deletes the property once read, so that no old value is left for the next
            // call.
            auto r = Halten(
                xcb_get_property_reply(c_, xcb_get_property(c_, 1, anfrager_, ziel, XCB_ATOM_ANY, 0, 1), nullptr));
            if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 4)
                return 0;
            return *static_cast<const quint32*>(xcb_get_property_value(r.get()));
        }
        if (xcb_connection_has_error(c_) || frist.hasExpired())
            return 0;
        pollfd warten{xcb_get_file_descriptor(c_), POLLIN, 0};
        ::poll(&warten, 1, static_cast<int>(qBound(qint64(1), frist.remainingTime(), qint64(100))));
    }
}

QImage XVerbindung::Bild(const QRect& bereich)
{
    if (!Offen() || !QRect(QPoint(0, 0), groesse_).contains(bereich) || bereich.isEmpty())
        return {};
    auto r = Halten(xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, wurzel_, static_cast<int16_t>(bereich.x()),
                      static_cast<int16_t>(bereich.y()), static_cast<uint16_t>(bereich.width()),
                      static_cast<uint16_t>(bereich.height()), ~0u),
        nullptr));
    // Depth 24 comes as 32 bits per pixel, 0x00RRGGBB in the server's (here
    // the same) byte order: QImage's RGB32 once the unused byte is set.
    const auto laenge = r ? static_cast<qsizetype>(xcb_get_image_data_length(r.get())) : 0;
    // 100 x 50 pixels must give 20000 bytes; rows have no padding at 32 bits per pixel. Widened
    // before multiplying, so the product can't overflow an int.
    if (!r || laenge != qsizetype(bereich.width()) * bereich.height() * 4)
        return {};
    QImage bild(bereich.size(), QImage::Format_RGB32);
    const auto* quelle = reinterpret_cast<const quint32*>(xcb_get_image_data(r.get()));
    for (int y = 0; y < bild.height(); ++y) {
        auto* zeile = reinterpret_cast<quint32*>(bild.scanLine(y));
        for (int x = 0; x < bild.width(); ++x)
            zeile[x] = quelle[qsizetype(y) * bild.width() + x] | 0xff000000u;
    }
    return bild;
}

QSize XVerbindung::Fenstergroesse(quint32 fenster)
{
    if (!Offen())
        return {};
    auto r = Halten(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, fenster), nullptr));
    return r ? QSize(r->width, r->height) : QSize();
}

QStringList XVerbindung::Zustand(quint32 fenster)
{
    if (!Offen())
        return {};
    auto r = Halten(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, fenster, Atom(c_, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 32), nullptr));
    if (!r || r->format != 32)
        return {};
    const auto* atome = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    QStringList namen;
    // The length is in bytes: 12 make three atoms. Each name costs a round trip.
    for (int i = 0; i < xcb_get_property_value_length(r.get()) / 4; ++i) {
        auto name = Halten(xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, atome[i]), nullptr));
        if (name)
            namen << QString::fromLatin1(xcb_get_atom_name_name(name.get()),
                                         xcb_get_atom_name_name_length(name.get()));
    }
    return namen;
}

std::pair<QSize, QSize> XVerbindung::Groessengrenzen(quint32 fenster)
{
    if (!Offen())
        return {};
    auto r = Halten(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, fenster, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr));
    // ICCCM: flags, x, y, width, height, min width and height, max width
    // and height, ...; PMinSize and PMaxSize tell which of them hold.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 9 * 4)
        return {};
    const auto* w = static_cast<const quint32*>(xcb_get_property_value(r.get()));
    // Flags 0x30 give both sizes, 0x10 only the minimum, leaving the maximum invalid.
    const QSize kleinste = (w[0] & (1u << 4)) ? QSize(int(w[5]), int(w[6])) : QSize();
    const QSize groesste = (w[0] & (1u << 5)) ? QSize(int(w[7]), int(w[8])) : QSize();
    return {kleinste, groesste};
}

bool XVerbindung::Verfolgen(quint32 fenster)
{
    if (!Offen() || fenster == 0)
        return false;
    // Replaces only this connection's mask on the window; other clients keep theirs.
    const uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    if (Halten(
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, fenster, XCB_CW_EVENT_MASK, &maske))))
        return false;
    // Following a window twice does no harm: the list is only searched, so each change still
    // counts once.
    verfolgt_ << fenster;
    return true;
}

QList<QSize> XVerbindung::NeueGroessen()
{
    if (Offen()) {
        // A round trip: the events of every change made so far are here.
        Halten(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
        while (auto e = Halten(xcb_poll_for_event(c_)))
            Aufnehmen(e.get());
    }
    // Hands over the sizes and empties the list, including those that Ping or Besitzzeit picked up
    // in between.
    return std::exchange(neueGroessen_, {});
}

void XVerbindung::Aufnehmen(const void* ereignis)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(ereignis);
    // Only the server's own: a window manager's synthetic notice repeats
    // what it already did.
    if (e->response_type != XCB_CONFIGURE_NOTIFY)
        return;
    const auto* k = static_cast<const xcb_configure_notify_event_t*>(ereignis);
    // A move is reported this way too, so the same size can appear several times in a row. The
    // root window's own notices also arrive here and drop out unless it is followed.
    if (k->event == k->window && verfolgt_.contains(k->window))
        neueGroessen_ << QSize(k->width, k->height);
}

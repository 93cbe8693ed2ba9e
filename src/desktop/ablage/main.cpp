// SPDX-License-Identifier: GPL-3.0-or-later
// tintaro-ablage WINDOW [DISPLAY] < text: takes CLIPBOARD over from WINDOW on
// DISPLAY (default $DISPLAY) and serves the text until another program takes
// the clipboard. See ablagehalter.h.
#include "ablagehalter.h"
#include "desktop/xcbhilfe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <poll.h>
#include <unistd.h>

namespace {

// Tintaro's texts are short notations; anything near this size is a fault,
// so the keeper needs no incremental (INCR) transfers.
constexpr size_t Hoechstlaenge = 64 * 1024;

const char* const AtomNamen[ATOM_ANZAHL] = {"CLIPBOARD",
                                            "CLIPBOARD_MANAGER",
                                            "SAVE_TARGETS",
                                            "TARGETS",
                                            "MULTIPLE",
                                            "TIMESTAMP",
                                            "ATOM_PAIR",
                                            "UTF8_STRING",
                                            "TEXT",
                                            "text/plain",
                                            "text/plain;charset=utf-8",
                                            "TINTARO_ABLAGE"};

bool EingabeLesen(std::string& text)
{
    char puffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        text.append(puffer, static_cast<size_t>(n));
        if (text.size() > Hoechstlaenge)
            return false;
    }
}

bool AtomeHolen(Halter& h)
{
    return AtomeHolen(h.c, AtomNamen, h.atom, ATOM_ANZAHL);
}

// A window for the selection and a server time to own it with: the time of
// an empty change to one of the window's own properties.
bool FensterUndZeit(Halter& h)
{
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(h.c)).data;
    h.fenster = xcb_generate_id(h.c);
    const uint32_t maske = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(h.c, XCB_COPY_FROM_PARENT, h.fenster, schirm->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &maske);
    xcb_change_property(h.c, XCB_PROP_MODE_APPEND, h.fenster, h.atom[UEBERGABE], XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(h.c);
    while (Antwort<xcb_generic_event_t> e{xcb_wait_for_event(h.c)}) {
        if ((e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            h.zeit = reinterpret_cast<xcb_property_notify_event_t*>(e.get())->time;
            return true;
        }
    }
    return false;
}

// Claims with the time Tintaro took the clipboard at (its answer to
// TIMESTAMP): at the keeper's own, later time the server would refuse
// another program whose click came between the two. Tintaro answers while
// it waits for the keeper; without an answer in time the keeper's own time
// stands.
void BesitzzeitUebernehmen(Halter& h)
{
    xcb_convert_selection(h.c, h.fenster, h.atom[CLIPBOARD], h.atom[TIMESTAMP], h.atom[UEBERGABE], h.zeit);
    xcb_flush(h.c);
    pollfd warten{xcb_get_file_descriptor(h.c), POLLIN, 0};
    for (int runde = 0; runde < 50; ++runde) {
        while (Antwort<xcb_generic_event_t> e{xcb_poll_for_event(h.c)}) {
            if ((e->response_type & 0x7F) != XCB_SELECTION_NOTIFY)
                continue;
            if (reinterpret_cast<xcb_selection_notify_event_t*>(e.get())->property == XCB_NONE)
                return;
            const auto a = Eigenschaft(h.c, h.fenster, h.atom[UEBERGABE], XCB_GET_PROPERTY_TYPE_ANY, 1);
            if (a && a->format == 32 && xcb_get_property_value_length(a.get()) == 4) {
                const auto zeit = *static_cast<const xcb_timestamp_t*>(xcb_get_property_value(a.get()));
                if (zeit != XCB_CURRENT_TIME && zeit < h.zeit)
                    h.zeit = zeit;
            }
            return;
        }
        if (xcb_connection_has_error(h.c) || (::poll(&warten, 1, 10) < 0 && errno != EINTR))
            return;
    }
}

// Qt ignores a SelectionClear whose time is not later than its own claim,
// and would then go on as the owner (and ask a clipboard manager at exit):
// tell Tintaro's window once more, one millisecond later.
void AbgabeMelden(const Halter& h, xcb_window_t bisher)
{
    xcb_selection_clear_event_t ereignis{};
    ereignis.response_type = XCB_SELECTION_CLEAR;
    ereignis.time = h.zeit + 1;
    ereignis.owner = bisher;
    ereignis.selection = h.atom[CLIPBOARD];
    xcb_send_event(h.c, 0, bisher, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ereignis));
}

xcb_window_t Besitzer(const Halter& h, xcb_atom_t auswahl)
{
    Antwort<xcb_get_selection_owner_reply_t> a(
        xcb_get_selection_owner_reply(h.c, xcb_get_selection_owner(h.c, auswahl), nullptr));
    return a ? a->owner : XCB_NONE;
}

// With the server held, nobody can take the clipboard between the check and
// the claim: the keeper never replaces a text that is no longer Tintaro's.
Ergebnis Uebernehmen(const Halter& h, xcb_window_t bisher)
{
    xcb_grab_server(h.c);
    Ergebnis ergebnis = Vergeben;
    if (Besitzer(h, h.atom[CLIPBOARD]) == bisher) {
        xcb_set_selection_owner(h.c, h.fenster, h.atom[CLIPBOARD], h.zeit);
        ergebnis = Besitzer(h, h.atom[CLIPBOARD]) == h.fenster ? Uebernommen : Fehlgeschlagen;
        if (ergebnis == Uebernommen)
            AbgabeMelden(h, bisher);
    }
    xcb_ungrab_server(h.c);
    xcb_flush(h.c);
    return ergebnis;
}

// The standard hand-over to a clipboard manager; its answer, if any, comes
// as a SelectionNotify and changes nothing (see ablagehalter.h).
void VerwalterAnbieten(const Halter& h)
{
    if (Besitzer(h, h.atom[CLIPBOARD_MANAGER]) == XCB_NONE)
        return;
    // No list of targets in the property: the manager saves them all.
    xcb_delete_property(h.c, h.fenster, h.atom[UEBERGABE]);
    xcb_convert_selection(h.c, h.fenster, h.atom[CLIPBOARD_MANAGER], h.atom[SAVE_TARGETS], h.atom[UEBERGABE],
                          h.zeit);
    xcb_flush(h.c);
}

void Bedienen(const Halter& h)
{
    while (Antwort<xcb_generic_event_t> e{xcb_wait_for_event(h.c)}) {
        const int typ = e->response_type & 0x7F;
        if (typ == XCB_SELECTION_REQUEST)
            AnfrageBeantworten(h, *reinterpret_cast<xcb_selection_request_event_t*>(e.get()));
        else if (typ == XCB_SELECTION_CLEAR
                 && reinterpret_cast<xcb_selection_clear_event_t*>(e.get())->selection == h.atom[CLIPBOARD])
            return;
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A reader that went away must not end the keeper; a lost X connection
    // ends it through xcb instead.
    std::signal(SIGPIPE, SIG_IGN);
    Halter h;
    char* ende = nullptr;
    const unsigned long bisher = argc == 2 || argc == 3 ? std::strtoul(argv[1], &ende, 0) : 0;
    if (bisher == 0 || *ende != '\0' || !EingabeLesen(h.utf8))
        return Fehlgeschlagen;
    ::close(STDIN_FILENO);
    h.latin1 = NachLatin1(h.utf8);
    // The display Tintaro uses, which its command line (-display) may have
    // chosen over $DISPLAY.
    h.c = xcb_connect(argc == 3 && *argv[2] ? argv[2] : nullptr, nullptr);
    // Closed on every way out, so that the leak check of a sanitizer build
    // cannot turn an exit status into its own.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> verbindung(h.c, xcb_disconnect);
    if (xcb_connection_has_error(h.c)
        || h.utf8.size() + 32 > static_cast<size_t>(xcb_get_maximum_request_length(h.c)) * 4 || !AtomeHolen(h)
        || !FensterUndZeit(h))
        return Fehlgeschlagen;
    BesitzzeitUebernehmen(h);
    const Ergebnis ergebnis = Uebernehmen(h, static_cast<xcb_window_t>(bisher));
    if (ergebnis != Uebernommen)
        return ergebnis;

    // Tintaro may end now: one byte on the status pipe, which then closes.
    const char uebernommen = '1';
    if (::write(STDOUT_FILENO, &uebernommen, 1) != 1)
        return Fehlgeschlagen;
    ::close(STDOUT_FILENO);
    VerwalterAnbieten(h);
    Bedienen(h);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A rival for the clipboard, for the end-to-end tests. It grabs the X server
// at once and says "gegriffen"; on a line from stdin it takes CLIPBOARD at
// the server's current time (after argv[2] milliseconds, if given), lets the
// server go and says "gesetzt"; then it serves its text (argv[1]) until
// another program takes the clipboard.
// A program whose claim was queued behind the grab, with the time of an
// earlier event, is thereby refused by the server.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

void Antworten(xcb_connection_t* c, const xcb_selection_request_event_t* anfrage, const std::string& text,
               xcb_atom_t targets, xcb_atom_t utf8)
{
    xcb_selection_notify_event_t antwort{};
    antwort.response_type = XCB_SELECTION_NOTIFY;
    antwort.time = anfrage->time;
    antwort.requestor = anfrage->requestor;
    antwort.selection = anfrage->selection;
    antwort.target = anfrage->target;
    antwort.property = anfrage->property != XCB_NONE ? anfrage->property : anfrage->target;
    if (anfrage->target == targets) {
        const xcb_atom_t ziele[] = {targets, utf8, XCB_ATOM_STRING};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, anfrage->requestor, antwort.property, XCB_ATOM_ATOM, 32, 3,
                            ziele);
    } else if (anfrage->target == utf8 || anfrage->target == XCB_ATOM_STRING) {
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, anfrage->requestor, antwort.property, anfrage->target, 8,
                            static_cast<uint32_t>(text.size()), text.data());
    } else {
        antwort.property = XCB_NONE;
    }
    xcb_send_event(c, 0, anfrage->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&antwort));
    xcb_flush(c);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string text = argc > 1 ? argv[1] : "";
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* bildschirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t fenster = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, fenster, bildschirm->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD");
    const xcb_atom_t targets = Atom(c, "TARGETS");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");

    xcb_grab_server(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::puts("gegriffen");
    std::fflush(stdout);

    char zeile[16];
    if (!std::fgets(zeile, sizeof zeile, stdin))
        return 1;
    if (argc > 2)
        ::usleep(static_cast<useconds_t>(std::atoi(argv[2])) * 1000);
    xcb_set_selection_owner(c, fenster, clipboard, XCB_CURRENT_TIME);
    xcb_ungrab_server(c);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::puts("gesetzt");
    std::fflush(stdout);

    while (xcb_generic_event_t* ereignis = xcb_wait_for_event(c)) {
        const int typ = ereignis->response_type & 0x7f;
        if (typ == XCB_SELECTION_REQUEST)
            Antworten(c, reinterpret_cast<xcb_selection_request_event_t*>(ereignis), text, targets, utf8);
        std::free(ereignis);
        if (typ == XCB_SELECTION_CLEAR)
            break;
    }
    xcb_disconnect(c);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in clipboard manager for the end-to-end tests: it owns
// CLIPBOARD_MANAGER, says "bereit", and when a program asks it to save the
// clipboard (SAVE_TARGETS) it says "gefragt" and then, by its mode:
//   schweigt   never answers;
//   stirbt     ends at once, without an answer;
//   spaet MS   answers "saved" after MS milliseconds, having saved nothing;
//   luegt      answers "saved" at once, having saved nothing (as weston's
//              XWayland bridge does for X readers).
#include <xcb/xcb.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

void Sagen(const char* was)
{
    std::puts(was);
    std::fflush(stdout);
}

void Antworten(xcb_connection_t* c, const xcb_selection_request_event_t& anfrage)
{
    xcb_selection_notify_event_t antwort{};
    antwort.response_type = XCB_SELECTION_NOTIFY;
    antwort.time = anfrage.time;
    antwort.requestor = anfrage.requestor;
    antwort.selection = anfrage.selection;
    antwort.target = anfrage.target;
    antwort.property = anfrage.property;
    xcb_send_event(c, 0, anfrage.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&antwort));
    xcb_flush(c);
}

struct Faellig {
    Uhr::time_point wann;
    xcb_selection_request_event_t anfrage;
};

// Handles one event; false when the manager is to end.
bool Behandeln(xcb_connection_t* c, const xcb_generic_event_t* e, const std::string& modus, int ms,
               xcb_atom_t speichern, std::vector<Faellig>& faellig)
{
    const int typ = e->response_type & 0x7F;
    if (typ == XCB_SELECTION_CLEAR)
        return false;
    if (typ != XCB_SELECTION_REQUEST)
        return true;
    const auto& anfrage = *reinterpret_cast<const xcb_selection_request_event_t*>(e);
    if (anfrage.target != speichern) {
        xcb_selection_request_event_t abgelehnt = anfrage;
        abgelehnt.property = XCB_NONE;
        Antworten(c, abgelehnt);
        return true;
    }
    Sagen("gefragt");
    if (modus == "stirbt")
        std::exit(0);
    if (modus == "luegt")
        Antworten(c, anfrage);
    else if (modus == "spaet")
        faellig.push_back({Uhr::now() + std::chrono::milliseconds(ms), anfrage});
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string modus = argc > 1 ? argv[1] : "schweigt";
    const int ms = argc > 2 ? std::atoi(argv[2]) : 0;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_screen_t* schirm = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t fenster = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, fenster, schirm->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t speichern = Atom(c, "SAVE_TARGETS");
    xcb_set_selection_owner(c, fenster, Atom(c, "CLIPBOARD_MANAGER"), XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    Sagen("bereit");

    std::vector<Faellig> faellig;
    for (;;) {
        while (!faellig.empty() && faellig.front().wann <= Uhr::now()) {
            Antworten(c, faellig.front().anfrage);
            Sagen("geantwortet");
            faellig.erase(faellig.begin());
        }
        while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
            const bool weiter = Behandeln(c, e, modus, ms, speichern, faellig);
            std::free(e);
            if (!weiter)
                return 0;
        }
        if (xcb_connection_has_error(c))
            return 1;
        pollfd warten{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&warten, 1, faellig.empty() ? -1 : 20);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for talking to the X server through xcb, shared by the
// program's desktop code and the clipboard keeper (which has no Qt): replies
// that free themselves, and atoms interned in one round trip.
#pragma once

#include <xcb/xcb.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

struct XcbFreigeben {
    void operator()(void* p) const { std::free(p); }
};
// An xcb reply or event, freed with free() as xcb asks.
template <class T> using Antwort = std::unique_ptr<T, XcbFreigeben>;

// Interns `anzahl` atoms: all requests first, then all replies. An atom that
// could not be had is XCB_NONE; the result is false then.
inline bool AtomeHolen(xcb_connection_t* c, const char* const* namen, xcb_atom_t* atome, std::size_t anzahl)
{
    constexpr std::size_t Hoechstzahl = 32;
    if (anzahl > Hoechstzahl)
        return false;
    xcb_intern_atom_cookie_t anfragen[Hoechstzahl];
    for (std::size_t i = 0; i < anzahl; ++i)
        anfragen[i] = xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(namen[i])), namen[i]);
    bool alle = true;
    for (std::size_t i = 0; i < anzahl; ++i) {
        Antwort<xcb_intern_atom_reply_t> a(xcb_intern_atom_reply(c, anfragen[i], nullptr));
        atome[i] = a ? a->atom : XCB_NONE;
        alle = alle && a;
    }
    return alle;
}

inline xcb_atom_t AtomHolen(xcb_connection_t* c, const char* name)
{
    xcb_atom_t atom = XCB_NONE;
    AtomeHolen(c, &name, &atom, 1);
    return atom;
}

// Asks the window manager something about a window: a client message of
// 32-bit words to the root window, as EWMH has it (not flushed).
inline void FensterverwalterBitten(xcb_connection_t* c, xcb_window_t wurzel, xcb_window_t fenster, xcb_atom_t art,
                                   std::initializer_list<uint32_t> daten = {})
{
    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = fenster;
    nachricht.type = art;
    std::size_t i = 0;
    for (uint32_t wort : daten)
        if (i < 5)
            nachricht.data.data32[i++] = wort;
    xcb_send_event(c, 0, wurzel, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&nachricht));
}

inline Antwort<xcb_get_property_reply_t> Eigenschaft(xcb_connection_t* c, xcb_window_t fenster, xcb_atom_t atom,
                                                     xcb_atom_t typ, uint32_t laenge)
{
    return Antwort<xcb_get_property_reply_t>(
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, atom, typ, 0, laenge), nullptr));
}

// SPDX-License-Identifier: GPL-3.0-or-later
// tintaro-ablage keeps the text Tintaro copied on the X clipboard after
// Tintaro has ended: a small process of its own, on plain xcb, with one
// thread and no toolkit, so that there is little in it to go wrong.
//
// Tintaro starts it without a shell, with the text on standard input, the
// window that owns CLIPBOARD now and the display Tintaro uses as its
// arguments. The keeper claims the clipboard with the time Tintaro took it
// at, asked of that window, and only while that window still owns it
// (under a server grab); it says so with one
// byte on standard output (otherwise it ends with an Ergebnis as its exit
// status), and then serves the text until another program takes the
// clipboard or the display goes away. A
// running clipboard manager is offered the text the standard way
// (SAVE_TARGETS); the keeper serves on whatever it answers, since an answer
// does not prove the text is kept (weston's XWayland bridge answers and
// then serves empty data).
#pragma once

#include <xcb/xcb.h>

#include <string>

// Exit status of a keeper that did not take the clipboard over.
enum Ergebnis : int {
    Uebernommen = 0,    // (reported by the byte instead) the keeper serves the text
    Fehlgeschlagen = 1, // no display, unreadable or oversized text
    Vergeben = 2,       // the clipboard had already changed hands
};

enum AtomNr {
    CLIPBOARD,
    CLIPBOARD_MANAGER,
    SAVE_TARGETS,
    TARGETS,
    MULTIPLE,
    TIMESTAMP,
    ATOM_PAIR,
    UTF8_STRING,
    TEXT,
    TEXT_PLAIN,
    TEXT_PLAIN_UTF8,
    UEBERGABE,
    ATOM_ANZAHL
};

struct Halter {
    xcb_connection_t* c = nullptr;
    xcb_window_t fenster = XCB_NONE;
    xcb_timestamp_t zeit = XCB_CURRENT_TIME; // when the keeper took the clipboard
    xcb_atom_t atom[ATOM_ANZAHL]{};
    std::string utf8;
    std::string latin1; // the same text for STRING, as ICCCM asks
};

// The text in ISO 8859-1; characters beyond it (and broken UTF-8) become '?'.
std::string NachLatin1(const std::string& utf8);

// Answers one SelectionRequest for CLIPBOARD, MULTIPLE included.
void AnfrageBeantworten(const Halter& h, const xcb_selection_request_event_t& anfrage);

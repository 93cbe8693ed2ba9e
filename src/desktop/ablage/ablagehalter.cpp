// SPDX-License-Identifier: GPL-3.0-or-later
#include "ablagehalter.h"

#include <cstdlib>
#include <vector>

namespace {

// Length of the UTF-8 sequence a lead byte starts, 0 for a stray byte.
int Folgelaenge(unsigned char b)
{
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 0;
}

void Setzen(const Halter& h, xcb_window_t an, xcb_atom_t eigenschaft, xcb_atom_t typ, int format, uint32_t anzahl,
            const void* daten)
{
    xcb_change_property(h.c, XCB_PROP_MODE_REPLACE, an, eigenschaft, typ, static_cast<uint8_t>(format), anzahl,
                        daten);
}

void TextSetzen(const Halter& h, xcb_window_t an, xcb_atom_t eigenschaft, xcb_atom_t typ, const std::string& text)
{
    Setzen(h, an, eigenschaft, typ, 8, static_cast<uint32_t>(text.size()), text.data());
}

// Writes one target into the requestor's property; XCB_NONE when the target
// is not one the keeper offers.
xcb_atom_t Umwandeln(const Halter& h, xcb_window_t an, xcb_atom_t ziel, xcb_atom_t eigenschaft)
{
    const xcb_atom_t* a = h.atom;
    if (ziel == a[TARGETS]) {
        const xcb_atom_t ziele[] = {a[TARGETS],         a[MULTIPLE],   a[TIMESTAMP],    a[UTF8_STRING],
                                    a[TEXT_PLAIN_UTF8], a[TEXT_PLAIN], XCB_ATOM_STRING, a[TEXT]};
        Setzen(h, an, eigenschaft, XCB_ATOM_ATOM, 32, sizeof ziele / sizeof ziele[0], ziele);
    } else if (ziel == a[TIMESTAMP]) {
        Setzen(h, an, eigenschaft, XCB_ATOM_INTEGER, 32, 1, &h.zeit);
    } else if (ziel == a[UTF8_STRING] || ziel == a[TEXT_PLAIN_UTF8]) {
        TextSetzen(h, an, eigenschaft, ziel, h.utf8);
    } else if (ziel == a[TEXT_PLAIN]) {
        // Without a charset the desktop's locale applies, UTF-8 everywhere
        // today; the notations are ASCII anyway.
        TextSetzen(h, an, eigenschaft, ziel, h.utf8);
    } else if (ziel == XCB_ATOM_STRING) {
        TextSetzen(h, an, eigenschaft, XCB_ATOM_STRING, h.latin1);
    } else if (ziel == a[TEXT]) {
        // TEXT lets the owner choose: STRING when nothing is lost by it.
        if (NachLatin1(h.utf8) == h.utf8)
            TextSetzen(h, an, eigenschaft, XCB_ATOM_STRING, h.latin1);
        else
            TextSetzen(h, an, eigenschaft, a[UTF8_STRING], h.utf8);
    } else {
        return XCB_NONE;
    }
    return eigenschaft;
}

struct Paar {
    xcb_atom_t ziel;
    xcb_atom_t eigenschaft;
};

// MULTIPLE: the requestor's property lists target/property pairs; a pair the
// keeper cannot convert gets None as its property (ICCCM 2.6.2).
xcb_atom_t MehrfachUmwandeln(const Halter& h, xcb_window_t an, xcb_atom_t eigenschaft)
{
    xcb_get_property_reply_t* antwort = xcb_get_property_reply(
        h.c, xcb_get_property(h.c, 0, an, eigenschaft, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (!antwort || antwort->format != 32) {
        std::free(antwort);
        return XCB_NONE;
    }
    const auto* roh = static_cast<const xcb_atom_t*>(xcb_get_property_value(antwort));
    const size_t anzahl = static_cast<size_t>(xcb_get_property_value_length(antwort)) / sizeof(Paar);
    std::vector<Paar> paare(anzahl);
    for (size_t i = 0; i < anzahl; ++i)
        paare[i] = {roh[2 * i], roh[2 * i + 1]};
    const xcb_atom_t typ = antwort->type;
    std::free(antwort);

    bool geaendert = false;
    for (Paar& p : paare) {
        if (p.ziel == h.atom[MULTIPLE] || p.eigenschaft == XCB_NONE
            || Umwandeln(h, an, p.ziel, p.eigenschaft) == XCB_NONE) {
            p.eigenschaft = XCB_NONE;
            geaendert = true;
        }
    }
    if (geaendert)
        Setzen(h, an, eigenschaft, typ, 32, static_cast<uint32_t>(2 * paare.size()), paare.data());
    return eigenschaft;
}

} // namespace

std::string NachLatin1(const std::string& utf8)
{
    std::string aus;
    for (size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int laenge = Folgelaenge(b);
        bool gut = laenge > 0 && i + static_cast<size_t>(laenge) <= utf8.size();
        uint32_t zeichen = laenge == 1 ? b : b & (0x7F >> laenge);
        for (int k = 1; gut && k < laenge; ++k) {
            const auto f = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            gut = (f & 0xC0) == 0x80;
            zeichen = (zeichen << 6) | (f & 0x3F);
        }
        if (!gut) {
            aus += '?';
            ++i;
            continue;
        }
        aus += zeichen <= 0xFF ? static_cast<char>(zeichen) : '?';
        i += static_cast<size_t>(laenge);
    }
    return aus;
}

void AnfrageBeantworten(const Halter& h, const xcb_selection_request_event_t& anfrage)
{
    xcb_selection_notify_event_t antwort{};
    antwort.response_type = XCB_SELECTION_NOTIFY;
    antwort.time = anfrage.time;
    antwort.requestor = anfrage.requestor;
    antwort.selection = anfrage.selection;
    antwort.target = anfrage.target;
    antwort.property = XCB_NONE;
    // Refuse requests for another selection or from before the keeper owned
    // the clipboard (ICCCM 2.2).
    const bool gueltig =
        anfrage.selection == h.atom[CLIPBOARD] && (anfrage.time == XCB_CURRENT_TIME || anfrage.time >= h.zeit);
    if (gueltig && anfrage.target == h.atom[MULTIPLE]) {
        if (anfrage.property != XCB_NONE)
            antwort.property = MehrfachUmwandeln(h, anfrage.requestor, anfrage.property);
    } else if (gueltig) {
        // An obsolete client names no property: the target stands for it.
        const xcb_atom_t eigenschaft = anfrage.property != XCB_NONE ? anfrage.property : anfrage.target;
        antwort.property = Umwandeln(h, anfrage.requestor, anfrage.target, eigenschaft);
    }
    xcb_send_event(h.c, 0, anfrage.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&antwort));
    xcb_flush(h.c);
}

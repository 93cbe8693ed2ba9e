// SPDX-License-Identifier: GPL-3.0-or-later
// The X11 backend's pixel conversion, exposed for tests and benchmarks.
#pragma once

#include "picker/bildschirm.h"

#include <cstdint>
#include <memory>

typedef struct xcb_connection_t xcb_connection_t;

// How the root window's pixels are laid out in a GetImage reply.
struct X11Pixelformat {
    int bitsProPixel = 32;
    int zeilenAusrichtung = 32; // scanline pad in bits
    bool hoeheresByteZuerst = false;
    std::uint32_t rotMaske = 0xFF0000;
    std::uint32_t gruenMaske = 0x00FF00;
    std::uint32_t blauMaske = 0x0000FF;
};

// Z-pixmap data of a breite x hoehe area to an RGB32 image; a null image when
// the data are too short or the format is not one we can read.
QImage X11BildUmwandeln(const std::uint8_t* daten, std::size_t laenge, int breite, int hoehe,
                        const X11Pixelformat& format);

// A backend over a connection of its own (benchmarks, tools); null when the
// display cannot be opened.
std::unique_ptr<Bildschirm> X11BildschirmVerbinden(const char* anzeige);

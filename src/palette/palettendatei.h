// SPDX-License-Identifier: GPL-3.0-or-later
// The palette file: the 48 palette colours as keys "CFarbe1" .. "CFarbe48"
// of the section "CFarben" in an INI file (which one: palettenort.h).
// Loading never fails; saving replaces the file atomically or leaves it as it
// was and raises the write error. Needs QtCore only, so the fuzzer can build
// it.
#pragma once

#include "colour/farbe.h"
#include "palette/palettenort.h"

#include <QByteArray>
#include <QString>

#include <array>

class IniText;

using Palette = std::array<TColor, 48>;

// No more than this is read: a larger file loads only what lies within it
// and is never saved over.
constexpr qint64 PalettenDateiGrenze = 1024 * 1024;

// A value that ZahlLesen refuses, and a missing key or section, read as 0.
Palette PalettenLesen(const IniText& text);
void PalettenSchreiben(IniText& text, const Palette& farben);

// The running program's files: the default its main hands the window.
PalettenOrte PalettenDateiOrte();
// One file, read and written (a test's own).
PalettenOrte EinePalettenDatei(const QString& pfad);

// Never fails: whatever cannot be read loads as 0.
Palette PalettenDateiLaden(const QString& pfad);

// Writes the new content to a temporary file beside the target (a symbolic
// link is followed to its target), syncs it and renames it over the old
// file, keeping its permissions. Refuses a write-protected file or
// directory, a file that is not a regular file, one larger than
// PalettenDateiGrenze and one that cannot be read, before anything is
// written. Throws Fehler("In <pfad> kann nicht geschrieben werden"); the old
// file then stays as it was.
void PalettenDateiSpeichern(const QString& pfad, const Palette& farben);

// Saves to orte.schreiben, first making the user's folder (mode 0700) where
// orte.ordnerAnlegen says so. While that file does not exist yet, the save
// starts from what loading read of orte.lesen (a preset), so the preset's
// other content and its encoding carry over into the new file; the preset
// itself is never written.
void PalettenDateiSpeichern(const PalettenOrte& orte, const Palette& farben);

// SPDX-License-Identifier: GPL-3.0-or-later
// The notations the window shows the current colour in, one row each, in
// the order of the notation list. The list's entries, the fields, their
// places, the refresh, the copy, the Tab order and the names a screen reader
// hears all come from this table: a new notation is a new row.
#pragma once

#include "colour/farbe.h"

#include <array>
#include <cstddef>

// What a notation is written from: the three number fields' texts as they
// stand, and the preview's colour.
struct NotationsEingabe {
    QString rot;
    QString gruen;
    QString blau;
    TColor vorschau;
};

// When the refresh writes a notation.
enum class NotationsZeitpunkt {
    // Before the preview takes the new colour: the row reads the number
    // fields only (the preview still holds the previous refresh's colour).
    VorDerVorschau,
    // After the preview, the brightness preview and the colour list hold it.
    NachDerVorschau,
};

struct Notation {
    const char* feld;         // the field's object name
    const char* eintrag;      // its entry in the notation list
    const char* beschriftung; // the caption left of the field
    int beschriftungsBreite;  // in pixels
    NotationsZeitpunkt zeitpunkt;
    // Throws EConvertError where a number field does not read.
    QString (*schreiben)(const NotationsEingabe& eingabe);
    // An editable notation's reader: text and current colour to a colour.
    // Null for a read-only field.
    TColor (*lesen)(const QString& text, TColor aktuelleFarbe);
    // The characters typing may add to an editable field.
    bool (*zeichenErlaubt)(QChar zeichen);
    // An editable field's complete length: typing stops there, and a
    // complete text is selected, so that typing on replaces it.
    int laenge;

    bool NurLesen() const { return lesen == nullptr; }
};

constexpr std::size_t NotationenAnzahl = 3;
extern const std::array<Notation, NotationenAnzahl> Notationen;

// A row's place in the table (and the list).
inline std::size_t NotationsNummer(const Notation& art)
{
    return static_cast<std::size_t>(&art - Notationen.data());
}

// The row shown and copied for a list index. With no entry chosen (-1,
// which only a program sets) the last row stands in, as it always has;
// any other index is not the list's and throws std::out_of_range.
const Notation& NotationAn(int index);

// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/notationen.h"

#include <stdexcept>
#include <string>

namespace {

QString HTMLSchreiben(const NotationsEingabe& e)
{
    // One statement each: a failure reports red's text before green's and
    // blue's, whatever order the compiler evaluates arguments in.
    const std::int32_t rot = ZahlLesen(e.rot);
    const std::int32_t gruen = ZahlLesen(e.gruen);
    const std::int32_t blau = ZahlLesen(e.blau);
    return HTMLWertBilden(rot, gruen, blau);
}

bool ImHTMLFeldErlaubt(QChar zeichen)
{
    const char16_t z = zeichen.unicode();
    return z == 8 || z == u'#' || (z >= u'0' && z <= u'9') || (z >= u'A' && z <= u'F') || (z >= u'a' && z <= u'f');
}

QString RGBSchreiben(const NotationsEingabe& e)
{
    // The texts as they stand, "007" and "300" included.
    return RGBWertBilden(e.rot, e.gruen, e.blau);
}

QString TColorSchreiben(const NotationsEingabe& e)
{
    return TColorWertBilden(e.vorschau);
}

constexpr std::array<Notation, NotationenAnzahl> Zeilen = {{
    {"AnzeigeHTMLVoll", "HTML-Farbwerte", "HTML ", 33, NotationsZeitpunkt::VorDerVorschau, HTMLSchreiben,
     HTMLWertumwandlung, ImHTMLFeldErlaubt, 7},
    {"AnzeigeRGBVoll", "RGB-Farbwerte", "RGB ", 26, NotationsZeitpunkt::VorDerVorschau, RGBSchreiben, nullptr,
     nullptr, 0},
    {"AnzeigeTColor", "TColor-Farbwerte", "TColor ", 34, NotationsZeitpunkt::NachDerVorschau, TColorSchreiben,
     nullptr, nullptr, 0},
}};
// A count above the rows would leave empty rows at the end.
static_assert(Zeilen.back().schreiben != nullptr, "NotationenAnzahl counts more rows than there are");

} // namespace

const std::array<Notation, NotationenAnzahl> Notationen = Zeilen;

const Notation& NotationAn(int index)
{
    if (index == -1)
        return Notationen.back();
    if (index < 0 || static_cast<std::size_t>(index) >= Notationen.size())
        throw std::out_of_range("no notation at list index " + std::to_string(index));
    return Notationen[static_cast<std::size_t>(index)];
}

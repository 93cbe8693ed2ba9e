// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <iterator>
#include <utility>

namespace {

constexpr TColor Rgb(int r, int g, int b)
{
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

// The classic grey desktop scheme, by system colour index.
constexpr TColor KlassischeTabelle[31] = {
    Rgb(192, 192, 192), // 0 scroll bar
    Rgb(0, 128, 128),   // 1 background
    Rgb(0, 0, 128),     // 2 active caption
    Rgb(128, 128, 128), // 3 inactive caption
    Rgb(192, 192, 192), // 4 menu
    Rgb(255, 255, 255), // 5 window
    Rgb(0, 0, 0),       // 6 window frame
    Rgb(0, 0, 0),       // 7 menu text
    Rgb(0, 0, 0),       // 8 window text
    Rgb(255, 255, 255), // 9 caption text
    Rgb(192, 192, 192), // 10 active border
    Rgb(192, 192, 192), // 11 inactive border
    Rgb(128, 128, 128), // 12 application workspace
    Rgb(0, 0, 128),     // 13 highlight
    Rgb(255, 255, 255), // 14 highlight text
    Rgb(192, 192, 192), // 15 button face
    Rgb(128, 128, 128), // 16 button shadow
    Rgb(128, 128, 128), // 17 grey text
    Rgb(0, 0, 0),       // 18 button text
    Rgb(192, 192, 192), // 19 inactive caption text
    Rgb(255, 255, 255), // 20 button highlight
    Rgb(0, 0, 0),       // 21 3D dark shadow
    Rgb(223, 223, 223), // 22 3D light
    Rgb(0, 0, 0),       // 23 info text
    Rgb(255, 255, 225), // 24 info background
    Rgb(0, 0, 0),       // 25 not defined
    Rgb(0, 0, 128),     // 26 hot light
    Rgb(16, 132, 208),  // 27 gradient active caption
    Rgb(181, 181, 181), // 28 gradient inactive caption
    Rgb(0, 0, 128),     // 29 menu highlight
    Rgb(192, 192, 192), // 30 menu bar
};

} // namespace

TColor KlassischeSystemfarbe(int index)
{
    if (index >= 0 && index < static_cast<int>(std::size(KlassischeTabelle)))
        return KlassischeTabelle[index];
    return clBlack;
}

TColor SystemfarbeAufloesen(TColor farbe, const SystemfarbenQuelle& quelle)
{
    if (farbe >= 0)
        return farbe;
    const int index = static_cast<int>(static_cast<std::uint32_t>(farbe) & 0xFF);
    const TColor rgb = quelle ? quelle(index) : KlassischeSystemfarbe(index);
    // Callers split the result into bytes and may resolve again; a provider
    // that answers with a system colour or flag bits must not leak them.
    return rgb & 0x00FFFFFF;
}

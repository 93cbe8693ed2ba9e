// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <cstdint>

TColor HelligkeitAendern(TColor farbe, std::int32_t schritt)
{
    const TColor rgb = SystemfarbeAufloesen(farbe);

    // Cap before negating: negating the most negative step would overflow.
    int ziel = 0;
    int betrag = 0;
    if (schritt > 0) {
        ziel = 255;
        betrag = schritt > 100 ? 100 : schritt;
    } else {
        betrag = schritt < -100 ? 100 : -schritt;
    }

    // Each new byte stays between its old value and the target, so adding the
    // shifted changes never carries into a neighbour; bits 24-31 are kept.
    std::uint32_t ergebnis = static_cast<std::uint32_t>(rgb);
    for (const int verschiebung : {16, 8, 0}) {
        const int c = static_cast<int>((static_cast<std::uint32_t>(rgb) >> verschiebung) & 0xFF);
        const int d = betrag * (ziel - c) / 100;
        ergebnis += static_cast<std::uint32_t>(d) << verschiebung;
    }
    return static_cast<TColor>(ergebnis);
}

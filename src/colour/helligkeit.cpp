// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <cmath>
#include <cstdint>

TColor HelligkeitAendern(TColor farbe, std::int32_t schritt, const SystemfarbenQuelle& quelle)
{
    const TColor rgb = SystemfarbeAufloesen(farbe, quelle);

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

double Leuchtdichte(int rot, int gruen, int blau)
{
    const auto kanal = [](int wert) {
        const double c = wert / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(rot) + 0.7152 * kanal(gruen) + 0.0722 * kanal(blau);
}

TColor Gegenfarbe(int rot, int gruen, int blau)
{
    // Black's contrast (l + 0.05) / 0.05 and white's 1.05 / (l + 0.05) are
    // equal where (l + 0.05)^2 = 0.0525.
    const double l = Leuchtdichte(rot, gruen, blau) + 0.05;
    return l * l > 0.0525 ? clBlack : clWhite;
}

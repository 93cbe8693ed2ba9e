// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <algorithm>

// Measures how strongly two colours contrast and, with that measure, shifts an edge colour in
// small steps until it stands out from the button face. System colours are resolved through quelle
// first, because the split into bytes needs plain RGB.
double Leuchtdichte(TColor farbe, const SystemfarbenQuelle& quelle)
{
    const TColor rgb = SystemfarbeAufloesen(farbe, quelle);
    return Leuchtdichte(RotAnteil(rgb), GruenAnteil(rgb), BlauAnteil(rgb));
}

double Kontrastverhaeltnis(TColor a, TColor b, const SystemfarbenQuelle& quelle)
{
    const double la = Leuchtdichte(a, quelle);
    const double lb = Leuchtdichte(b, quelle);
    // Symmetric in a and b; black against white gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor KantenFarbe(TColor kante, const SystemfarbenQuelle& quelle, double mindestens)
{
    const TColor k = SystemfarbeAufloesen(kante, quelle);
    const TColor flaeche = SystemfarbeAufloesen(clBtnFace, quelle);
    const double grund = Leuchtdichte(flaeche);
    // Only a face darker than the window text gets its edge adjusted.
    if (grund >= Leuchtdichte(clWindowText, quelle) || Kontrastverhaeltnis(k, flaeche) >= mindestens)
        return FarbeBilden(RotAnteil(k), GruenAnteil(k), BlauAnteil(k));
    // Black must be able to reach mindestens: for 3, the face needs a luminance of at least 0.1.
    const bool dunkler = Leuchtdichte(k) < grund && Kontrastverhaeltnis(clBlack, flaeche) >= mindestens;
    const TColor ziel = dunkler ? clBlack : clWhite;
    // The edge's own colour mixed towards black or white, so its tint stays.
    constexpr int schritte = 64;
    for (int i = 1; i < schritte; ++i) {
        const auto mischen = [&](int a, int b) { return a + (b - a) * i / schritte; };
        const TColor farbe =
            FarbeBilden(mischen(RotAnteil(k), RotAnteil(ziel)), mischen(GruenAnteil(k), GruenAnteil(ziel)),
                        mischen(BlauAnteil(k), BlauAnteil(ziel)));
        if (Kontrastverhaeltnis(farbe, flaeche) >= mindestens)
            return farbe;
    }
    // Step 64 would be the target itself; white is returned even if it misses mindestens.
    return ziel;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Positions and sizes of the window's elements, as {name, left, top, width,
// height} in pixels of the client area.
#include "app/tform1.h"

#include "palette/raster.h"
#include "steuerelemente/tshape.h"

namespace {

struct LayoutZeile {
    const char* name;
    int l, t, w, h;
};

constexpr LayoutZeile Layout[] = {
    // Frames
    {"Bevel1", 0, 0, 162, 62},
    {"Bevel6", 162, 0, 67, 62},
    {"Bevel16", 229, 0, 101, 172},
    {"Bevel3", 0, 62, 229, 110},
    {"Bevel5", 0, 172, 229, 62},
    {"Bevel14", 229, 172, 101, 62},
    {"Bevel2", 0, 234, 229, 64},
    {"Bevel13", 229, 234, 101, 64},
    {"Bevel12", 171, 8, 51, 46},
    {"Bevel4", 237, 8, 85, 156},
    {"Bevel7", 8, 70, 26, 20},
    {"Bevel8", 8, 94, 26, 20},
    {"Bevel9", 8, 118, 26, 20},
    {"Bevel10", 8, 142, 26, 20},
    {"Bevel11", 167, 142, 26, 20},
    {"Bevel15", 196, 142, 26, 20},
    // Elements without focus
    {"AnzeigeFarbe", 8, 8, 146, 46},
    {"AnzeigeHell", 197, 143, 24, 18},
    {"Image1", 239, 10, 81, 151},
    {"Label1", 6, 184, 38, 13},
    {"FeldRot", 8, 70, 26, 20},
    {"FeldGruen", 8, 94, 26, 20},
    {"FeldBlau", 8, 118, 26, 20},
    {"Shape1", 8, 142, 26, 20},
    {"Shape2", 168, 143, 24, 18},
    // Controls, in their creation order
    {"ScrollBarRot", 38, 71, 155, 19},
    {"ScrollBarGruen", 38, 95, 155, 19},
    {"ScrollBarBlau", 38, 119, 155, 19},
    {"AnzeigeRGBRot", 196, 70, 26, 21},
    {"AnzeigeRGBGruen", 196, 94, 26, 21},
    {"AnzeigeRGBBlau", 196, 118, 26, 21},
    {"ScrollBarHell", 38, 143, 126, 19},
    {"ComboBox1", 48, 180, 113, 21},
    // (the notation fields: Notationsplatz)
    {"Zwischenablage", 164, 205, 25, 21},
    {"ZwischenablageEnde", 191, 205, 25, 21},
    {"OeffnenWindowsDialog", 237, 180, 84, 21},
    {"ColorBox1", 237, 205, 85, 22},
    {"PalAuswahl", 236, 244, 85, 21},
    {"Button1", 236, 269, 85, 21},
    {"Farbpaletten", 7, 236, 215, 61},
    {"JvZoom1", 172, 9, 49, 44},
};

// Every notation's field, one shown at a time.
constexpr QRect Notationsplatz(48, 205, 113, 21);

} // namespace

void TForm1::Platzieren()
{
    for (const auto& zeile : Layout) {
        auto* element = findChild<QWidget*>(QString::fromLatin1(zeile.name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(element);
        element->setGeometry(zeile.l, zeile.t + oben_, zeile.w, zeile.h);
    }
    for (TLabeledEdit* feld : Notationsfelder) {
        feld->setGeometry(Notationsplatz.translated(0, oben_));
        // Hidden fields get no move event before they are shown.
        feld->BeschriftungPlatzieren();
    }
    for (int nummer = 1; nummer <= PalettenFarbenAnzahl; ++nummer)
        CFarbe[nummer - 1]->setGeometry(PalettenPlatzVon(nummer).rechteck);
}

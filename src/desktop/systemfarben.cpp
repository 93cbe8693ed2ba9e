// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/systemfarben.h"

#include "desktop/kontrast.h"

#include <QApplication>
#include <QPalette>

namespace {

struct Zuordnung {
    int index;
    QPalette::ColorGroup gruppe;
    QPalette::ColorRole rolle;
};

constexpr Zuordnung Zuordnungen[] = {
    {0, QPalette::Active, QPalette::Button},          // scroll bar
    {2, QPalette::Active, QPalette::Highlight},       // active caption
    {4, QPalette::Active, QPalette::Window},          // menu
    {5, QPalette::Active, QPalette::Base},            // window
    {6, QPalette::Active, QPalette::WindowText},      // window frame
    {7, QPalette::Active, QPalette::WindowText},      // menu text
    {8, QPalette::Active, QPalette::Text},            // window text
    {9, QPalette::Active, QPalette::HighlightedText}, // caption text
    {12, QPalette::Active, QPalette::Dark},           // application workspace
    {13, QPalette::Active, QPalette::Highlight},
    {14, QPalette::Active, QPalette::HighlightedText},
    {15, QPalette::Active, QPalette::Button}, // button face
    {16, QPalette::Active, QPalette::Dark},   // button shadow
    {17, QPalette::Disabled, QPalette::Text}, // grey text
    {18, QPalette::Active, QPalette::ButtonText},
    {20, QPalette::Active, QPalette::Light},    // button highlight
    {21, QPalette::Active, QPalette::Shadow},   // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight}, // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},
    {24, QPalette::Active, QPalette::ToolTipBase},
    {26, QPalette::Active, QPalette::Link},      // hot light
    {29, QPalette::Active, QPalette::Highlight}, // menu highlight
    {30, QPalette::Active, QPalette::Window},    // menu bar
};

} // namespace

TColor DesktopSystemfarbe(int index)
{
    for (const auto& z : Zuordnungen) {
        if (z.index == index) {
            const QColor farbe = QGuiApplication::palette().color(z.gruppe, z.rolle);
            return FarbeBilden(farbe.red(), farbe.green(), farbe.blue());
        }
    }
    return KlassischeSystemfarbe(index);
}

namespace {
Kontrastart eingerichteterKontrast = Kontrastart::Normal;
} // namespace

Kontrastart FensterKontrast()
{
    return eingerichteterKontrast;
}

void DesktopSystemfarbenEinrichten()
{
    eingerichteterKontrast = DesktopKontrast();
    if (eingerichteterKontrast != Kontrastart::Normal)
        QApplication::setPalette(KontrastPalette(eingerichteterKontrast));
}

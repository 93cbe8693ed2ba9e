// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop that asks for high contrast: GNOME and other GTK desktops switch
// to GTK's "HighContrast" theme (or its inverse), which Qt 6.4 does not
// carry over into its palette. The window then takes a palette of black and
// white of its own, light or inverse as the theme is.
#pragma once

#include <QByteArray>
#include <QPalette>

#include <optional>

enum class Kontrastart { Normal, Hell, Dunkel };

// What a GTK theme name asks for: "HighContrast" light; "HighContrastInverse"
// and "HighContrast:dark" inverse; any other theme nothing.
Kontrastart KontrastAusThema(const QByteArray& thema);

// A string setting from the contents of an X window's _XSETTINGS_SETTINGS
// property (the XSETTINGS format; either byte order). Nothing when the
// setting is not there or the data is not sound.
std::optional<QByteArray> XSettingsText(const QByteArray& daten, const QByteArray& name);

// The palette for a high-contrast desktop.
QPalette KontrastPalette(Kontrastart art);

// What the running desktop asks for: GTK_THEME first (as GTK itself reads
// it), then the theme the X settings manager announces (Net/ThemeName), or
// natively on Wayland GNOME's high-contrast setting through the desktop
// portal.
Kontrastart DesktopKontrast();

// The contrast the window's palette was set up for at start (Normal until
// then).
Kontrastart FensterKontrast();

// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop portal's settings (org.freedesktop.portal.Settings), where a
// Wayland desktop tells its colour scheme and contrast.
#pragma once

#include <QString>
#include <QVariant>

// One setting of the desktop portal (org.freedesktop.portal.Settings),
// unwrapped from the variants it comes in; nothing when there is no portal or
// it does not know the setting. It waits a quarter second at most, so that
// a portal slow to start cannot hold the window.
QVariant PortalEinstellung(const QString& bereich, const QString& schluessel);

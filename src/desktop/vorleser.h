// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader that starts after the program (as at login, where the
// program may start before the accessibility bus and the reader) finds it.
// Qt turns its AT-SPI bridge on when the desktop's accessibility switch
// (org.a11y.Status on the session bus: IsEnabled, ScreenReaderEnabled) is
// on. Qt 6.8 follows the switch as a reader turns it on. Qt 6.4 reads it
// once, at start or when the accessibility bus appears, and never again:
// a reader that turns it on later never sees the program. There Qt is
// asked to keep its bridge on wherever an accessibility bus is, as it does
// by itself on X11 for a bus that runs when the program starts.
#pragma once

// Call before the application object exists.
void SpaeteVorleserZulassen();

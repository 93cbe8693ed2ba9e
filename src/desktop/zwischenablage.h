// SPDX-License-Identifier: GPL-3.0-or-later
// The system clipboard as the program writes it: plain text that replaces
// whatever the clipboard held, in any format. On X11 and Wayland the text
// belongs to the running program and would vanish with it, so at every end
// of the program a text it put there is handed to a keeper process that
// serves it until another program takes the clipboard: tintaro-ablage
// (found as programmort.h says), on X11 (XWayland included); wl-copy on
// Wayland.
#pragma once

#include <QString>

// Replaces the clipboard's whole content by the text. Throws Fehler
// "Zwischenablage kann nicht geöffnet werden" when the program could not take
// the clipboard; the clipboard then keeps its old content.
void ZwischenablageSchreiben(const QString& text);

// Hands the text the program put on the clipboard, if the clipboard still
// holds it, to the keeper; returns once the program may end without losing
// it. Throws Fehler with the reason when the text cannot be kept.
void ZwischenablageBewahren();

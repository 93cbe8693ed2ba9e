// The system clipboard as the program writes it: plain text that replaces
// whatever the clipboard held, in any format. On X11 and Wayland the text
// belongs to the running program and would vanish with it, so before the
// program ends the text is handed on: to the desktop's clipboard manager
// where one runs (Qt does this at exit), otherwise to a small keeper process
// (xclip, wl-copy) that serves it until another program takes the clipboard.
#pragma once

#include <QString>

// Replaces the clipboard's whole content by the text. Throws Fehler
// "Zwischenablage kann nicht geöffnet werden" when the program could not take
// the clipboard; the clipboard then keeps its old content.
void ZwischenablageSchreiben(const QString& text);

// Makes sure the text just written outlives the program: returns once the
// program may end normally. Throws Fehler when the text could not be handed
// on, so that the program stays open and the text stays available.
void ZwischenablageBewahren(const QString& text);

// SPDX-License-Identifier: GPL-3.0-or-later
// The end a desktop asks for by signal (SIGTERM from a logout or a "force
// quit", SIGINT from a terminal's Ctrl+C, SIGHUP from a closing terminal)
// goes the way of the window's close button: a copied text is kept and
// nothing is saved. The handler only writes to a pipe; the window closes
// from the event loop. A second signal of the same kind ends the program at
// once, in case the close itself cannot finish.
#pragma once

class QWidget;

// Closes the window (and any dialog open above it) on SIGTERM, SIGINT or
// SIGHUP. Call once, after the window exists.
void BeiSignalSchliessen(QWidget& fenster);

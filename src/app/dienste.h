// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window needs from outside itself, handed in at its making:
// the program's main builds the real desktop's (DesktopDienste), tests
// build theirs with fakes in place. Nothing of it is process-wide state.
#pragma once

#include "colour/farbe.h"
#include "desktop/sitzung.h"
#include "palette/palettenort.h"
#include "picker/bildschirm.h"
#include "steuerelemente/fehlerbehandlung.h"

#include <functional>
#include <memory>

struct Dienste {
    // The screen a picking reads where the window follows the pointer;
    // null: the platform's, opened at the first read.
    std::unique_ptr<Bildschirm> bildschirm;
    // Where the palettes are read and saved, asked at each load and save
    // (the user's file may have come into being in between).
    std::function<PalettenOrte()> palettenOrte;
    // Shows a failure's message; empty: the error box.
    Meldungsanzeige meldungsanzeige;
    // The system colours the window and its controls resolve and paint in;
    // empty: the classic table.
    SystemfarbenQuelle systemfarben;
    // The desktop's kind: the title bar, the picking's source and gesture.
    Desktopsitzung sitzung;
};

// The running desktop's: its palette's system colours, the program's
// palette files, the error box, the process's session, the platform screen.
Dienste DesktopDienste();

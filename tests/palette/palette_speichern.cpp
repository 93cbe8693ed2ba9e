// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a palette of one colour to the given file; exit code 0 on success,
// 1 when the save failed. Lets tests inject system call failures with strace.
#include "palette/palettendatei.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 3)
        return 2;
    Palette farben;
    farben.fill(static_cast<TColor>(std::strtol(argv[2], nullptr, 10)));
    try {
        PalettenDateiSpeichern(QString::fromLocal8Bit(argv[1]), farben);
    } catch (const Fehler& f) {
        std::fprintf(stderr, "%s\n", f.what());
        return 1;
    }
    return 0;
}

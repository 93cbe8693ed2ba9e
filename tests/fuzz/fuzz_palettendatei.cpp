// SPDX-License-Identifier: GPL-3.0-or-later
// The palette file's INI reader and writer on arbitrary bytes: the text
// comes out unchanged when nothing is written, a saved palette reads back
// as written, and saving it once more changes nothing.
#include "palette/initext.h"
#include "palette/palettendatei.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const QByteArray eingabe(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(groesse));
    IniText text(eingabe);
    if (text.Inhalt() != eingabe)
        std::abort();

    Palette farben = PalettenLesen(text);
    for (std::size_t i = 0; i < farben.size(); ++i)
        farben[i] = static_cast<TColor>(static_cast<std::uint32_t>(farben[i]) * 2654435761u + i);
    PalettenSchreiben(text, farben);
    const QByteArray gespeichert = text.Inhalt();

    IniText wieder(gespeichert);
    if (PalettenLesen(wieder) != farben)
        std::abort();
    PalettenSchreiben(wieder, farben);
    if (wieder.Inhalt() != gespeichert)
        std::abort();
    return 0;
}

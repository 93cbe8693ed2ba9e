// SPDX-License-Identifier: GPL-3.0-or-later
// HTMLWertumwandlung against a direct reading of its rules: a second '#'
// falls back on the current colour's notation, anything but seven units
// keeps the current colour, six hex digits give their colour, else black.
#include "colour/farbe.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

bool IstHexZiffer(QChar z)
{
    const char16_t u = z.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

TColor Referenz(const QString& eingabe, TColor aktuell)
{
    QString text = eingabe;
    if (!text.startsWith(u'#'))
        text.prepend(u'#');
    if (text.indexOf(u'#', 1) >= 0) {
        const bool siebenZeichen = aktuell == 0x000000 || aktuell == 0x008000 || aktuell == 0x008080
            || aktuell == 0xFFFFFF || aktuell == 0xF0FBFF;
        return siebenZeichen ? clBlack : aktuell;
    }
    if (text.size() != 7)
        return aktuell;
    for (int i = 1; i < 7; ++i) {
        if (!IstHexZiffer(text[i]))
            return clBlack;
    }
    return static_cast<TColor>(text.mid(5, 2).toUInt(nullptr, 16) << 16 | text.mid(3, 2).toUInt(nullptr, 16) << 8
                               | text.mid(1, 2).toUInt(nullptr, 16));
}

void Pruefen(const QString& text, TColor aktuell)
{
    const TColor ergebnis = HTMLWertumwandlung(text, aktuell);
    if (ergebnis != aktuell && (ergebnis < 0 || ergebnis > 0x00FFFFFF))
        std::abort();
    if (ergebnis != Referenz(text, aktuell))
        std::abort();
}

// The first byte picks the current colour; above the list, the next four
// bytes are taken as a raw value.
constexpr TColor Farben[] = {
    0x00000000,
    0x00008000,
    0x00008080,
    0x00FFFFFF,
    0x00F0FBFF,
    0x000000FF,
    0x00C0C0C0,
    clNone,
    clDefault,
    clBtnFace,
    static_cast<TColor>(0xFF000019u),
    -1,
    0x001E140A,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    if (groesse == 0)
        return 0;
    const std::size_t wahl = daten[0];
    ++daten;
    --groesse;
    TColor aktuell = 0;
    if (wahl < std::size(Farben)) {
        aktuell = Farben[wahl];
    } else if (groesse >= 4) {
        std::memcpy(&aktuell, daten, 4);
        daten += 4;
        groesse -= 4;
    } else {
        aktuell = static_cast<TColor>(wahl);
    }

    const char* bytes = reinterpret_cast<const char*>(daten);
    const auto laenge = static_cast<qsizetype>(groesse);
    Pruefen(QString::fromUtf8(bytes, laenge), aktuell);
    Pruefen(QString::fromLatin1(bytes, laenge), aktuell);
    return 0;
}

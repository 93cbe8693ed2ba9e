// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/textkodierung.h"

namespace {

// Converts UTF-16 bytes to the 8-bit text used for editing and back, and finds where whole lines
// end. KodierungVon derives the encoding from the file's first bytes, and the other functions take
// that value to choose the byte order and unit size. AusUtf16 and NachUtf16 neither skip nor write
// a mark, so a caller cuts off BomLaenge bytes first and puts the mark back itself.
char16_t Einheit(const char* p, Kodierung kodierung)
{
    const auto a = static_cast<unsigned char>(p[0]);
    const auto b = static_cast<unsigned char>(p[1]);
    // Both bytes were made unsigned first, or one from 0x80 up could spread its sign bits over the
    // other. Little-endian 3D D8 gives 0xD83D.
    return static_cast<char16_t>(kodierung == Kodierung::Utf16LE ? a | b << 8 : a << 8 | b);
}

void EinheitAnhaengen(QByteArray& aus, char32_t einheit, Kodierung kodierung)
{
    const char hoch = static_cast<char>(einheit >> 8);
    const char tief = static_cast<char>(einheit & 0xFF);
    if (kodierung == Kodierung::Utf16LE) {
        aus += tief;
        aus += hoch;
    } else {
        aus += hoch;
        aus += tief;
    }
}

void Utf8Anhaengen(QByteArray& aus, char32_t z)
{
    if (z < 0x80) {
        aus += static_cast<char>(z);
    } else if (z < 0x800) {
        aus += static_cast<char>(0xC0 | z >> 6);
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else if (z < 0x10000) {
        aus += static_cast<char>(0xE0 | z >> 12);
        aus += static_cast<char>(0x80 | (z >> 6 & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    } else {
        aus += static_cast<char>(0xF0 | z >> 18);
        aus += static_cast<char>(0x80 | (z >> 12 & 0x3F));
        aus += static_cast<char>(0x80 | (z >> 6 & 0x3F));
        aus += static_cast<char>(0x80 | (z & 0x3F));
    }
}

bool Hoch(char32_t e)
{
    return e >= 0xD800 && e < 0xDC00;
}
bool Tief(char32_t e)
{
    return e >= 0xDC00 && e < 0xE000;
}

} // namespace

Kodierung KodierungVon(QByteArrayView datei)
{
    if (datei.startsWith("\xFF\xFE"))
        return Kodierung::Utf16LE;
    if (datei.startsWith("\xFE\xFF"))
        return Kodierung::Utf16BE;
    // Without a UTF-16 mark, an empty file included, the text is handled byte by byte.
    return Kodierung::Bytes;
}

qsizetype BomLaenge(Kodierung kodierung)
{
    return kodierung == Kodierung::Bytes ? 0 : 2;
}

// `rest` is written on every call, with an empty array for an even length, so it must not be null.
QByteArray AusUtf16(QByteArrayView daten, Kodierung kodierung, QByteArray* rest)
{
    QByteArray aus;
    aus.reserve(daten.size() / 2 + 16);
    const qsizetype einheiten = daten.size() / 2;
    for (qsizetype i = 0; i < einheiten; ++i) {
        char32_t z = Einheit(daten.data() + 2 * i, kodierung);
        // A high surrogate with no low one after it stays as it is and becomes a three-byte
        // sequence, which NachUtf16 turns back into the same unit.
        if (Hoch(z) && i + 1 < einheiten) {
            const char32_t t = Einheit(daten.data() + 2 * i + 2, kodierung);
            if (Tief(t)) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600; the extra step of i skips
                // the low half.
                z = 0x10000 + ((z - 0xD800) << 10) + (t - 0xDC00);
                ++i;
            }
        }
        Utf8Anhaengen(aus, z);
    }
    *rest = daten.sliced(2 * einheiten).toByteArray();
    return aus;
}

QByteArray NachUtf16(QByteArrayView text, Kodierung kodierung)
{
    QByteArray aus;
    aus.reserve(text.size() * 2);
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* ende = p + text.size();
    while (p < ende) {
        // Lengths as AusUtf16 writes them; a cut sequence takes what is there.
        const int laenge = *p < 0x80 ? 1 : *p < 0xE0 ? 2 : *p < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte; each following byte then adds six
        // bits.
        char32_t z = laenge == 1 ? *p : laenge == 2 ? *p & 0x1F : laenge == 3 ? *p & 0x0F : *p & 0x07;
        ++p;
        for (int k = 1; k < laenge && p < ende; ++k, ++p)
            z = z << 6 | (*p & 0x3F);
        // 0x1F600 leaves 0xF600, which splits into D83D and DE00. Unpaired surrogates lie below
        // 0x10000 and are written as one unit.
        if (z >= 0x10000) {
            EinheitAnhaengen(aus, 0xD800 + ((z - 0x10000) >> 10), kodierung);
            EinheitAnhaengen(aus, 0xDC00 + ((z - 0x10000) & 0x3FF), kodierung);
        } else {
            EinheitAnhaengen(aus, z, kodierung);
        }
    }
    return aus;
}

qsizetype GanzeZeilen(QByteArrayView datei, qsizetype grenze)
{
    const Kodierung kodierung = KodierungVon(datei);
    const qsizetype schritt = kodierung == Kodierung::Bytes ? 1 : 2;
    const qsizetype anfang = BomLaenge(kodierung);
    // Rounds the limit down to a whole unit counted from the mark: 9 in UTF-16 becomes 8. A limit
    // inside the mark skips the loop and gives 0.
    qsizetype i = anfang + (qMin(grenze, datei.size()) - anfang) / schritt * schritt;
    while (i > anfang) {
        i -= schritt;
        const char32_t z =
            schritt == 1 ? static_cast<unsigned char>(datei[i]) : Einheit(datei.data() + i, kodierung);
        // Whole units are compared because a single byte can mislead: U+010A contains the byte
        // 0x0A but ends no line.
        if (z == u'\n' || z == u'\r')
            return i + schritt;
    }
    return 0;
}

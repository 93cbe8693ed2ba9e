// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <cstdint>

namespace {

// Only ASCII digits count: QChar::digitValue would also accept other
// scripts' digits, which the number fields must refuse.
int ZiffernWert(QChar zeichen, int basis)
{
    const char16_t z = zeichen.unicode();
    if (z >= u'0' && z <= u'9')
        return z - u'0';
    if (basis == 16) {
        if (z >= u'A' && z <= u'F')
            return z - u'A' + 10;
        if (z >= u'a' && z <= u'f')
            return z - u'a' + 10;
    }
    return -1;
}

} // namespace

std::int32_t ZahlLesen(const QString& text)
{
    const std::optional<std::int32_t> zahl = ZahlVersuchen(text);
    if (!zahl)
        throw EConvertError(u'\'' + text + QStringLiteral("' ist kein gültiger Integerwert"));
    return *zahl;
}

std::optional<std::int32_t> ZahlVersuchen(QStringView text)
{
    const qsizetype laenge = text.size();
    qsizetype i = 0;
    while (i < laenge && text[i] == u' ')
        ++i;

    bool negativ = false;
    if (i < laenge && (text[i] == u'+' || text[i] == u'-')) {
        negativ = text[i] == u'-';
        ++i;
    }

    int basis = 10;
    if (i < laenge && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        basis = 16;
        ++i;
    } else if (i + 1 < laenge && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        basis = 16;
        i += 2;
    }
    if (i == laenge)
        return std::nullopt;

    // Hex takes any 32-bit pattern; decimal must fit the signed range, whose
    // negative end is one further out.
    const std::uint64_t grenze = basis == 16 ? 0xFFFFFFFFu : negativ ? 2147483648u : 2147483647u;
    std::uint64_t wert = 0;
    for (; i < laenge; ++i) {
        const int ziffer = ZiffernWert(text[i], basis);
        if (ziffer < 0)
            return std::nullopt;
        wert = wert * static_cast<unsigned>(basis) + static_cast<unsigned>(ziffer);
        if (wert > grenze)
            return std::nullopt;
    }

    std::uint32_t bits = static_cast<std::uint32_t>(wert);
    if (negativ)
        bits = 0u - bits;
    return static_cast<std::int32_t>(bits);
}

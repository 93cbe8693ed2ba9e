// SPDX-License-Identifier: GPL-3.0-or-later
// ZahlLesen against a reference built on regular expressions: same value
// for every text it accepts, the exact message for every text it refuses.
#include "colour/farbe.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

// Feeds each input to ZahlLesen twice, decoded as UTF-8 and as Latin-1, and compares the outcome
// with Referenz, which works from two patterns. No value from Referenz means that ZahlLesen must
// throw EConvertError with the exact message; a value means that it must return that same number.
// A mismatch aborts, which the fuzzer records as a crash.
std::optional<std::int32_t> Referenz(const QString& text)
{
    static const QRegularExpression dezimal(
        QRegularExpression::anchoredPattern(QStringLiteral(" *([+-]?)0*([0-9]+)")));
    static const QRegularExpression hex(
        QRegularExpression::anchoredPattern(QStringLiteral(" *([+-]?)(?:\\$|0[xX]|[xX])0*([0-9A-Fa-f]+)")));

    if (const auto m = dezimal.match(text); m.hasMatch()) {
        const QString ziffern = m.captured(2);
        // Leading zeros are already outside the capture ("00012" gives "12"), so more than 10
        // digits can't fit 32 bits. The limit also keeps toLongLong from overflowing.
        if (ziffern.size() > 10)
            return std::nullopt;
        const qint64 betrag = ziffern.toLongLong();
        // The sign is applied in 64 bits before the range test, so -2147483648 passes and
        // 2147483648 is refused.
        const qint64 wert = m.captured(1) == QLatin1String("-") ? -betrag : betrag;
        if (wert < INT32_MIN || wert > INT32_MAX)
            return std::nullopt;
        return static_cast<std::int32_t>(wert);
    }
    if (const auto m = hex.match(text); m.hasMatch()) {
        const QString ziffern = m.captured(2);
        if (ziffern.size() > 8)
            return std::nullopt;
        bool ok = false;
        std::uint32_t bits = static_cast<std::uint32_t>(ziffern.toULongLong(&ok, 16));
        if (!ok)
            std::abort();
        // Hex digits are a bit pattern, negated with wrap-around: "$FFFFFFFF" and "-$1" both give
        // -1, and "-$80000000" stays -2147483648.
        if (m.captured(1) == QLatin1String("-"))
            bits = ~bits + 1u;
        return static_cast<std::int32_t>(bits);
    }
    return std::nullopt;
}

void Pruefen(const QString& text)
{
    const std::optional<std::int32_t> erwartet = Referenz(text);
    try {
        const std::int32_t wert = ZahlLesen(text);
        if (!erwartet || *erwartet != wert)
            std::abort();
    } catch (const EConvertError& fehler) {
        if (erwartet)
            std::abort();
        if (fehler.Meldung() != u'\'' + text + QStringLiteral("' ist kein gültiger Integerwert"))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const char* bytes = reinterpret_cast<const char*>(daten);
    const auto laenge = static_cast<qsizetype>(groesse);
    Pruefen(QString::fromUtf8(bytes, laenge));
    Pruefen(QString::fromLatin1(bytes, laenge));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/initext.h"

#include <array>

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF");

// Tables rather than comparisons: names are hashed and compared on every
// lookup, and the fuzzer traces each comparison.
struct Zeichentafel {
    std::array<char, 256> klein{};
    std::array<bool, 256> blank{};
    constexpr Zeichentafel()
    {
        for (int c = 0; c < 256; ++c)
            klein[c] = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        for (char c : {' ', '\t', '\r', '\v', '\f', '\n'})
            blank[static_cast<unsigned char>(c)] = true;
    }
};
constexpr Zeichentafel Tafel;

char Klein(char c)
{
    return Tafel.klein[static_cast<unsigned char>(c)];
}

bool Blank(char c)
{
    return Tafel.blank[static_cast<unsigned char>(c)];
}

QByteArrayView Getrimmt(QByteArrayView text)
{
    qsizetype a = 0;
    qsizetype e = text.size();
    while (a < e && Blank(text[a]))
        ++a;
    while (e > a && Blank(text[e - 1]))
        --e;
    return text.sliced(a, e - a);
}

qsizetype ZeilenLaenge(QByteArrayView rest)
{
    const char* p = rest.data();
    const char* ende = p + rest.size();
    while (p < ende && *p != '\n' && *p != '\r')
        ++p;
    return p - rest.data();
}

// The value after the first "=", without blanks and one pair of quotes.
QByteArrayView WertVon(QByteArrayView zeile)
{
    QByteArrayView wert = Getrimmt(zeile.sliced(zeile.indexOf('=') + 1));
    if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
        wert = wert.sliced(1, wert.size() - 2);
    return wert;
}

} // namespace

bool operator==(IniName x, IniName y) noexcept
{
    const QByteArrayView a = x.text;
    const QByteArrayView b = y.text;
    if (a.size() != b.size())
        return false;
    const char* p = a.data();
    const char* q = b.data();
    int unterschied = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        unterschied |= Klein(p[i]) ^ Klein(q[i]);
    return unterschied == 0;
}

size_t qHash(IniName n, size_t seed) noexcept
{
    const QByteArrayView text = n.text;
    size_t h = seed ^ 1469598103934665603ull;
    for (char c : text)
        h = (h ^ static_cast<unsigned char>(Klein(c))) * 1099511628211ull;
    return h;
}

IniText::IniText(QByteArray inhalt) : inhalt_(std::move(inhalt)), kodierung_(KodierungVon(inhalt_))
{
    if (kodierung_ != Kodierung::Bytes) {
        inhalt_ = AusUtf16(QByteArrayView(inhalt_).sliced(BomLaenge(kodierung_)), kodierung_, &rest_);
    } else if (inhalt_.startsWith(Bom)) {
        bom_ = true;
        inhalt_.remove(0, Bom.size());
    }
    Einlesen();
}

void IniText::Einlesen()
{
    const QByteArrayView alles(inhalt_);
    Abschnitt* abschnitt = nullptr; // the current section when it is the first of its name
    // One allocation for all lines: a line is large to move.
    zeilen_.reserve(static_cast<std::size_t>(alles.count('\n') + alles.count('\r') + 1));
    qsizetype anfang = 0;
    while (anfang < alles.size()) {
        // A line ends in "\n", "\r\n" or a lone "\r".
        const qsizetype laenge = ZeilenLaenge(alles.sliced(anfang));
        const qsizetype ende = anfang + laenge;
        qint8 endeLaenge = 0;
        if (ende < alles.size())
            endeLaenge = alles[ende] == '\r' && ende + 1 < alles.size() && alles[ende + 1] == '\n' ? 2 : 1;
        const int nummer = static_cast<int>(zeilen_.size());
        zeilen_.push_back(Zeile{anfang, laenge, endeLaenge, std::nullopt, {}});
        const QByteArrayView rein = Getrimmt(alles.sliced(anfang, laenge));
        anfang = ende + endeLaenge;

        if (rein.startsWith('[')) {
            const qsizetype zu = rein.indexOf(']');
            if (zu < 0)
                continue;
            const Name name{Getrimmt(rein.sliced(1, zu - 1))};
            abschnitt = nullptr;
            if (!abschnitte_.contains(name))
                abschnitt = &abschnitte_.insert(name, Abschnitt{nummer, {}}).value();
        } else if (abschnitt && !rein.startsWith(';') && !rein.startsWith('#')) {
            const qsizetype gleich = rein.indexOf('=');
            if (gleich <= 0)
                continue;
            const Name name{Getrimmt(rein.first(gleich))};
            if (name.text.isEmpty())
                continue;
            abschnitt->anker = nummer;
            if (!abschnitt->schluessel.contains(name))
                abschnitt->schluessel.insert(name, Ort{nummer, -1});
        }
    }
}

std::optional<QByteArrayView> IniText::Lesen(QByteArrayView abschnitt, QByteArrayView schluessel) const
{
    const auto a = abschnitte_.constFind(Name{Getrimmt(abschnitt)});
    if (a == abschnitte_.cend())
        return std::nullopt;
    const auto s = a->schluessel.constFind(Name{Getrimmt(schluessel)});
    if (s == a->schluessel.cend())
        return std::nullopt;
    return WertVon(Text(*s));
}

void IniText::Schreiben(QByteArrayView abschnitt, QByteArrayView schluessel, QByteArrayView wert)
{
    QByteArray zeile;
    zeile.reserve(schluessel.size() + 1 + wert.size());
    zeile.append(schluessel).append('=').append(wert);
    auto a = abschnitte_.find(Name{Getrimmt(abschnitt)});
    if (a == abschnitte_.end()) {
        // A new section at the end, set off by a blank line.
        const QByteArrayView letzte = !amEnde_.empty() ? QByteArrayView(amEnde_.back())
            : !zeilen_.empty()                         ? Text(Ort{static_cast<int>(zeilen_.size()) - 1, -1})
                                                       : QByteArrayView();
        if (!Getrimmt(letzte).isEmpty())
            amEnde_.emplace_back();
        Anhaengen(-1, '[' + abschnitt.toByteArray() + ']');
        a = abschnitte_.insert(Behalten(Getrimmt(abschnitt)), Abschnitt{-1, {}});
    }
    const auto s = a->schluessel.constFind(Name{Getrimmt(schluessel)});
    if (s == a->schluessel.cend()) {
        a->schluessel.insert(Behalten(Getrimmt(schluessel)), Anhaengen(a->anker, std::move(zeile)));
        return;
    }
    const Ort ort = *s;
    if (ort.zusatz >= 0)
        (ort.zeile < 0 ? amEnde_ : zeilen_[ort.zeile].danach)[ort.zusatz] = std::move(zeile);
    else
        zeilen_[ort.zeile].neu = std::move(zeile);
}

IniText::Name IniText::Behalten(QByteArrayView name)
{
    namen_.push_back(name.toByteArray());
    return Name{namen_.back()};
}

IniText::Ort IniText::Anhaengen(int anker, QByteArray text)
{
    std::vector<QByteArray>& liste = anker < 0 ? amEnde_ : zeilen_[anker].danach;
    liste.push_back(std::move(text));
    return Ort{anker, static_cast<int>(liste.size()) - 1};
}

QByteArrayView IniText::Text(Ort ort) const
{
    if (ort.zeile < 0)
        return amEnde_[ort.zusatz];
    const Zeile& z = zeilen_[ort.zeile];
    if (ort.zusatz >= 0)
        return z.danach[ort.zusatz];
    if (z.neu)
        return *z.neu;
    return QByteArrayView(inhalt_).sliced(z.anfang, z.laenge);
}

QByteArray IniText::NeuesEnde() const
{
    // New lines end as the file's first line does, so a CRLF file stays CRLF.
    for (const Zeile& z : zeilen_) {
        if (z.ende != 0)
            return inhalt_.sliced(z.anfang + z.laenge, z.ende);
    }
    return QByteArrayLiteral("\n");
}

QByteArray IniText::Inhalt() const
{
    const QByteArray neu = NeuesEnde();
    QByteArray aus;
    aus.reserve(inhalt_.size() + Bom.size() + 64);
    if (bom_)
        aus += Bom;
    // Only a last line can lack its ending; it gets one when lines follow.
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Zeile& z = zeilen_[i];
        aus += Text(Ort{static_cast<int>(i), -1});
        const bool folgt = i + 1 < zeilen_.size() || !z.danach.empty() || !amEnde_.empty();
        if (z.ende != 0)
            aus += QByteArrayView(inhalt_).sliced(z.anfang + z.laenge, z.ende);
        else if (folgt)
            aus += neu;
        for (const QByteArray& text : z.danach)
            aus.append(text).append(neu);
    }
    for (const QByteArray& text : amEnde_)
        aus.append(text).append(neu);
    if (kodierung_ == Kodierung::Bytes)
        return aus;
    // The mark as it was (the two bytes tell the byte order).
    return (kodierung_ == Kodierung::Utf16LE ? QByteArrayLiteral("\xFF\xFE") : QByteArrayLiteral("\xFE\xFF"))
        + NachUtf16(aus, kodierung_) + rest_;
}

#include "palette/initext.h"

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

QByteArray Klein(QByteArrayView name)
{
    return name.trimmed().toByteArray().toLower();
}

// The value after the first "=", without blanks and one pair of quotes.
QByteArray WertVon(const QByteArray& zeile)
{
    QByteArray wert = zeile.mid(zeile.indexOf('=') + 1).trimmed();
    if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
        wert = wert.mid(1, wert.size() - 2);
    return wert;
}

} // namespace

IniText::IniText(QByteArray inhalt)
{
    if (inhalt.startsWith(Bom)) {
        bom_ = Bom;
        inhalt.remove(0, Bom.size());
    }
    Einlesen(inhalt);
}

void IniText::Einlesen(const QByteArray& inhalt)
{
    Abschnitt* abschnitt = nullptr;  // the current section when it is the first of its name
    qsizetype anfang = 0;
    while (anfang < inhalt.size()) {
        qsizetype ende = inhalt.indexOf('\n', anfang);
        Zeile zeile;
        if (ende < 0) {
            zeile.text = inhalt.mid(anfang);
            ende = inhalt.size();
        } else {
            const bool crlf = ende > anfang && inhalt[ende - 1] == '\r';
            zeile.text = inhalt.mid(anfang, ende - anfang - (crlf ? 1 : 0));
            zeile.ende = crlf ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
            ++ende;
        }
        anfang = ende;

        const int nummer = static_cast<int>(zeilen_.size());
        const QByteArray rein = zeile.text.trimmed();
        zeilen_.push_back(std::move(zeile));
        if (rein.startsWith('[')) {
            const qsizetype zu = rein.indexOf(']');
            if (zu < 0)
                continue;
            const QByteArray name = Klein(QByteArrayView(rein).sliced(1, zu - 1));
            abschnitt = nullptr;
            if (!abschnitte_.contains(name))
                abschnitt = &abschnitte_.insert(name, Abschnitt{nummer, {}}).value();
        } else if (abschnitt && !rein.startsWith(';') && !rein.startsWith('#')) {
            const qsizetype gleich = rein.indexOf('=');
            if (gleich <= 0)
                continue;
            const QByteArray name = Klein(QByteArrayView(rein).first(gleich));
            if (name.isEmpty())
                continue;
            abschnitt->anker = nummer;
            if (!abschnitt->schluessel.contains(name))
                abschnitt->schluessel.insert(name, Ort{nummer, -1});
        }
    }
}

std::optional<QByteArray> IniText::Lesen(QByteArrayView abschnitt, QByteArrayView schluessel) const
{
    const auto a = abschnitte_.constFind(Klein(abschnitt));
    if (a == abschnitte_.cend())
        return std::nullopt;
    const auto s = a->schluessel.constFind(Klein(schluessel));
    if (s == a->schluessel.cend())
        return std::nullopt;
    return WertVon(Text(*s));
}

void IniText::Schreiben(QByteArrayView abschnitt, QByteArrayView schluessel, QByteArrayView wert)
{
    QByteArray zeile = schluessel.toByteArray() + '=' + wert.toByteArray();
    const QByteArray name = Klein(abschnitt);
    auto a = abschnitte_.find(name);
    if (a == abschnitte_.end()) {
        // A new section at the end, set off by a blank line.
        const bool leer = zeilen_.empty() && amEnde_.empty();
        const QByteArray* letzte = !amEnde_.empty() ? &amEnde_.back()
                                   : !zeilen_.empty() ? &zeilen_.back().text
                                                      : nullptr;
        if (!leer && letzte && !letzte->trimmed().isEmpty())
            amEnde_.emplace_back();
        Anhaengen(-1, '[' + abschnitt.toByteArray() + ']');
        a = abschnitte_.insert(name, Abschnitt{-1, {}});
    }
    const QByteArray schluesselName = Klein(schluessel);
    const auto s = a->schluessel.constFind(schluesselName);
    if (s != a->schluessel.cend()) {
        Text(*s) = std::move(zeile);
        return;
    }
    a->schluessel.insert(schluesselName, Anhaengen(a->anker, std::move(zeile)));
}

IniText::Ort IniText::Anhaengen(int anker, QByteArray text)
{
    std::vector<QByteArray>& liste = anker < 0 ? amEnde_ : zeilen_[anker].danach;
    liste.push_back(std::move(text));
    return Ort{anker, static_cast<int>(liste.size()) - 1};
}

QByteArray& IniText::Text(Ort ort)
{
    if (ort.zeile < 0)
        return amEnde_[ort.zusatz];
    Zeile& z = zeilen_[ort.zeile];
    return ort.zusatz < 0 ? z.text : z.danach[ort.zusatz];
}

const QByteArray& IniText::Text(Ort ort) const
{
    return const_cast<IniText*>(this)->Text(ort);
}

QByteArray IniText::NeuesEnde() const
{
    // New lines end as the file's lines do, so a CRLF file stays CRLF.
    for (const Zeile& z : zeilen_) {
        if (!z.ende.isEmpty())
            return z.ende;
    }
    return QByteArrayLiteral("\n");
}

QByteArray IniText::Inhalt() const
{
    const QByteArray neu = NeuesEnde();
    QByteArray aus = bom_;
    // Only a last line can lack its ending; it gets one when lines follow.
    auto zeileAus = [&](const QByteArray& text, const QByteArray& ende) {
        aus += text;
        aus += ende.isEmpty() ? neu : ende;
    };
    for (std::size_t i = 0; i < zeilen_.size(); ++i) {
        const Zeile& z = zeilen_[i];
        const bool letzte = i + 1 == zeilen_.size() && z.danach.empty() && amEnde_.empty();
        if (letzte) {
            aus += z.text;
            aus += z.ende;
        } else {
            zeileAus(z.text, z.ende);
        }
        for (const QByteArray& text : z.danach)
            zeileAus(text, neu);
    }
    for (const QByteArray& text : amEnde_)
        zeileAus(text, neu);
    return aus;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Colour model: the TColor value, its notations, reading numbers and web
// colour codes, and the brightness variation. Pure functions over QtCore
// strings only; nothing here knows about widgets or the desktop, except that
// system colours are answered by a provider the application installs.
#pragma once

#include <QString>

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>

using TColor = std::int32_t;
// Answers a system colour index (see SystemfarbeAufloesen).
using SystemfarbenQuelle = std::function<TColor(int index)>;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clGreen = 0x00008000;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000Fu);
constexpr TColor clBtnHighlight = static_cast<TColor>(0xFF000014u);
constexpr TColor clBtnShadow = static_cast<TColor>(0xFF000010u);
constexpr TColor clHighlight = static_cast<TColor>(0xFF00000Du);
constexpr TColor clHighlightText = static_cast<TColor>(0xFF00000Eu);
constexpr TColor clWindow = static_cast<TColor>(0xFF000005u);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008u);

// Base of every failure the program reports through its default error
// handler. The message is the user-facing German text.
class Fehler : public std::exception {
public:
    explicit Fehler(QString meldung);
    const QString& Meldung() const noexcept { return meldung_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString meldung_;
    std::string utf8_;
};

// Raised by ZahlLesen for text that is not an integer.
class EConvertError : public Fehler {
public:
    using Fehler::Fehler;
};

// Component bytes, taken without resolving system colours.
inline int RotAnteil(TColor c)
{
    return static_cast<std::uint32_t>(c) & 0xFF;
}
inline int GruenAnteil(TColor c)
{
    return (static_cast<std::uint32_t>(c) >> 8) & 0xFF;
}
inline int BlauAnteil(TColor c)
{
    return (static_cast<std::uint32_t>(c) >> 16) & 0xFF;
}

TColor FarbeBilden(std::int32_t rot, std::int32_t gruen, std::int32_t blau);
QString HTMLWertBilden(std::int32_t rot, std::int32_t gruen, std::int32_t blau);
QString RGBWertBilden(const QString& rot, const QString& gruen, const QString& blau);
QString TColorWertBilden(TColor farbe);
std::int32_t ZahlLesen(const QString& text); // throws EConvertError
// The same without the exception, for bulk reading; nothing where ZahlLesen throws.
std::optional<std::int32_t> ZahlVersuchen(QStringView text);

// Web colour code and current colour to a colour; never throws.
TColor HTMLWertumwandlung(const QString& text, TColor aktuelleFarbe);

// Lighter (step > 0) or darker (step < 0) variant; never throws. A system
// colour is first resolved through the provider (see below).
TColor HelligkeitAendern(TColor farbe, std::int32_t schritt, const SystemfarbenQuelle& quelle = {});

// Relative luminance of component bytes as the web's accessibility rules
// define it (0 black, 1 white).
double Leuchtdichte(int rot, int gruen, int blau);
// Black or white, whichever stands out more against the colour: it stands
// at 4.58:1 or more against any colour, so a focus mark drawn in it shows
// on any fill.
TColor Gegenfarbe(int rot, int gruen, int blau);
// The same of a TColor, system colours resolved through the provider.
double Leuchtdichte(TColor farbe, const SystemfarbenQuelle& quelle = {});
// The contrast ratio of two colours as those rules define it: 1 for equal
// luminance up to 21 for black against white. System colours are resolved
// through the provider.
double Kontrastverhaeltnis(TColor a, TColor b, const SystemfarbenQuelle& quelle = {});
// The colour an edge is drawn in over the button face (clBtnFace). In a
// dark palette (clWindowText lighter than the face) an edge that stands
// less than mindestens:1 against the face is drawn in the nearest shade
// that does, darker where the face leaves room for it, else lighter. Light
// palettes keep the desktop's colours: their relief lets the shadow alone
// carry the edge. The answer is a plain RGB colour. The face, the text and
// a system colour edge are those of the provider.
TColor KantenFarbe(TColor kante, const SystemfarbenQuelle& quelle, double mindestens = 3.0);

// System colours. The provider answers an index 0..255 with a plain RGB
// TColor; it is asked anew at every resolution since the desktop may change
// its scheme while the program runs. Without a provider the classic table
// (KlassischeSystemfarbe) answers.
TColor KlassischeSystemfarbe(int index);
TColor SystemfarbeAufloesen(TColor farbe, const SystemfarbenQuelle& quelle = {});

// The 52-row identifier table, in its order.
struct FarbBezeichner {
    const char* name;
    TColor wert;
};
constexpr int BezeichnerAnzahl = 52;
extern const FarbBezeichner Bezeichner[BezeichnerAnzahl];

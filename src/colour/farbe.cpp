// SPDX-License-Identifier: GPL-3.0-or-later
#include "colour/farbe.h"

#include <utility>

Fehler::Fehler(QString meldung) : meldung_(std::move(meldung)), utf8_(meldung_.toStdString())
{}

const FarbBezeichner Bezeichner[BezeichnerAnzahl] = {
    {"clBlack", 0x00000000},
    {"clMaroon", 0x00000080},
    {"clGreen", 0x00008000},
    {"clOlive", 0x00008080},
    {"clNavy", 0x00800000},
    {"clPurple", 0x00800080},
    {"clTeal", 0x00808000},
    {"clGray", 0x00808080},
    {"clSilver", 0x00C0C0C0},
    {"clRed", 0x000000FF},
    {"clLime", 0x0000FF00},
    {"clYellow", 0x0000FFFF},
    {"clBlue", 0x00FF0000},
    {"clFuchsia", 0x00FF00FF},
    {"clAqua", 0x00FFFF00},
    {"clWhite", 0x00FFFFFF},
    {"clMoneyGreen", 0x00C0DCC0},
    {"clSkyBlue", 0x00F0CAA6},
    {"clCream", 0x00F0FBFF},
    {"clMedGray", 0x00A4A0A0},
    {"clActiveBorder", static_cast<TColor>(0xFF00000Au)},
    {"clActiveCaption", static_cast<TColor>(0xFF000002u)},
    {"clAppWorkSpace", static_cast<TColor>(0xFF00000Cu)},
    {"clBackground", static_cast<TColor>(0xFF000001u)},
    {"clBtnFace", static_cast<TColor>(0xFF00000Fu)},
    {"clBtnHighlight", static_cast<TColor>(0xFF000014u)},
    {"clBtnShadow", static_cast<TColor>(0xFF000010u)},
    {"clBtnText", static_cast<TColor>(0xFF000012u)},
    {"clCaptionText", static_cast<TColor>(0xFF000009u)},
    {"clDefault", clDefault},
    {"clGradientActiveCaption", static_cast<TColor>(0xFF00001Bu)},
    {"clGradientInactiveCaption", static_cast<TColor>(0xFF00001Cu)},
    {"clGrayText", static_cast<TColor>(0xFF000011u)},
    {"clHighlight", static_cast<TColor>(0xFF00000Du)},
    {"clHighlightText", static_cast<TColor>(0xFF00000Eu)},
    {"clHotLight", static_cast<TColor>(0xFF00001Au)},
    {"clInactiveBorder", static_cast<TColor>(0xFF00000Bu)},
    {"clInactiveCaption", static_cast<TColor>(0xFF000003u)},
    {"clInactiveCaptionText", static_cast<TColor>(0xFF000013u)},
    {"clInfoBk", static_cast<TColor>(0xFF000018u)},
    {"clInfoText", static_cast<TColor>(0xFF000017u)},
    {"clMenu", static_cast<TColor>(0xFF000004u)},
    {"clMenuBar", static_cast<TColor>(0xFF00001Eu)},
    {"clMenuHighlight", static_cast<TColor>(0xFF00001Du)},
    {"clMenuText", static_cast<TColor>(0xFF000007u)},
    {"clNone", clNone},
    {"clScrollBar", static_cast<TColor>(0xFF000000u)},
    {"cl3DDkShadow", static_cast<TColor>(0xFF000015u)},
    {"cl3DLight", static_cast<TColor>(0xFF000016u)},
    {"clWindow", static_cast<TColor>(0xFF000005u)},
    {"clWindowFrame", static_cast<TColor>(0xFF000006u)},
    {"clWindowText", static_cast<TColor>(0xFF000008u)},
};

namespace {

// Upper-case hex of the component's unsigned 32-bit pattern, at least two
// digits; wider values keep every digit they need.
QString KomponenteHex(std::int32_t wert)
{
    return QString::number(static_cast<std::uint32_t>(wert), 16).toUpper().rightJustified(2, u'0');
}

} // namespace

TColor FarbeBilden(std::int32_t rot, std::int32_t gruen, std::int32_t blau)
{
    const std::uint32_t r = static_cast<std::uint32_t>(rot) & 0xFF;
    const std::uint32_t g = static_cast<std::uint32_t>(gruen) & 0xFF;
    const std::uint32_t b = static_cast<std::uint32_t>(blau) & 0xFF;
    return static_cast<TColor>(r | (g << 8) | (b << 16));
}

QString HTMLWertBilden(std::int32_t rot, std::int32_t gruen, std::int32_t blau)
{
    return u'#' + KomponenteHex(rot) + KomponenteHex(gruen) + KomponenteHex(blau);
}

QString RGBWertBilden(const QString& rot, const QString& gruen, const QString& blau)
{
    return QStringLiteral("RGB(") + rot + u',' + gruen + u',' + blau + u')';
}

QString TColorWertBilden(TColor farbe)
{
    for (const FarbBezeichner& zeile : Bezeichner) {
        if (zeile.wert == farbe)
            return QString::fromLatin1(zeile.name);
    }
    return u'$' + QString::number(static_cast<std::uint32_t>(farbe), 16).toUpper().rightJustified(8, u'0');
}

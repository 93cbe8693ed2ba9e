// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/kontrast.h"

#include "desktop/portal.h"
#include "desktop/sitzung.h"
#include "desktop/xcbhilfe.h"

#include <QGuiApplication>

#include <cstdint>

namespace {

// Reads the XSETTINGS data field by field; every read is bounds-checked.
class Leser {
public:
    Leser(const QByteArray& daten, bool grossEndian) : d_(daten), gross_(grossEndian) {}

    bool Karte8(uint8_t& wert) { return Lesen(1, wert); }
    bool Karte16(uint16_t& wert) { return Lesen(2, wert); }
    bool Karte32(uint32_t& wert) { return Lesen(4, wert); }
    bool Text(uint32_t laenge, QByteArray& text)
    {
        if (laenge > Rest())
            return false;
        text = d_.mid(pos_, laenge);
        pos_ += laenge;
        return Ueberspringen((4 - laenge % 4) % 4);
    }
    bool Ueberspringen(uint32_t anzahl)
    {
        if (anzahl > Rest())
            return false;
        pos_ += anzahl;
        return true;
    }

private:
    uint32_t Rest() const { return static_cast<uint32_t>(d_.size() - pos_); }
    template <class T> bool Lesen(uint32_t breite, T& wert)
    {
        if (breite > Rest())
            return false;
        uint32_t v = 0;
        for (uint32_t i = 0; i < breite; ++i) {
            const uint32_t byte = static_cast<uint8_t>(d_[pos_ + i]);
            v |= gross_ ? byte << (8 * (breite - 1 - i)) : byte << (8 * i);
        }
        wert = static_cast<T>(v);
        pos_ += breite;
        return true;
    }

    const QByteArray& d_;
    bool gross_;
    qsizetype pos_ = 0;
};

// The theme name the X settings manager of the program's X display serves.
QByteArray XThema()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    // The settings manager of the first screen, the one Qt's windows are on.
    const char* const namen[] = {"_XSETTINGS_S0", "_XSETTINGS_SETTINGS"};
    xcb_atom_t atome[2];
    if (!AtomeHolen(c, namen, atome, 2))
        return {};
    Antwort<xcb_get_selection_owner_reply_t> besitzer(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atome[0]), nullptr));
    if (!besitzer || besitzer->owner == XCB_NONE)
        return {};
    // 64 KiB are far more than any settings manager serves.
    Antwort<xcb_get_property_reply_t> eigenschaft(
        xcb_get_property_reply(c, xcb_get_property(c, 0, besitzer->owner, atome[1], atome[1], 0, 16384), nullptr));
    if (!eigenschaft || eigenschaft->format != 8)
        return {};
    const QByteArray daten(static_cast<const char*>(xcb_get_property_value(eigenschaft.get())),
                           xcb_get_property_value_length(eigenschaft.get()));
    return XSettingsText(daten, QByteArrayLiteral("Net/ThemeName")).value_or(QByteArray());
}

// Natively on Wayland there is no X settings manager; GNOME tells its
// high-contrast switch through the portal, and the style (light or dark)
// chooses between the light scheme and the inverse one.
Kontrastart PortalKontrast()
{
    const QVariant hoch =
        PortalEinstellung(QStringLiteral("org.gnome.desktop.a11y.interface"), QStringLiteral("high-contrast"));
    if (hoch.userType() != QMetaType::Bool || !hoch.toBool())
        return Kontrastart::Normal;
    const QVariant schema =
        PortalEinstellung(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("color-scheme"));
    return schema.userType() == QMetaType::UInt && schema.toUInt() == 1 ? Kontrastart::Dunkel : Kontrastart::Hell;
}

} // namespace

Kontrastart KontrastAusThema(const QByteArray& thema)
{
    if (!thema.startsWith("HighContrast"))
        return Kontrastart::Normal;
    if (thema == "HighContrastInverse" || thema == "HighContrast:dark")
        return Kontrastart::Dunkel;
    return thema == "HighContrast" || thema.startsWith("HighContrast:") ? Kontrastart::Hell : Kontrastart::Normal;
}

std::optional<QByteArray> XSettingsText(const QByteArray& daten, const QByteArray& name)
{
    if (daten.isEmpty())
        return std::nullopt;
    // The first byte names the byte order: 0 little, 1 big endian.
    const char ordnung = daten[0];
    if (ordnung != 0 && ordnung != 1)
        return std::nullopt;
    Leser l(daten, ordnung == 1);
    uint32_t serie = 0, anzahl = 0;
    if (!l.Ueberspringen(4) || !l.Karte32(serie) || !l.Karte32(anzahl))
        return std::nullopt;
    for (uint32_t i = 0; i < anzahl; ++i) {
        uint8_t typ = 0;
        uint16_t laenge = 0;
        uint32_t geaendert = 0;
        QByteArray eintrag;
        if (!l.Karte8(typ) || !l.Ueberspringen(1) || !l.Karte16(laenge) || !l.Text(laenge, eintrag)
            || !l.Karte32(geaendert))
            return std::nullopt;
        switch (typ) {
        case 0: // integer
            if (!l.Ueberspringen(4))
                return std::nullopt;
            break;
        case 1: { // string
            uint32_t textlaenge = 0;
            QByteArray text;
            if (!l.Karte32(textlaenge) || !l.Text(textlaenge, text))
                return std::nullopt;
            if (eintrag == name)
                return text;
            break;
        }
        case 2: // colour: four 16-bit channels
            if (!l.Ueberspringen(8))
                return std::nullopt;
            break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

QPalette KontrastPalette(Kontrastart art)
{
    const bool dunkel = art == Kontrastart::Dunkel;
    const QColor grund = dunkel ? Qt::black : Qt::white;
    const QColor schrift = dunkel ? Qt::white : Qt::black;
    // Selection and links in the colours of the classic high-contrast
    // schemes, which stand at 7:1 or more against their ground.
    const QColor auswahl = dunkel ? QColor(0x1A, 0xEB, 0xFF) : QColor(0x37, 0x00, 0x6E);
    const QColor verweis = dunkel ? QColor(0xFF, 0xFF, 0x00) : QColor(0x00, 0x00, 0x9F);
    QPalette p(schrift, grund, schrift, schrift, schrift, schrift, grund, grund, grund);
    // Shadows stand out from the face in both: black on white, white on black.
    p.setColor(QPalette::Light, grund);
    p.setColor(QPalette::Midlight, grund);
    p.setColor(QPalette::Dark, schrift);
    p.setColor(QPalette::Mid, schrift);
    p.setColor(QPalette::Shadow, schrift);
    p.setColor(QPalette::Highlight, auswahl);
    p.setColor(QPalette::HighlightedText, grund);
    p.setColor(QPalette::Link, verweis);
    p.setColor(QPalette::LinkVisited, verweis);
    p.setColor(QPalette::ToolTipBase, grund);
    p.setColor(QPalette::ToolTipText, schrift);
    p.setColor(QPalette::PlaceholderText, schrift);
    // Disabled text stays readable, set apart by a mid grey.
    const QColor grau = dunkel ? QColor(0xA0, 0xA0, 0xA0) : QColor(0x60, 0x60, 0x60);
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, rolle, grau);
    return p;
}

Kontrastart DesktopKontrast()
{
    const QByteArray gtk = qgetenv("GTK_THEME");
    if (!gtk.isEmpty())
        return KontrastAusThema(gtk);
    if (DieseSitzung().Wayland())
        return PortalKontrast();
    return KontrastAusThema(XThema());
}

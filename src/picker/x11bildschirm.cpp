// SPDX-License-Identifier: GPL-3.0-or-later
// Screen access on X11 straight through XCB: the pointer from QueryPointer
// and pixels from GetImage on the root window, both in the root's device
// pixels. One small GetImage is several times cheaper than a grab through
// QScreen, and at scale factors above 1 it reaches every device pixel, not
// only those that Qt's logical coordinates land on. The X server leaves the
// cursor out of GetImage, so the program's own pointer is never picked.
#include "picker/x11bildschirm.h"

#include "desktop/xcbhilfe.h"

#include <QGuiApplication>
#include <QScreen>

#include <xcb/xcb.h>

namespace {

int Verschiebung(std::uint32_t maske)
{
    int n = 0;
    while (maske && !(maske & 1u)) {
        maske >>= 1;
        ++n;
    }
    return n;
}

int Bits(std::uint32_t maske)
{
    int n = 0;
    for (; maske; maske &= maske - 1)
        ++n;
    return n;
}

int Anteil(std::uint32_t wert, std::uint32_t maske)
{
    const int bits = Bits(maske);
    if (bits == 0)
        return 0;
    std::uint32_t v = (wert & maske) >> Verschiebung(maske);
    if (bits >= 8)
        return static_cast<int>(v >> (bits - 8));
    const std::uint32_t groesste = (1u << bits) - 1;
    return static_cast<int>((v * 255 + groesste / 2) / groesste);
}

class X11Bildschirm : public Bildschirm {
public:
    X11Bildschirm(xcb_connection_t* verbindung, int bildschirmNummer, bool eigene)
        : verbindung_(verbindung), eigene_(eigene)
    {
        const xcb_setup_t* setup = xcb_get_setup(verbindung_);
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
        for (int i = 0; i < bildschirmNummer && it.rem > 1; ++i)
            xcb_screen_next(&it);
        const xcb_screen_t* screen = it.data;
        wurzel_ = screen->root;
        wurzelGroesse_ = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
        format_.hoeheresByteZuerst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
        FormatLesen(setup, screen);
    }

    ~X11Bildschirm() override
    {
        if (eigene_)
            xcb_disconnect(verbindung_);
    }

    QPoint Zeiger() override
    {
        const Antwort<xcb_query_pointer_reply_t> antwort(
            xcb_query_pointer_reply(verbindung_, xcb_query_pointer(verbindung_, wurzel_), nullptr));
        if (!antwort)
            return letzterZeiger_;
        letzterZeiger_ = QPoint(antwort->root_x, antwort->root_y);
        return letzterZeiger_;
    }

    void ZeigerSetzen(QPoint punkt) override
    {
        // Root device pixels, as Zeiger() reads them: at any scale factor a
        // step of one is one pixel on the screen. Qt's QCursor::setPos would
        // count logical pixels.
        const QPoint p(qBound(0, punkt.x(), wurzelGroesse_.width() - 1),
                       qBound(0, punkt.y(), wurzelGroesse_.height() - 1));
        xcb_warp_pointer(verbindung_, XCB_NONE, wurzel_, 0, 0, 0, 0, static_cast<std::int16_t>(p.x()),
                         static_cast<std::int16_t>(p.y()));
        xcb_flush(verbindung_);
        letzterZeiger_ = p;
    }

    QRect MonitorUm(QPoint punkt) override
    {
        // Qt keeps a screen's top-left in device pixels and divides only its
        // size by the scale factor.
        QRect naechster;
        int abstand = -1;
        for (const QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->geometry();
            const QRect geraet(g.topLeft(), g.size() * s->devicePixelRatio());
            if (geraet.contains(punkt))
                return geraet.intersected(wurzelGroesse_);
            const QPoint d = geraet.center() - punkt;
            if (abstand < 0 || d.manhattanLength() < abstand) {
                abstand = d.manhattanLength();
                naechster = geraet.intersected(wurzelGroesse_);
            }
        }
        return naechster.isEmpty() ? wurzelGroesse_ : naechster;
    }

    QImage Bereich(const QRect& bereich) override
    {
        // GetImage fails for an area not wholly inside the root window.
        if (bereich.isEmpty() || !wurzelGroesse_.contains(bereich) || format_.bitsProPixel == 0)
            return {};
        const Antwort<xcb_get_image_reply_t> antwort(xcb_get_image_reply(
            verbindung_,
            xcb_get_image(verbindung_, XCB_IMAGE_FORMAT_Z_PIXMAP, wurzel_, static_cast<std::int16_t>(bereich.x()),
                          static_cast<std::int16_t>(bereich.y()), static_cast<std::uint16_t>(bereich.width()),
                          static_cast<std::uint16_t>(bereich.height()), ~0u),
            nullptr));
        if (!antwort)
            return {};
        return X11BildUmwandeln(xcb_get_image_data(antwort.get()),
                                static_cast<std::size_t>(xcb_get_image_data_length(antwort.get())),
                                bereich.width(), bereich.height(), format_);
    }

private:
    void FormatLesen(const xcb_setup_t* setup, const xcb_screen_t* screen)
    {
        format_.bitsProPixel = 0;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
            if (f.data->depth == screen->root_depth) {
                format_.bitsProPixel = f.data->bits_per_pixel;
                format_.zeilenAusrichtung = f.data->scanline_pad;
            }
        }
        for (auto t = xcb_screen_allowed_depths_iterator(screen); t.rem; xcb_depth_next(&t)) {
            for (auto v = xcb_depth_visuals_iterator(t.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id == screen->root_visual) {
                    format_.rotMaske = v.data->red_mask;
                    format_.gruenMaske = v.data->green_mask;
                    format_.blauMaske = v.data->blue_mask;
                }
            }
        }
    }

    xcb_connection_t* verbindung_;
    bool eigene_;
    xcb_window_t wurzel_ = 0;
    QRect wurzelGroesse_;
    X11Pixelformat format_;
    QPoint letzterZeiger_;
};

} // namespace

QImage X11BildUmwandeln(const std::uint8_t* daten, std::size_t laenge, int breite, int hoehe,
                        const X11Pixelformat& format)
{
    const int bpp = format.bitsProPixel;
    if (breite <= 0 || hoehe <= 0 || !(bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)
        || format.zeilenAusrichtung <= 0)
        return {};
    const int bytes = bpp / 8;
    const std::size_t ausrichtung = static_cast<std::size_t>(format.zeilenAusrichtung);
    const std::size_t zeile = (static_cast<std::size_t>(breite) * static_cast<std::size_t>(bpp) + ausrichtung - 1)
        / ausrichtung * ausrichtung / 8;
    if (laenge < zeile * static_cast<std::size_t>(hoehe))
        return {};
    QImage bild(breite, hoehe, QImage::Format_RGB32);
    for (int y = 0; y < hoehe; ++y) {
        const std::uint8_t* p = daten + zeile * static_cast<std::size_t>(y);
        auto* ziel = reinterpret_cast<QRgb*>(bild.scanLine(y));
        for (int x = 0; x < breite; ++x, p += bytes) {
            std::uint32_t wert = 0;
            for (int b = 0; b < bytes; ++b) {
                const int stelle = format.hoeheresByteZuerst ? bytes - 1 - b : b;
                wert |= static_cast<std::uint32_t>(p[b]) << (8 * stelle);
            }
            ziel[x] = qRgb(Anteil(wert, format.rotMaske), Anteil(wert, format.gruenMaske),
                           Anteil(wert, format.blauMaske));
        }
    }
    return bild;
}

std::unique_ptr<Bildschirm> X11BildschirmVerbinden(const char* anzeige)
{
    int nummer = 0;
    xcb_connection_t* verbindung = xcb_connect(anzeige, &nummer);
    if (xcb_connection_has_error(verbindung)) {
        xcb_disconnect(verbindung);
        return nullptr;
    }
    return std::make_unique<X11Bildschirm>(verbindung, nummer, true);
}

std::unique_ptr<Bildschirm> X11BildschirmOeffnen()
{
    // Only where Qt itself runs on X11. A connection of our own: on Qt's,
    // whose replies pass through its event reader thread, a round trip
    // takes about twice as long.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return nullptr;
    return X11BildschirmVerbinden(nullptr);
}

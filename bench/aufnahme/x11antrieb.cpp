// SPDX-License-Identifier: GPL-3.0-or-later
// XTest by hand: Debian 12 packages no xcb-xtest headers, and the one
// request needed (FakeInput) is short.
#include "streifen.h"
#include "zeigerantrieb.h"

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Not const: xcb writes an index of its own into the second member on first use. The query in
// Oeffnen and the request in Senden share this object.
xcb_extension_t XTest = {"XTEST", 0};

// The request as it goes over the wire: a 4-byte header, then a 32-byte event. Order and widths
// must stay; the members align without padding.
struct FakeInput {
    // xcb_send_request fills in major, minor and laenge.
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t laenge;
    std::uint8_t art;
    std::uint8_t einzelheit;
    std::uint8_t frei0[2];
    // Stays 0, which asks for no delay.
    std::uint32_t zeit;
    xcb_window_t wurzel;
    std::uint8_t frei1[8];
    std::int16_t x;
    std::int16_t y;
    std::uint8_t frei2[7];
    std::uint8_t geraet;
};
static_assert(sizeof(FakeInput) == 36, "XTest FakeInput is 36 bytes");

// Moves and buttons both go through Senden, which needs the schirm_ set by Oeffnen. That pointer
// lies in the connection's setup data, so it is valid only until the disconnect and is not freed.
class X11Antrieb final : public Zeigerantrieb {
public:
    ~X11Antrieb() override
    {
        // xcb_connect returns an object even when it fails, and that too must be released here.
        if (c_)
            xcb_disconnect(c_);
    }
    bool Oeffnen(QString* grund);
    QSize Logisch() const override { return groesse_; }
    QSize Geraet() const override { return groesse_; }
    // For a motion, detail 0 means absolute coordinates.
    bool Bewegen(QPoint p) override { return Senden(XCB_MOTION_NOTIFY, 0, p); }
    bool Taste(bool gedrueckt) override
    {
        return Senden(gedrueckt ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, QPoint());
    }

private:
    bool Senden(std::uint8_t art, std::uint8_t einzelheit, QPoint p);
    void StreifenLegen();

    xcb_connection_t* c_ = nullptr;
    xcb_screen_t* schirm_ = nullptr;
    QSize groesse_;
};

bool X11Antrieb::Oeffnen(QString* grund)
{
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
        *grund = QStringLiteral("no X server (DISPLAY)");
        return false;
    }
    // The reply belongs to xcb's cache and must not be freed.
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(c_, &XTest);
    if (!xtest || !xtest->present) {
        *grund = QStringLiteral("the X server has no XTEST");
        return false;
    }
    schirm_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    groesse_ = QSize(schirm_->width_in_pixels, schirm_->height_in_pixels);
    StreifenLegen();
    return true;
}

// Draws the stripes into a pixmap of the root's size and makes it the root's background.
void X11Antrieb::StreifenLegen()
{
    const xcb_pixmap_t bild = xcb_generate_id(c_);
    xcb_create_pixmap(c_, schirm_->root_depth, bild, schirm_->root, std::uint16_t(groesse_.width()),
                      std::uint16_t(groesse_.height()));
    const xcb_gcontext_t stift = xcb_generate_id(c_);
    xcb_create_gc(c_, stift, bild, 0, nullptr);
    for (int x = 0, i = 0; x < groesse_.width(); x += StreifenBreite, ++i) {
        // Even stripes take the first colour, odd ones the second; the mask drops the top byte.
        const std::uint32_t farbe = StreifenFarben[i % 2] & 0xFFFFFFu;
        xcb_change_gc(c_, stift, XCB_GC_FOREGROUND, &farbe);
        const xcb_rectangle_t streifen{std::int16_t(x), 0, StreifenBreite, std::uint16_t(groesse_.height())};
        xcb_poly_fill_rectangle(c_, bild, stift, 1, &streifen);
    }
    xcb_change_window_attributes(c_, schirm_->root, XCB_CW_BACK_PIXMAP, &bild);
    // Zero width and height reach to the window's edges. Without the clear, the old background
    // would stay visible.
    xcb_clear_area(c_, 0, schirm_->root, 0, 0, 0, 0);
    xcb_free_gc(c_, stift);
    // The server keeps what the background needs, so the id can go.
    xcb_free_pixmap(c_, bild);
    // The reply is only waited for: requests are handled in order, so the stripes are laid once it
    // arrives.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

bool X11Antrieb::Senden(std::uint8_t art, std::uint8_t einzelheit, QPoint p)
{
    // Two parts, extension, minor opcode 2 (FakeInput), no reply.
    static const xcb_protocol_request_t anfrage = {2, &XTest, 2, 1};
    FakeInput f;
    std::memset(&f, 0, sizeof f);
    f.art = art;
    f.einzelheit = einzelheit;
    f.wurzel = schirm_->root;
    f.x = std::int16_t(p.x());
    f.y = std::int16_t(p.y());
    // xcb_send_request uses the two entries before the vector it is given, so the data starts at
    // index 2.
    iovec teile[4];
    teile[2].iov_base = &f;
    teile[2].iov_len = sizeof f;
    // The padding part is empty, as 36 bytes are already a multiple of 4.
    teile[3].iov_base = nullptr;
    teile[3].iov_len = 0;
    xcb_send_request(c_, 0, teile + 2, &anfrage);
    // xcb_flush returns a positive value on success, 0 or less on failure.
    return xcb_flush(c_) > 0;
}

} // namespace

std::unique_ptr<Zeigerantrieb> X11AntriebOeffnen(QString* grund)
{
    auto antrieb = std::make_unique<X11Antrieb>();
    if (!antrieb->Oeffnen(grund))
        return nullptr;
    return antrieb;
}

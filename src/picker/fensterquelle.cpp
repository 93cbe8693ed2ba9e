// SPDX-License-Identifier: GPL-3.0-or-later
// The live source where the window itself follows the pointer: on X11 the
// window grabs it and reads the root window, which holds every window of
// the desktop; offscreen and in tests, Qt's or the test's screen.
#include "picker/bildschirm.h"
#include "picker/farbquelle.h"

namespace {

class Fensterquelle final : public Farbquelle {
public:
    Fensterquelle(Bildschirmzugang& schirm, QObject* besitzer) : Farbquelle(besitzer), schirm_(schirm) {}
    QString Name() const override { return QStringLiteral("x11"); }
    Bildschirm* Schirm() override { return &schirm_.Schirm(); }
    bool Beginnen(QWidget*, QString*) override { return true; }

private:
    Bildschirmzugang& schirm_;
};

} // namespace

Farbquelle* FensterquelleOeffnen(Bildschirmzugang& schirm, QObject* besitzer)
{
    return new Fensterquelle(schirm, besitzer);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The one-shot source: the desktop portal picks, the program waits for its
// answer. Its parent window is named where the portal can know it (an X
// window); natively on Wayland the portal places its picker itself.
#include "desktop/sitzung.h"
#include "picker/farbquelle.h"
#include "picker/portalwahl.h"

#include <QWidget>

namespace {

class Portalquelle final : public Farbquelle {
public:
    explicit Portalquelle(QObject* besitzer) : Farbquelle(besitzer), wahl_(new PortalFarbwahl(this))
    {
        connect(wahl_, &PortalFarbwahl::FarbeGewaehlt, this, &Farbquelle::FarbeGewaehlt);
        connect(wahl_, &PortalFarbwahl::WahlFehlgeschlagen, this, &Farbquelle::Fehlgeschlagen);
    }
    QString Name() const override { return QStringLiteral("portal"); }
    bool Beginnen(QWidget* fenster, QString*) override
    {
        const QString eltern = fenster && DieseSitzung().XFenster()
            ? QStringLiteral("x11:%1").arg(fenster->winId(), 0, 16)
            : QString();
        wahl_->Anfragen(eltern);
        return true;
    }

private:
    PortalFarbwahl* wahl_;
};

} // namespace

Farbquelle* PortalquelleOeffnen(QObject* besitzer)
{
    return new Portalquelle(besitzer);
}

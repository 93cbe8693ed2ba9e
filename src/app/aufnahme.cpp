// SPDX-License-Identifier: GPL-3.0-or-later
// Screen picking through the magnifier. On X11 a left press on the magnifier
// starts a picking: the main window takes the pointer, the preview swatch
// follows the pixel under it, and the next release of any button sets the
// sliders from the preview. Where the screen cannot be read (Wayland) the
// desktop portal picks instead, and its answer is set like a release; a
// portal that is missing or fails is reported, a cancel is not. A picking
// may also start by a key on the magnifier; the arrow keys then move the
// pointer, Return takes the colour and Escape leaves it as it was.
#include "app/tform1.h"

#include "app/ansage.h"
#include "app/barrierefreiheit.h"
#include "app/fehlerbehandlung.h"
#include "desktop/plattformwahl.h"
#include "desktop/portal.h"
#include "palette/tshape.h"
#include "picker/bildschirm.h"
#include "picker/lupe.h"

#include <QGuiApplication>
#include <QTimer>

namespace {

// How long the pointer rests in a picking by keys before the reader hears
// the colour under it: a held arrow key repeats faster, so a run of steps
// is said once, at its end.
constexpr int ZeigerRuheMs = 500;

} // namespace

void TForm1::JvZoom1MouseDown(Qt::MouseButton taste)
{
    if (taste != Qt::LeftButton)
        return;
    if (FarbwahlUeberPortal()) {
        PortalFarbeAnfragen();
        return;
    }
    JvZoom1->AktivSetzen(true);
    JvZoom1->CacheOnDeactivateSetzen(true);
    AufnahmeAktiv = true;
    grabMouse();
}

void TForm1::FormMouseMove()
{
    if (!AufnahmeAktiv)
        return;
    AnzeigeFarbe->FuellfarbeSetzen(BildschirmFarbe(AktiverBildschirm().Zeiger()));
}

void TForm1::FormMouseUp()
{
    // Any release on the window's background comes here; only the end of a
    // picking takes a colour for the user.
    const bool aufnahme = AufnahmeAktiv;
    JvZoom1->AktivSetzen(false);
    releaseMouse();
    AufnahmeAktiv = false;
    if (zeigerRuhe_)
        zeigerRuhe_->stop();
    ReglerSetzen(AnzeigeFarbe->Fuellfarbe());
    if (aufnahme)
        Ansagen(this, QStringLiteral("Farbe übernommen: ") + AktuelleFarbeAlsText());
}

void TForm1::AufnahmeMitTastenStarten()
{
    vorAufnahme_ = AnzeigeFarbe->Fuellfarbe();
    // Where the screen cannot be read this asks the portal instead.
    JvZoom1MouseDown(Qt::LeftButton);
    AufnahmePerTaste = AufnahmeAktiv;
    FormMouseMove();
    if (AufnahmePerTaste)
        ZeigerRuheAbwarten();
}

void TForm1::ZeigerSchieben(int dx, int dy)
{
    Bildschirm& schirm = AktiverBildschirm();
    schirm.ZeigerSetzen(schirm.Zeiger() + QPoint(dx, dy));
    FormMouseMove();
    ZeigerRuheAbwarten();
}

void TForm1::ZeigerRuheAbwarten()
{
    if (!zeigerRuhe_) {
        zeigerRuhe_ = new QTimer(this);
        zeigerRuhe_->setSingleShot(true);
        zeigerRuhe_->setInterval(ZeigerRuheMs);
        connect(zeigerRuhe_, &QTimer::timeout, this, [this] {
            if (AufnahmeAktiv && AufnahmePerTaste)
                Ansagen(this, FarbeAlsText(*AnzeigeFarbe));
        });
    }
    zeigerRuhe_->start();
}

void TForm1::AufnahmeAbbrechen()
{
    JvZoom1->AktivSetzen(false);
    releaseMouse();
    AufnahmeAktiv = false;
    AufnahmePerTaste = false;
    if (zeigerRuhe_)
        zeigerRuhe_->stop();
    AnzeigeFarbe->FuellfarbeSetzen(vorAufnahme_);
    Ansagen(this, QStringLiteral("Alte Farbe behalten: ") + AktuelleFarbeAlsText());
}

void TForm1::PortalFarbeAnfragen()
{
    if (!portal_) {
        portal_ = new PortalFarbwahl(this);
        connect(portal_, &PortalFarbwahl::FarbeGewaehlt, this,
                [this](TColor farbe) {
                    if (Ausfuehren(JvZoom1, [this, farbe] { ReglerSetzen(farbe); }))
                        Ansagen(this, QStringLiteral("Farbe übernommen: ") + AktuelleFarbeAlsText());
                });
        connect(portal_, &PortalFarbwahl::WahlFehlgeschlagen, this, [this] {
            Ausfuehren(JvZoom1,
                       [] { throw Fehler(QStringLiteral("Bildschirmfarben können hier nicht gelesen werden")); });
        });
    }
    const QString fenster = QGuiApplication::platformName() == QLatin1String("xcb")
        ? QStringLiteral("x11:%1").arg(winId(), 0, 16)
        : QString();
    portal_->Anfragen(fenster);
}

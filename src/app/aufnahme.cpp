// SPDX-License-Identifier: GPL-3.0-or-later
// Screen picking through the magnifier, the same on every desktop behind the
// source the session chose (picker/farbquelle.h). A left press on the
// magnifier starts a picking: the preview swatch follows the pixel under
// the pointer and the magnifier shows its neighbourhood. On X11 the window
// takes the pointer and the next release of any button sets the sliders
// from the preview. On a Wayland compositor that lets clients copy its
// outputs, the pointer stays with the window until the release (Wayland's
// implicit grab), so the picking goes on after it: a left click anywhere
// takes the colour, a right click or Escape keeps the old one. Where no
// live source serves, the desktop portal picks instead and its answer is
// set like a release; a portal that is missing or fails is reported, a
// cancel is not. A picking may also start by a key on the magnifier; the
// arrow keys then move the pointer, Return takes the colour and Escape
// leaves it as it was.
#include "app/tform1.h"

#include "app/ansage.h"
#include "app/barrierefreiheit.h"
#include "desktop/sitzung.h"
#include "picker/bildschirm.h"
#include "picker/farbquelle.h"
#include "picker/lupe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/tshape.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QTimer>

namespace {

Q_LOGGING_CATEGORY(lcAufnahme, "tintaro.picker", QtCriticalMsg)

// How long the pointer rests in a picking by keys before the reader hears
// the colour under it: a held arrow key repeats faster, so a run of steps
// is said once, at its end.
constexpr int ZeigerRuheMs = 500;

const QString NichtLesbar = QStringLiteral("Bildschirmfarben können hier nicht gelesen werden");

} // namespace

Farbquelle& TForm1::Quelle()
{
    if (!quelle_) {
        quelle_ = FarbquelleWaehlen(dienste_.sitzung, schirm_, this);
        qCInfo(lcAufnahme) << "picking through" << quelle_->Name();
        QuelleVerbinden();
    }
    return *quelle_;
}

void TForm1::QuelleVerbinden()
{
    connect(quelle_, &Farbquelle::Bewegt, this, [this] { Ausfuehren(this, [this] { FormMouseMove(); }); });
    connect(quelle_, &Farbquelle::Nehmen, this, [this] { Ausfuehren(JvZoom1, [this] { AufnahmeNehmen(); }); });
    connect(quelle_, &Farbquelle::Abbrechen, this, [this] {
        if (AufnahmeAktiv)
            Ausfuehren(JvZoom1, [this] { AufnahmeAbbrechen(); });
    });
    // The overlay has the keyboard while a picking runs: its keys take the
    // magnifier's way, as the window's own would.
    connect(quelle_, &Farbquelle::Taste, this,
            [this](int taste, Qt::KeyboardModifiers umschalter, bool wiederholt) {
                QKeyEvent ereignis(QEvent::KeyPress, taste, umschalter, QString(), wiederholt);
                QCoreApplication::sendEvent(JvZoom1, &ereignis);
            });
    connect(quelle_, &Farbquelle::Verloren, this, [this] {
        qCWarning(lcAufnahme) << "the picking source" << quelle_->Name() << "was lost";
        if (AufnahmeAktiv)
            Ausfuehren(JvZoom1, [this] { AufnahmeAbbrechen(); });
        // Chosen anew at the next picking.
        quelle_->deleteLater();
        quelle_ = nullptr;
    });
    connect(quelle_, &Farbquelle::FarbeGewaehlt, this, [this](TColor farbe) {
        if (Ausfuehren(JvZoom1, [this, farbe] { ReglerSetzen(farbe); }))
            Ansagen(this, QStringLiteral("Farbe übernommen: ") + AktuelleFarbeAlsText());
    });
    connect(quelle_, &Farbquelle::Fehlgeschlagen, this,
            [this] { Ausfuehren(JvZoom1, [] { throw Fehler(NichtLesbar); }); });
}

void TForm1::JvZoom1MouseDown(Qt::MouseButton taste)
{
    if (taste != Qt::LeftButton || AufnahmeAktiv)
        return;
    Farbquelle* quelle = &Quelle();
    QString grund;
    if (quelle->Live() && !quelle->Beginnen(this, &grund)) {
        // A live source that cannot begin here gives way to the portal.
        qCWarning(lcAufnahme) << quelle->Name() << "cannot pick:" << grund;
        quelle_->deleteLater();
        quelle_ = PortalquelleOeffnen(this);
        QuelleVerbinden();
        quelle = quelle_;
    }
    if (!quelle->Live()) {
        quelle->Beginnen(this, &grund);
        return;
    }
    vorAufnahme_ = AnzeigeFarbe->Fuellfarbe();
    JvZoom1->QuelleSetzen(quelle);
    JvZoom1->AktivSetzen(true);
    JvZoom1->CacheOnDeactivateSetzen(true);
    AufnahmeAktiv = true;
    AufnahmeBleibt = !quelle->FensterFolgt();
    if (!AufnahmeBleibt)
        grabMouse();
}

void TForm1::FormMouseMove()
{
    if (!AufnahmeAktiv || !quelle_ || !quelle_->Schirm())
        return;
    Bildschirm& schirm = *quelle_->Schirm();
    const TColor farbe = schirm.Pixel(schirm.Zeiger());
    // A source that follows the pointer itself has no pixel before the
    // pointer is over its overlay and the output copied: not yet, rather
    // than unreadable.
    if (farbe == CLR_INVALID && AufnahmeBleibt)
        return;
    AnzeigeFarbe->FuellfarbeSetzen(farbe);
}

void TForm1::FormMouseUp()
{
    if (AufnahmeAktiv && AufnahmeBleibt)
        return;
    AufnahmeNehmen();
}

void TForm1::AufnahmeNehmen()
{
    // Any release on the window's background comes here; only the end of a
    // picking takes a colour for the user.
    const bool aufnahme = AufnahmeAktiv;
    QuelleBeenden();
    ReglerSetzen(AnzeigeFarbe->Fuellfarbe());
    if (aufnahme)
        Ansagen(this, QStringLiteral("Farbe übernommen: ") + AktuelleFarbeAlsText());
}

void TForm1::QuelleBeenden()
{
    JvZoom1->AktivSetzen(false);
    if (!AufnahmeBleibt)
        releaseMouse();
    if (AufnahmeAktiv && quelle_)
        quelle_->Beenden();
    AufnahmeAktiv = false;
    AufnahmePerTaste = false;
    AufnahmeBleibt = false;
    if (zeigerRuhe_)
        zeigerRuhe_->stop();
}

void TForm1::AufnahmeMitTastenStarten()
{
    // Where the screen cannot be read this asks the portal instead.
    JvZoom1MouseDown(Qt::LeftButton);
    AufnahmePerTaste = AufnahmeAktiv;
    // A source that follows the pointer itself tells the first pixel when
    // it has it.
    if (!AufnahmeBleibt)
        FormMouseMove();
    if (AufnahmePerTaste)
        ZeigerRuheAbwarten();
}

void TForm1::ZeigerSchieben(int dx, int dy)
{
    if (!AufnahmeAktiv || !quelle_ || !quelle_->Schirm())
        return;
    Bildschirm& schirm = *quelle_->Schirm();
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
    QuelleBeenden();
    AnzeigeFarbe->FuellfarbeSetzen(vorAufnahme_);
    Ansagen(this, QStringLiteral("Alte Farbe behalten: ") + AktuelleFarbeAlsText());
}

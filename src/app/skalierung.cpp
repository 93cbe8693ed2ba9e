// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of any scale: at a device pixel ratio of 1 the
// bitmap font and the 1x pictures, elsewhere the scalable font and the
// pictures drawn for 2x. A window moved to a screen of another scale follows.
#include "app/bildpunkte.h"
#include "app/tform1.h"
#include "desktop/schrift.h"

#include <QEvent>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>

namespace {

QPixmap LogoFuer(qreal verhaeltnis)
{
    if (qFuzzyCompare(verhaeltnis, 1.0))
        return ProgrammBild("logo");
    QPixmap bild = ProgrammBild("logo@2x");
    if (!qFuzzyCompare(verhaeltnis, 2.0)) {
        // QLabel scales without smoothing; a picture made for this ratio
        // stays clean at 125 % or 150 %.
        const QSize ziel(qRound(81 * verhaeltnis), qRound(151 * verhaeltnis));
        bild = bild.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    bild.setDevicePixelRatio(verhaeltnis);
    return bild;
}

// Away from 100 % the icon holds only the 2x picture, which Qt scales down
// smoothly; offered both, Qt 6.4 enlarges the 16 px one at 125 % and 150 %.
QIcon KnopfBild(const char* name, qreal verhaeltnis)
{
    if (qFuzzyCompare(verhaeltnis, 1.0))
        return QIcon(ProgrammBild(name));
    return QIcon(ProgrammBild((QByteArray(name) + "@2x").constData()));
}

} // namespace

void TForm1::BildschirmAnpassen()
{
    const qreal verhaeltnis = devicePixelRatioF();
    if (verhaeltnis == bildschirmVerhaeltnis_)
        return;
    bildschirmVerhaeltnis_ = verhaeltnis;
    // The application font, so that message boxes and the colour dialog,
    // which open over this window, match it.
    FensterSchriftWaehlen(verhaeltnis);
    ColorBox1->setFont(FensterSchrift(10, verhaeltnis));
    Image1->setPixmap(LogoFuer(verhaeltnis));
    Zwischenablage->setIcon(KnopfBild("kopieren", verhaeltnis));
    ZwischenablageEnde->setIcon(KnopfBild("kopierenbeenden", verhaeltnis));
    OeffnenWindowsDialog->setIcon(KnopfBild("windows", verhaeltnis));
    Button1->setIcon(KnopfBild("speichern", verhaeltnis));
}

bool TForm1::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ScreenChangeInternal)
        BildschirmAnpassen();
    return QWidget::event(ereignis);
}

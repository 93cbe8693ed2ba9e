// The window on screens of any scale: at a device pixel ratio of 1 the
// bitmap font and the 1x pictures, elsewhere the scalable font and the
// pictures drawn for 2x. A window moved to a screen of another scale follows.
#include "app/schrift.h"
#include "app/tform1.h"

#include <QEvent>
#include <QPixmap>

namespace {

QPixmap LogoFuer(qreal verhaeltnis)
{
    if (qFuzzyCompare(verhaeltnis, 1.0))
        return QPixmap(QStringLiteral(":/logo.png"), "PNG");
    QPixmap bild(QStringLiteral(":/logo@2x.png"), "PNG");
    if (!qFuzzyCompare(verhaeltnis, 2.0)) {
        // QLabel scales without smoothing; a picture made for this ratio
        // stays clean at 125 % or 150 %.
        const QSize ziel(qRound(81 * verhaeltnis), qRound(151 * verhaeltnis));
        bild = bild.scaled(ziel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    bild.setDevicePixelRatio(verhaeltnis);
    return bild;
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
}

bool TForm1::event(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ScreenChangeInternal)
        BildschirmAnpassen();
    return QWidget::event(ereignis);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Screen access through Qt's screens, for platforms without a direct X
// connection (and the offscreen platform of the widget tests). Coordinates
// are Qt's logical pixels.
#include "picker/bildschirm.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

class QtBildschirm : public Bildschirm {
public:
    QPoint Zeiger() override { return QCursor::pos(); }

    QRect MonitorUm(QPoint punkt) override
    {
        const QScreen* s = ScreenBei(punkt);
        return s ? s->geometry() : QRect();
    }

    QImage Bereich(const QRect& bereich) override
    {
        QScreen* s = ScreenBei(bereich.topLeft());
        if (!s || !s->geometry().contains(bereich.topLeft()))
            return {};
        const QPoint ab = bereich.topLeft() - s->geometry().topLeft();
        QImage bild = s->grabWindow(0, ab.x(), ab.y(), bereich.width(), bereich.height()).toImage();
        // The grab is in device pixels; one pixel per logical pixel here.
        if (!bild.isNull() && bild.size() != bereich.size())
            bild = bild.scaled(bereich.size());
        return bild;
    }

private:
    static QScreen* ScreenBei(QPoint punkt)
    {
        QScreen* s = QGuiApplication::screenAt(punkt);
        return s ? s : QGuiApplication::primaryScreen();
    }
};

} // namespace

std::unique_ptr<Bildschirm> QtBildschirmOeffnen()
{
    return std::make_unique<QtBildschirm>();
}

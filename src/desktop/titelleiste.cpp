// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/titelleiste.h"

#include "desktop/sitzung.h"

#include <QDialogButtonBox>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <cmath>

namespace {

constexpr int TextRand = 6;
// Marks a layout already moved below the bar: a message box makes a new one
// when its parts change.
constexpr const char* UnterDerLeiste = "tintaroUnterDerLeiste";

} // namespace

Titelleiste::Titelleiste(QWidget* fenster)
    : QWidget(fenster), minimieren_(fenster->windowFlags() & Qt::WindowMinimizeButtonHint),
      schliessen_(fenster->windowFlags() & Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Titelleiste"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    fenster->setWindowFlags((fenster->windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);
    fenster->installEventFilter(this);
    Einpassen();
}

bool Titelleiste::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == parent()) {
        // Show comes here before the window's own handler, where a dialog
        // makes its size: its layout is below the bar by then.
        if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::Resize)
            Einpassen();
        else if (ereignis->type() == QEvent::WindowTitleChange)
            update();
    }
    return false;
}

void Titelleiste::Einpassen()
{
    QWidget* fenster = parentWidget();
    setGeometry(0, 0, fenster->width(), Hoehe);
    raise();
    QLayout* layout = fenster->layout();
    if (layout && !layout->property(UnterDerLeiste).toBool()) {
        layout->setProperty(UnterDerLeiste, true);
        QMargins raender = layout->contentsMargins();
        raender.setTop(raender.top() + Hoehe);
        layout->setContentsMargins(raender);
    }
}

void Titelleiste::changeEvent(QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ActivationChange)
        update();
    QWidget::changeEvent(ereignis);
}

QRect Titelleiste::Schliessen() const
{
    return schliessen_ ? QRect(width() - Hoehe, 0, Hoehe, Hoehe) : QRect();
}

QRect Titelleiste::Minimieren() const
{
    return minimieren_ ? QRect(width() - Knopfzahl() * Hoehe, 0, Hoehe, Hoehe) : QRect();
}

QFont Titelleiste::Schrift() const
{
    QFont schrift = font();
    schrift.setBold(true);
    return schrift;
}

int Titelleiste::NoetigeBreite() const
{
    // The text box holds the title when the elided text is the whole one:
    // a pixel more than its advance, for rounding.
    const qreal titel = QFontMetricsF(Schrift()).horizontalAdvance(window()->windowTitle());
    return TextRand + static_cast<int>(std::ceil(titel)) + 1 + Knopfzahl() * Hoehe;
}

void Titelleiste::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const bool aktiv = window()->isActiveWindow();
    const QPalette::ColorGroup gruppe = aktiv ? QPalette::Active : QPalette::Inactive;
    maler.fillRect(rect(), palette().color(gruppe, QPalette::Highlight));
    maler.setPen(palette().color(gruppe, QPalette::HighlightedText));
    maler.setFont(Schrift());
    const QRect text = rect().adjusted(TextRand, 0, -Knopfzahl() * Hoehe, 0);
    maler.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                   maler.fontMetrics().elidedText(window()->windowTitle(), Qt::ElideRight, text.width()));
    if (minimieren_)
        KnopfZeichnen(maler, Minimieren(), false);
    if (schliessen_)
        KnopfZeichnen(maler, Schliessen(), true);
}

void Titelleiste::KnopfZeichnen(QPainter& maler, const QRect& feld, bool schliessen) const
{
    const QRect zeichen = feld.adjusted(8, 8, -8, -8);
    QPen stift(maler.pen().color(), 2);
    maler.setPen(stift);
    maler.setRenderHint(QPainter::Antialiasing, schliessen);
    if (schliessen) {
        maler.drawLine(zeichen.topLeft(), zeichen.bottomRight() + QPoint(1, 1));
        maler.drawLine(zeichen.bottomLeft() + QPoint(0, 1), zeichen.topRight() + QPoint(1, 0));
    } else {
        maler.drawLine(zeichen.bottomLeft(), zeichen.bottomRight());
    }
}

void Titelleiste::mousePressEvent(QMouseEvent* ereignis)
{
    gedrueckt_ = {};
    if (ereignis->button() != Qt::LeftButton)
        return;
    const QPoint ort = ereignis->position().toPoint();
    for (const QRect& knopf : {Schliessen(), Minimieren()}) {
        if (knopf.contains(ort)) {
            gedrueckt_ = knopf;
            return;
        }
    }
    // A double click's second press moves too: nothing maximises.
    if (QWindow* fenster = window()->windowHandle())
        fenster->startSystemMove();
}

void Titelleiste::mouseReleaseEvent(QMouseEvent* ereignis)
{
    const QRect knopf = gedrueckt_;
    gedrueckt_ = {};
    if (ereignis->button() != Qt::LeftButton || !knopf.contains(ereignis->position().toPoint()))
        return;
    if (knopf == Schliessen())
        window()->close();
    else
        window()->showMinimized();
}

void DialogTitelleiste(QWidget* dialog)
{
    if (DieseSitzung().EigeneTitelleiste())
        new Titelleiste(dialog);
}

bool Meldungsbox::event(QEvent* ereignis)
{
    // Qt makes the box as wide as its layout needs at least: the row of
    // buttons, which spans the box, is made to need the bar's width.
    if (ereignis->type() == QEvent::Show || ereignis->type() == QEvent::LayoutRequest) {
        const auto* leiste = findChild<Titelleiste*>(QString(), Qt::FindDirectChildrenOnly);
        auto* knoepfe = findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
        if (leiste && knoepfe && layout()) {
            const QMargins raender = layout()->contentsMargins();
            knoepfe->setMinimumWidth(qMax(0, leiste->NoetigeBreite() - raender.left() - raender.right()));
        }
    }
    return QMessageBox::event(ereignis);
}

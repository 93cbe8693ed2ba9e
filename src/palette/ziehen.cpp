// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/ziehen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Runs a drag between registered widgets as a small state machine driven by event filters. While
// idle, a filter on each registered widget waits for a left press; Starten then adds a filter on
// the application, grabs the mouse and sets an override cursor. From there WaehrendDesZiehens
// receives the events, and every way out goes through Beenden, which undoes those three steps. The
// accept callback decides the cursor and the drop, and the drop callback runs only after the drag
// state is cleared.
Ziehsteuerung::Ziehsteuerung(Annehmen annehmen, Ablegen ablegen, QObject* parent)
    : QObject(parent), annehmen_(std::move(annehmen)), ablegen_(std::move(ablegen))
{}

Ziehsteuerung::~Ziehsteuerung()
{
    // A drag still under way would otherwise leave the mouse grabbed and the override cursor in
    // place.
    if (Aktiv())
        Beenden();
}

void Ziehsteuerung::Teilnehmen(QWidget* form)
{
    teilnehmer_.insert(form);
    form->installEventFilter(this);
    // By the time `destroyed` arrives the QPointer quelle_ is already null, so the raw address
    // tells whether the dragged widget is the one going. `form` is only compared and removed here,
    // not dereferenced.
    connect(form, &QObject::destroyed, this, [this, form] {
        teilnehmer_.remove(form);
        if (aktiv_ && form == quelleRoh_)
            Beenden();
    });
}

QWidget* Ziehsteuerung::ZielAn(QObject* empfaenger, const QMouseEvent* maus) const
{
    auto* von = qobject_cast<QWidget*>(empfaenger);
    if (!von)
        return nullptr;
    QWidget* fenster = von->window();
    // The grab sends mouse events to the source wherever the pointer is, so the widget beneath is
    // looked up through window coordinates. Outside that window childAt finds nothing and the
    // result is null.
    QWidget* w = fenster->childAt(von->mapTo(fenster, maus->position().toPoint()));
    if (!w || !teilnehmer_.contains(w) || !w->isVisible() || !w->isEnabled())
        return nullptr;
    return w;
}

bool Ziehsteuerung::Fallenlassen(QWidget* ziel, QWidget* quelle)
{
    const auto nimmtTeil = [this](QWidget* w) {
        return w && teilnehmer_.contains(w) && w->isVisible() && w->isEnabled();
    };
    if (aktiv_ || !nimmtTeil(ziel) || !nimmtTeil(quelle))
        return false;
    const QPointer<QWidget> z = ziel;
    const QPointer<QWidget> q = quelle;
    // The accept callback may delete either widget, so both are checked again before the drop.
    if (!annehmen_(ziel, quelle) || !z || !q)
        return false;
    ablegen_(ziel, quelle);
    return true;
}

bool Ziehsteuerung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (Aktiv())
        return WaehrendDesZiehens(objekt, ereignis);
    const auto typ = ereignis->type();
    if (typ != QEvent::MouseButtonPress && typ != QEvent::MouseButtonDblClick)
        return false;
    auto* form = qobject_cast<QWidget*>(objekt);
    auto* maus = static_cast<QMouseEvent*>(ereignis);
    if (!form || !teilnehmer_.contains(form) || maus->button() != Qt::LeftButton)
        return false;
    return Starten(form, maus);
}

bool Ziehsteuerung::Starten(QWidget* quelle, const QMouseEvent* maus)
{
    quelle_ = quelle;
    quelleRoh_ = quelle;
    aktiv_ = true;
    // Everything the user does goes through here until the drag ends.
    qApp->installEventFilter(this);
    quelle->grabMouse();
    // Pushes one cursor on Qt's override stack. Verfolgen only changes that entry and Beenden pops
    // it, so the two calls must stay paired.
    QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    // The pointer is normally still over the source here, so the accept callback must cope with
    // target and source being the same widget.
    Verfolgen(quelle, maus);
    return true;
}

void Ziehsteuerung::Verfolgen(QObject* empfaenger, const QMouseEvent* maus)
{
    QWidget* ziel = ZielAn(empfaenger, maus);
    const bool nimmt = ziel && quelle_ && annehmen_(ziel, quelle_);
    QGuiApplication::changeOverrideCursor(nimmt ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
}

bool Ziehsteuerung::WaehrendDesZiehens(QObject* objekt, QEvent* ereignis)
{
    // Input reaches the window first and its widget next: act once.
    if (!objekt->isWidgetType())
        return false;
    switch (ereignis->type()) {
    case QEvent::MouseMove: Verfolgen(objekt, static_cast<QMouseEvent*>(ereignis)); return true;
    case QEvent::MouseButtonRelease: {
        auto* maus = static_cast<QMouseEvent*>(ereignis);
        // Releasing another button is swallowed and the drag goes on.
        if (maus->button() != Qt::LeftButton && maus->button() != Qt::RightButton)
            return true;
        // Copied before Beenden clears quelle_; as QPointers they turn null if a widget dies in
        // the meantime.
        const QPointer<QWidget> quelle = quelle_;
        const QPointer<QWidget> ziel = ZielAn(objekt, maus);
        // The pointer and cursor are free again before the drop runs: it may
        // show an error box.
        Beenden();
        if (ziel && quelle && annehmen_(ziel, quelle) && ziel && quelle)
            ablegen_(ziel, quelle);
        return true;
    }
    // Swallowed so that no other widget reacts to clicks, the wheel or keys during the drag.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyRelease: return true;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape)
            Beenden();
        return true;
    case QEvent::WindowDeactivate:
        if (quelle_ && objekt == quelle_->window())
            Beenden();
        // Window events only end the drag and are passed on, as their receiver still needs them.
        return false;
    case QEvent::Hide:
        if (quelle_ && (objekt == quelle_ || objekt == quelle_->window()))
            Beenden();
        return false;
    // Any other event serves as an occasion to check that the grab still holds.
    default: break;
    }
    // Someone else took the pointer: the capture is lost.
    if (QWidget::mouseGrabber() != quelle_)
        Beenden();
    return false;
}

void Ziehsteuerung::Beenden()
{
    // The state is cleared first, so events set off by the release below find no active drag.
    QWidget* quelle = quelle_;
    quelle_ = nullptr;
    quelleRoh_ = nullptr;
    aktiv_ = false;
    qApp->removeEventFilter(this);
    // A grab that another widget has taken meanwhile is left alone.
    if (quelle && QWidget::mouseGrabber() == quelle)
        quelle->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
}

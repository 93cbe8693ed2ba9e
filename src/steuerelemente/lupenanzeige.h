// SPDX-License-Identifier: GPL-3.0-or-later
// The magnifier's control: while active it shows an image of the screen,
// enlarged, with a crosshair, and asks for a fresh image every Delay ms; no
// timer runs while it is inactive. Inactive, it keeps its last image when
// CacheOnDeactivate is set, otherwise it shows a plain area in the window's
// face colour. With the keyboard focus it shows a focus mark along its edge.
// Where the image comes from is the picking's business (picker/lupe.h).
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <functional>

class QTimer;

class LupenAnzeige : public QWidget {
    Q_OBJECT
public:
    explicit LupenAnzeige(QWidget* parent = nullptr);

    // A press of any button; the window decides what it means.
    std::function<void(Qt::MouseButton)> OnMouseDown;

    bool Active() const { return aktiv_; }
    void AktivSetzen(bool aktiv);
    bool CacheOnDeactivate() const { return cacheOnDeactivate_; }
    void CacheOnDeactivateSetzen(bool behalten) { cacheOnDeactivate_ = behalten; }

    int ZoomLevel = 50;
    int Delay = 50;
    bool Crosshair = true;
    QColor CrosshairColor = Qt::black;
    int CrosshairSize = 20;

    // One refresh as the timer runs it; true when it drew.
    virtual bool Auffrischen() = 0;
    bool HatBild() const { return !bild_.isNull(); }
    bool TimerLaeuft() const;
    QPoint Kreuz() const { return kreuz_; }

protected:
    // Called as the magnifier turns active, before its first tick.
    virtual void Angeschaltet() {}
    // Shows bild enlarged to the control, the crosshair at kreuz.
    void BildZeigen(QImage bild, QPoint kreuz);

    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    void FlaecheMalen(QPainter& maler);
    void FadenkreuzMalen(QPainter& maler);
    void InhaltMalen(QPainter& maler);

    bool aktiv_ = false;
    bool cacheOnDeactivate_ = false;
    QTimer* timer_ = nullptr;
    QImage bild_;
    QPoint kreuz_;
};

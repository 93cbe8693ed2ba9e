// SPDX-License-Identifier: GPL-3.0-or-later
// The screen magnifier next to the colour preview. While active it shows the
// screen around the pointer, enlarged, with a crosshair, refreshed every
// Delay ms and only when the pointer has moved; no timer runs while it is
// inactive. Inactive, it keeps its last image when CacheOnDeactivate is set,
// otherwise it shows a plain area in the window's face colour. With the
// keyboard focus it shows a focus mark along its edge.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

class Bildschirmzugang;
class Farbquelle;
class QTimer;

class Lupe : public QWidget {
    Q_OBJECT
public:
    // Outside a picking it shows the window's screen.
    explicit Lupe(Bildschirmzugang& schirm, QWidget* parent = nullptr);

    // A press of any button; the window decides what it means.
    std::function<void(Qt::MouseButton)> OnMouseDown;

    // The source whose screen it shows; without one, the window's.
    void QuelleSetzen(Farbquelle* quelle);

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
    bool Auffrischen();
    bool HatBild() const { return !bild_.isNull(); }
    bool TimerLaeuft() const;
    QPoint Kreuz() const { return kreuz_; }

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    void FlaecheMalen(QPainter& maler);
    void FadenkreuzMalen(QPainter& maler);
    void InhaltMalen(QPainter& maler);

    Bildschirmzugang& schirm_;
    QPointer<Farbquelle> quelle_;
    bool aktiv_ = false;
    bool cacheOnDeactivate_ = false;
    QTimer* timer_ = nullptr;
    QImage bild_;
    QPoint kreuz_;
    QPoint letzterZeiger_;
    bool zeigerBekannt_ = false;
};

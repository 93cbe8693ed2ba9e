// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own title bar, used natively on Wayland where the compositor
// draws no frames: Qt's built-in one offers maximising, which a fixed-size
// window cannot honour. It shows the title, a minimise and a close button;
// dragging it moves the window through the compositor.
#pragma once

#include <QWidget>

class Titelleiste : public QWidget {
    Q_OBJECT
public:
    static constexpr int Hoehe = 24;
    explicit Titelleiste(QWidget* fenster);

    QRect Minimieren() const;
    QRect Schliessen() const;

protected:
    void changeEvent(QEvent* ereignis) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    void KnopfZeichnen(QPainter& maler, const QRect& feld, bool schliessen) const;
    QRect gedrueckt_; // the button the press started on
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' own title bar, used natively on Wayland where the compositor
// draws no frames: Qt's built-in one offers maximising, which a fixed-size
// window cannot honour, and cuts the title of a narrow box. It shows the
// whole title and only the buttons the window's flags name (minimise,
// close); dragging it moves the window through the compositor. It lies
// across the window's top: a dialog's layout moves down below it.
#pragma once

#include <QMessageBox>
#include <QWidget>

class Titelleiste : public QWidget {
    Q_OBJECT
public:
    static constexpr int Hoehe = 24;
    // Takes the buttons from the window's flags and makes the window
    // frameless (Qt drops that hint beside any title bar hint).
    explicit Titelleiste(QWidget* fenster);

    // Empty where the window has no such button.
    QRect Minimieren() const;
    QRect Schliessen() const;
    // The width that holds the whole title and the buttons.
    int NoetigeBreite() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    QFont Schrift() const;
    int Knopfzahl() const { return int(minimieren_) + int(schliessen_); }
    void Einpassen();
    void KnopfZeichnen(QPainter& maler, const QRect& feld, bool schliessen) const;

    bool minimieren_;
    bool schliessen_;
    QRect gedrueckt_; // the button the press started on
};

// Gives a dialog the own title bar where windows have one (EigeneTitelleiste).
void DialogTitelleiste(QWidget* dialog);

// A message box that makes room for its own title bar, where it has one:
// Qt makes the box's size as it shows and after each change of its layout,
// from its text and its title as a desktop's frame shows it, and grows it
// no further than a part of the screen.
class Meldungsbox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent* ereignis) override;
};

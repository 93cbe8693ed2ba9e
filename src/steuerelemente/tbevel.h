// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Raised or lowered one-pixel box in the desktop's button highlight and
// shadow colours; in a dark palette in shades that stand out from the face
// (see KantenFarbe).
class TBevel : public QWidget {
    Q_OBJECT
public:
    enum class Stil { Erhaben, Vertieft };
    TBevel(Stil stil, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    Stil stil_;
};

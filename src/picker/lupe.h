// The screen magnifier next to the colour preview. While inactive it shows a
// plain area in the window's face colour.
#pragma once

#include <QWidget>

class Lupe : public QWidget {
    Q_OBJECT
public:
    explicit Lupe(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* ereignis) override;
};

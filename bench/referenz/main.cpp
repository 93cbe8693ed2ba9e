// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up and memory: a bare Qt window of Tintaro's size
// with three scroll bars, three line edits and a combo box, nothing else.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Referenz"));
    fenster.setFixedSize(328, 296);
    for (int i = 0; i < 3; ++i) {
        auto* regler = new QScrollBar(Qt::Horizontal, &fenster);
        regler->setGeometry(38, 71 + 24 * i, 155, 19);
        regler->setRange(0, 255);
        auto* feld = new QLineEdit(QStringLiteral("0"), &fenster);
        feld->setGeometry(196, 70 + 24 * i, 26, 21);
    }
    auto* liste = new QComboBox(&fenster);
    liste->addItems({QStringLiteral("HTML-Farbwerte"), QStringLiteral("RGB-Farbwerte")});
    liste->setGeometry(48, 180, 113, 21);
    fenster.show();
    return app.exec();
}

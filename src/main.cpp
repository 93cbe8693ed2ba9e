// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plattformwahl.h"
#include "app/schrift.h"
#include "app/sprache.h"
#include "app/systemfarben.h"
#include "app/tform1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PlattformEinrichten();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrelund Tintaro"));
    QtTexteAufDeutsch();
    DesktopSystemfarbenEinrichten();
    FensterSchriftEinrichten();
    TForm1 Form1;
    Form1.Starten();
    return app.exec();
}

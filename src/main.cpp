// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/dienste.h"
#include "app/tform1.h"
#include "desktop/plattformwahl.h"
#include "desktop/schrift.h"
#include "desktop/signalende.h"
#include "desktop/sprache.h"
#include "desktop/systemfarben.h"
#include "desktop/vorleser.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    PlattformEinrichten();
    SpaeteVorleserZulassen();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ostrelund Tintaro"));
    QtTexteAufDeutsch();
    DesktopSystemfarbenEinrichten();
    FensterSchriftEinrichten();
    TForm1 Form1(DesktopDienste());
    Form1.Starten();
    BeiSignalSchliessen(Form1);
    return app.exec();
}

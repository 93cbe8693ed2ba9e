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

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char* argv[])
{
    PlattformEinrichten();
    SpaeteVorleserZulassen();
    int rc = 0;
    {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Ostrelund Tintaro"));
        QtTexteAufDeutsch();
        DesktopSystemfarbenEinrichten();
        FensterSchriftEinrichten();
        TForm1 Form1(DesktopDienste());
        Form1.Starten();
        BeiSignalSchliessen(Form1);
        rc = app.exec();
    }
#ifdef __SANITIZE_ADDRESS__
    // The sanitizer build looks for leaks here, with the window and the
    // application gone but Qt's D-Bus thread still running: at exit that
    // thread's end frees its own data, and a look at that moment finds the
    // block held by nothing now and then.
    __lsan_do_leak_check();
#endif
    return rc;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Output: the clipboard, copy-and-close and the web link.
#include "app/ansage.h"
#include "app/tform1.h"
#include "desktop/zwischenablage.h"
#include "steuerelemente/fehlerbehandlung.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

void TForm1::ZwischenablageClick()
{
    // The field the notation list shows is the one copied.
    const QString text = Notationsfeld(NotationAn(ComboBox1->currentIndex()))->Text();
    ZwischenablageSchreiben(text);
    Ansagen(this, text + QStringLiteral(" kopiert"));
}

void TForm1::ZwischenablageEndeClick()
{
    ZwischenablageClick();
    ZwischenablageBewahren();
    close();
}

void TForm1::closeEvent(QCloseEvent* ereignis)
{
    // Any end of the program, the title bar's included, keeps a text the
    // program copied. The window closes even when that fails: the message
    // tells the user, and a close that could not happen would trap them.
    Ausfuehren(this, [] { ZwischenablageBewahren(); });
    QWidget::closeEvent(ereignis);
}

void TForm1::WebButtonClick()
{
    // A fixed setting of the build; whether a browser opens is not reported.
    QDesktopServices::openUrl(QUrl(QStringLiteral(TINTARO_WEBADRESSE)));
}

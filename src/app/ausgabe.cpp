// SPDX-License-Identifier: GPL-3.0-or-later
// Output: the clipboard, copy-and-close and the web link.
#include "app/ansage.h"
#include "app/fehlerbehandlung.h"
#include "app/tform1.h"
#include "desktop/zwischenablage.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QUrl>

namespace {

// The field the notation selector shows is the one copied.
const TLabeledEdit& GewaehlteNotation(int index, const TLabeledEdit& html, const TLabeledEdit& rgb,
                                      const TLabeledEdit& tcolor)
{
    switch (index) {
    case 0: return html;
    case 1: return rgb;
    default: return tcolor;
    }
}

} // namespace

void TForm1::ZwischenablageClick()
{
    const QString text =
        GewaehlteNotation(ComboBox1->currentIndex(), *AnzeigeHTMLVoll, *AnzeigeRGBVoll, *AnzeigeTColor).Text();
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

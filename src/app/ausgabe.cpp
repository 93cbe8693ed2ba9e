// Output: the clipboard, copy-and-close and the web link.
#include "app/tform1.h"
#include "app/zwischenablage.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

// The field the notation selector shows is the one copied.
const TLabeledEdit& GewaehlteNotation(const TForm1& form)
{
    switch (form.ComboBox1->currentIndex()) {
    case 0:
        return *form.AnzeigeHTMLVoll;
    case 1:
        return *form.AnzeigeRGBVoll;
    default:
        return *form.AnzeigeTColor;
    }
}

} // namespace

void TForm1::ZwischenablageClick()
{
    ZwischenablageSchreiben(GewaehlteNotation(*this).Text());
}

void TForm1::ZwischenablageEndeClick()
{
    ZwischenablageClick();
    ZwischenablageBewahren(GewaehlteNotation(*this).Text());
    close();
}

void TForm1::WebButtonClick()
{
    // A fixed setting of the build; whether a browser opens is not reported.
    QDesktopServices::openUrl(QUrl(QStringLiteral(TINTARO_WEBADRESSE)));
}

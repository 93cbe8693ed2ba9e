// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers hear of the window's controls: German names in the
// words the window already shows.
#include "app/tform1.h"

#include "app/barrierefreiheit.h"
#include "steuerelemente/fehlerbehandlung.h"

#include "desktop/sitzung.h"
#include "picker/farbquelle.h"
#include "picker/lupe.h"
#include "steuerelemente/tshape.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

namespace {

void Benennen(QWidget* widget, const QString& name, const QString& beschreibung = {})
{
    widget->setAccessibleName(name);
    if (!beschreibung.isEmpty())
        widget->setAccessibleDescription(beschreibung);
}

// The mouse gesture and the keys (Tastenbedienung::LupenTaste).
QString LupenBeschreibung(Geste geste)
{
    if (geste == Geste::Desktop)
        return QStringLiteral("Klicken oder Eingabetaste drücken, um die Farbe eines Bildpunkts auf dem "
                              "Bildschirm zu wählen");
    if (geste == Geste::ZeigenUndKlicken)
        return QStringLiteral("Hier klicken, auf einen Bildpunkt auf dem Bildschirm zeigen und klicken, um "
                              "seine Farbe zu übernehmen; Rechtsklick oder Escape behält die alte. Oder "
                              "Eingabetaste drücken, den Zeiger mit den Pfeiltasten bewegen, mit Umschalttaste "
                              "zehn Bildpunkte weit; Eingabetaste übernimmt die Farbe, Escape behält die alte");
    return QStringLiteral("Linke Maustaste hier drücken, zu einem Bildpunkt auf dem Bildschirm "
                          "ziehen und loslassen, um seine Farbe zu übernehmen. Oder Eingabetaste drücken, "
                          "den Zeiger mit den Pfeiltasten bewegen, mit Umschalttaste zehn Bildpunkte weit; "
                          "Eingabetaste übernimmt die Farbe, Escape behält die alte");
}

void FarbenBenennen(TShape* farbe, TShape* hell)
{
    Benennen(farbe, QStringLiteral("Farbvorschau"));
    Benennen(hell, QStringLiteral("Helligkeitsvorschau"));
    TastenAktion(hell, QStringLiteral("Helligkeit übernehmen"), Qt::Key_Return);
    // The palette's swatches are named by their reader interface.
}

} // namespace

void TForm1::NamenVergeben()
{
    Benennen(ScrollBarRot, QStringLiteral("Rot"));
    Benennen(ScrollBarGruen, QStringLiteral("Grün"));
    Benennen(ScrollBarBlau, QStringLiteral("Blau"));
    // The number fields beside the sliders of the same colour.
    Benennen(AnzeigeRGBRot, QStringLiteral("Rot, Zahl"));
    Benennen(AnzeigeRGBGruen, QStringLiteral("Grün, Zahl"));
    Benennen(AnzeigeRGBBlau, QStringLiteral("Blau, Zahl"));
    Benennen(ScrollBarHell, QStringLiteral("Helligkeit"));
    Benennen(ComboBox1, Label1->text());
    Label1->setBuddy(ComboBox1);
    // The captions end in a blank, which a screen reader need not hear (on
    // the caption itself neither: Orca names the field by its label).
    for (TLabeledEdit* feld : Notationsfelder) {
        Benennen(feld, feld->Beschriftung()->text().trimmed());
        Benennen(feld->Beschriftung(), feld->Beschriftung()->text().trimmed());
    }
    // The picture buttons without caption are named by their hints.
    for (QPushButton* knopf : {Zwischenablage, ZwischenablageEnde})
        Benennen(knopf, knopf->toolTip());
    for (QPushButton* knopf : {OeffnenWindowsDialog, Button1})
        Benennen(knopf, knopf->text());
    Benennen(ColorBox1, QStringLiteral("Systemfarbe"));
    Benennen(PalAuswahl, QStringLiteral("Farbpalette"));
    // The swatches' Tab stop is entered through the pages' stack, which
    // readers name on the way in.
    Benennen(Farbpaletten, QStringLiteral("Farbpaletten"));
    for (QComboBox* liste : {ComboBox1, static_cast<QComboBox*>(ColorBox1), PalAuswahl})
        EintragAnsagen(liste);
    Benennen(Image1, QStringLiteral("Ostrelund Tintaro im Web"), QStringLiteral(TINTARO_WEBADRESSE));
    Benennen(JvZoom1, QStringLiteral("Lupe"), LupenBeschreibung(GesteHier(dienste_.sitzung, schirm_)));
    TastenAktion(JvZoom1, QStringLiteral("Bildpunkt wählen"), Qt::Key_Return);
    FarbenBenennen(AnzeigeFarbe, AnzeigeHell);
}

QString TForm1::AktuelleFarbeAlsText() const
{
    return HTMLWertBilden(ScrollBarRot->Position(), ScrollBarGruen->Position(), ScrollBarBlau->Position());
}

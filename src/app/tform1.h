// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the sliders, number fields, notations, colour entries,
// brightness row, magnifier and palettes. Setting the current colour means
// setting the three colour sliders (ReglerSetzen); each slider that moves
// writes its number field and refreshes the rest. Readers of the colour
// take it from where the refresh left it: the refresh and the brightness
// row from the number fields (which may hold text no slider wrote), the
// HTML field's reader, the colour dialog and the picking from the preview
// swatch, the announcements from the sliders.
#pragma once

#include "app/dienste.h"
#include "colour/farbe.h"
#include "colour/notationen.h"
#include "picker/bildschirm.h"
#include "steuerelemente/ereignisse.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/malen.h"
#include "steuerelemente/tcolorbox.h"
#include "steuerelemente/tcolordialog.h"
#include "steuerelemente/timage.h"
#include "steuerelemente/tlabelededit.h"
#include "steuerelemente/tmaskedit.h"
#include "steuerelemente/tscrollbar.h"

#include <QWidget>

#include <array>

class QPushButton;
class QStackedWidget;
class QComboBox;
class TShape;
class Lupe;
class Farbquelle;
class Ziehsteuerung;
class Tastenbedienung;
class QTimer;

class TForm1 : public QWidget, public Meldungsfenster, public Systemfarbenfenster {
    Q_OBJECT
public:
    explicit TForm1(Dienste dienste, QWidget* parent = nullptr);

    const Meldungsanzeige& Meldungen() const override { return dienste_.meldungsanzeige; }
    const SystemfarbenQuelle& Systemfarben() const override { return dienste_.systemfarben; }

    // Start-up: runs the creation handler, then shows the window centred.
    void Starten();
    // Font and pictures for the device pixel ratio the window is shown at;
    // run again whenever the window moves to another screen.
    void BildschirmAnpassen();

    // Synchronisation
    void ReglerSetzen(TColor farbe);
    void AnzeigenAktualisieren();
    void ScrollRot();
    void ScrollGruen();
    void ScrollBlau();
    void RGBWertumwandlung();
    void ComboBox1Change();

    // Colour entry
    // An editable notation's field: its text changed, and a typed character.
    void NotationsfeldChange(const Notation& art);
    void NotationsfeldKeyPress(const Notation& art, QChar& zeichen);
    void ColorBox1Change();
    void ColorBox1DropDown();
    void OeffnenWindowsDialogClick();

    // Brightness
    void ScrollBarHellChange();
    void AnzeigeHellMouseDown();

    // Output
    void ZwischenablageClick();
    void ZwischenablageEndeClick();
    void WebButtonClick();

    // Screen picking
    void JvZoom1MouseDown(Qt::MouseButton taste);
    void FormMouseMove();
    // A release on the window: the end of a picking where the window keeps
    // the pointer (X11); where the source follows the pointer itself
    // (Wayland), the release of the press that began it is not the end.
    void FormMouseUp();
    // Takes the preview's colour and ends the picking.
    void AufnahmeNehmen();
    // Picking by keys: starts as a left press on the magnifier does, with
    // the preview at once on the pixel under the pointer; the arrow keys
    // move the pointer, and the end is AufnahmeNehmen or AufnahmeAbbrechen.
    void AufnahmeMitTastenStarten();
    void ZeigerSchieben(int dx, int dy);
    // Ends a picking with the preview as it was at the start: nothing taken.
    void AufnahmeAbbrechen();

    // Palettes
    void PalAuswahlChange();
    bool DragOver(QWidget* sender, QWidget* quelle);
    void DragDrop(QWidget* sender, QWidget* quelle);
    void CFarbenLaden();
    void CFarbenSpeichern();
    // The keyboard's drops: a swatch on the preview (its colour becomes the
    // current colour) and the preview on a swatch (it stores the current
    // colour). Refused exactly as the drag would be.
    void FarbeUebernehmen(TShape* feld);
    void FarbeAblegen(TShape* feld);

    // The current colour (the sliders') as a screen reader hears it, in
    // the words after an action (Ansagen): "#12C0FF".
    QString AktuelleFarbeAlsText() const;

    // A picking runs.
    bool AufnahmeLaeuft() const { return AufnahmeAktiv; }
    // The picking goes on after the release of the press that began it.
    bool AufnahmeNachLoslassen() const { return AufnahmeBleibt; }
    // The field the window made for a row of Notationen.
    TLabeledEdit* Notationsfeld(const Notation& art) const { return Notationsfelder[NotationsNummer(art)]; }

protected:
    bool event(QEvent* ereignis) override;
    // The window's own pointer events; during a picking they come from
    // anywhere on the screen (the window holds the pointer).
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    // The keys are the window's own, kept in a part of their own.
    friend class Tastenbedienung;

    Dienste dienste_;
    Bildschirmzugang schirm_;

    // Controls, named as the window's vocabulary has them. Others reach
    // them by these names as object names (QObject::findChild), as tools do.
    TScrollBar* ScrollBarRot;
    TScrollBar* ScrollBarGruen;
    TScrollBar* ScrollBarBlau;
    TMaskEdit* AnzeigeRGBRot;
    TMaskEdit* AnzeigeRGBGruen;
    TMaskEdit* AnzeigeRGBBlau;
    TScrollBar* ScrollBarHell;
    QComboBox* ComboBox1;
    // One field per row of Notationen, in its order.
    std::array<TLabeledEdit*, NotationenAnzahl> Notationsfelder{};
    // The fields by their names, as tests and tools reach them.
    TLabeledEdit* AnzeigeRGBVoll;
    TLabeledEdit* AnzeigeHTMLVoll;
    TLabeledEdit* AnzeigeTColor;
    QPushButton* Zwischenablage;
    QPushButton* ZwischenablageEnde;
    QPushButton* OeffnenWindowsDialog;
    TColorBox* ColorBox1;
    QComboBox* PalAuswahl;
    QPushButton* Button1;
    QStackedWidget* Farbpaletten;
    Lupe* JvZoom1;
    TColorDialog* ColorDialog1 = nullptr; // made at its first opening

    TShape* AnzeigeFarbe;
    TShape* AnzeigeHell;
    TImage* Image1;
    QLabel* Label1;
    TShape* FeldRot;
    TShape* FeldGruen;
    TShape* FeldBlau;
    TShape* Shape1;
    TShape* Shape2;
    std::array<QWidget*, 4> Pal{};
    std::array<TShape*, 48> CFarbe{}; // CFarbe[0] is CFarbe1

    bool AufnahmeAktiv = false;
    bool AufnahmePerTaste = false;     // the picking was started by a key
    bool AufnahmeBleibt = false;       // it goes on after the release (Wayland)
    Ziehsteuerung* Ziehen = nullptr;   // drag and drop between the 49 swatches
    Tastenbedienung* Tasten = nullptr; // keys for the swatches, previews, magnifier, logo

    void SteuerelementeErzeugen();
    void NotationsfelderErzeugen();
    // The refresh's writes of the notations due at this point, in the
    // table's order.
    void NotationenSchreiben(NotationsZeitpunkt zeitpunkt);
    void RahmenErzeugen();
    void PalettenErzeugen();
    void Platzieren();
    void EreignisseBinden();
    // Names every control for screen readers once they exist.
    void NamenVergeben();
    // Focus policies, the Tab order and the keys of the elements that
    // formerly only the mouse reached.
    void TastenbedienungEinrichten();

    // The way colours are taken from the screen here, chosen at the first
    // picking; its signals end or feed the picking.
    Farbquelle& Quelle();
    void QuelleVerbinden();
    void QuelleBeenden();
    Farbquelle* quelle_ = nullptr;
    int oben_ = 0; // height of the window's own title bar, where it has one
    qreal bildschirmVerhaeltnis_ = 0;
    TColor vorAufnahme_ = clBlack; // the preview when the picking began
    QTimer* zeigerRuhe_ = nullptr; // a picking by keys: the pointer has rested
    void ZeigerRuheAbwarten();
    // What a screen reader hears after a drop.
    void AblageAnsagen(TShape* ziel, TShape* herkunft);
    void ZiehenEinrichten();
};

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tastenbedienung.h"

#include "app/tform1.h"
#include "palette/raster.h"
#include "picker/lupe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/tshape.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

namespace {

bool Ohne(const QKeyEvent& taste, Qt::KeyboardModifiers erlaubt = {})
{
    return (taste.modifiers() & ~(Qt::KeypadModifier | erlaubt)) == Qt::NoModifier;
}

bool IstEingabe(const QKeyEvent& taste)
{
    return taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter;
}

// Return, Enter or Space with no modifier: the key that stands for a click.
bool IstAusloeser(const QKeyEvent& taste)
{
    return (IstEingabe(taste) || taste.key() == Qt::Key_Space) && Ohne(taste);
}

// Storing the current colour: Insert, and Ctrl+V for where Insert does not
// reach the program. Orca's default (desktop) layout takes Insert as its own
// modifier key; Ctrl+V is bound in none of its layouts, and it pastes, as
// "Einfügen" does.
bool IstAblegen(const QKeyEvent& taste)
{
    return (taste.key() == Qt::Key_Insert && Ohne(taste))
        || (taste.key() == Qt::Key_V && Ohne(taste, Qt::ControlModifier)
            && (taste.modifiers() & Qt::ControlModifier))
        || (IstEingabe(taste) && Ohne(taste, Qt::ControlModifier));
}

QString MenueText(const char* text, const QList<QKeySequence>& tasten)
{
    // Qt shows what follows the tab as the entry's keys, alternatives
    // separated the way Qt itself lists them ("Einfg; Strg+V").
    return QString::fromUtf8(text) + QLatin1Char('\t')
        + QKeySequence::listToString(tasten, QKeySequence::NativeText);
}

} // namespace

void TForm1::TastenbedienungEinrichten()
{
    // TabFocus only: a click keeps giving the focus to no one, as before.
    for (QWidget* w :
         {static_cast<QWidget*>(AnzeigeHell), static_cast<QWidget*>(JvZoom1), static_cast<QWidget*>(Image1)})
        w->setFocusPolicy(Qt::TabFocus);
    // Qt orders only widgets that take focus; the swatches' stop is narrowed
    // to one place afterwards.
    for (TShape* feld : CFarbe)
        feld->setFocusPolicy(Qt::TabFocus);
    QList<QWidget*> reihe;
    reihe << ScrollBarRot << ScrollBarGruen << ScrollBarBlau << AnzeigeRGBRot << AnzeigeRGBGruen << AnzeigeRGBBlau
          << ScrollBarHell << AnzeigeHell << JvZoom1 << ComboBox1;
    // Only the shown one is a stop.
    for (TLabeledEdit* feld : Notationsfelder)
        reihe << feld;
    reihe << Zwischenablage << ZwischenablageEnde << Image1 << OeffnenWindowsDialog << ColorBox1 << PalAuswahl
          << Button1;
    for (TShape* feld : CFarbe)
        reihe << feld;
    for (int i = 1; i < reihe.size(); ++i)
        setTabOrder(reihe[i - 1], reihe[i]);
    Tasten = new Tastenbedienung(*this);
}

Tastenbedienung::Tastenbedienung(TForm1& form) : QObject(&form), form_(form)
{
    for (QWidget* w : {static_cast<QWidget*>(form_.AnzeigeHell), static_cast<QWidget*>(form_.JvZoom1),
                       static_cast<QWidget*>(form_.Image1)})
        w->installEventFilter(this);
    for (TShape* feld : form_.CFarbe)
        feld->installEventFilter(this);
    StoppSetzen(0, 0);
}

TShape* Tastenbedienung::Feld(QObject* objekt) const
{
    for (TShape* feld : form_.CFarbe)
        if (feld == objekt)
            return feld;
    return nullptr;
}

TShape* Tastenbedienung::Palettenstopp() const
{
    const int seite = qMax(0, form_.Farbpaletten->currentIndex());
    return form_.CFarbe[PalettenNummerAn(seite, spalte_, zeile_) - 1];
}

void Tastenbedienung::StoppSetzen(int spalte, int zeile)
{
    spalte_ = spalte;
    zeile_ = zeile;
    for (int nummer = 1; nummer <= PalettenFarbenAnzahl; ++nummer) {
        const PalettenPlatz platz = PalettenPlatzVon(nummer);
        const bool stopp = platz.spalte == spalte && platz.zeile == zeile;
        form_.CFarbe[nummer - 1]->setFocusPolicy(stopp ? Qt::TabFocus : Qt::NoFocus);
    }
}

bool Tastenbedienung::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() == QEvent::ContextMenu) {
        // The menu key; a right click keeps doing nothing.
        TShape* feld = Feld(objekt);
        if (!feld || static_cast<QContextMenuEvent*>(ereignis)->reason() != QContextMenuEvent::Keyboard)
            return false;
        MenueZeigen(feld);
        return true;
    }
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    const auto& taste = *static_cast<QKeyEvent*>(ereignis);
    if (objekt == form_.JvZoom1)
        return LupenTaste(taste);
    if (objekt == form_.AnzeigeHell)
        return HellTaste(taste);
    if (objekt == form_.Image1)
        return LogoTaste(taste);
    if (TShape* feld = Feld(objekt))
        return FeldTaste(*feld, taste);
    return false;
}

bool Tastenbedienung::FeldTaste(TShape& feld, const QKeyEvent& taste)
{
    const int k = taste.key();
    if ((k == Qt::Key_Menu && Ohne(taste)) || (k == Qt::Key_F10 && taste.modifiers() == Qt::ShiftModifier)) {
        MenueZeigen(&feld);
        return true;
    }
    if (IstAusloeser(taste)) {
        form_.FarbeUebernehmen(&feld);
        return true;
    }
    if (IstAblegen(taste)) {
        form_.FarbeAblegen(&feld);
        return true;
    }
    return Ohne(taste) && FeldBewegen(feld, k);
}

bool Tastenbedienung::FeldBewegen(TShape& feld, int taste)
{
    const int nummer =
        static_cast<int>(std::find(form_.CFarbe.begin(), form_.CFarbe.end(), &feld) - form_.CFarbe.begin()) + 1;
    const PalettenPlatz platz = PalettenPlatzVon(nummer);
    int spalte = platz.spalte;
    int zeile = platz.zeile;
    switch (taste) {
    case Qt::Key_Left: spalte = qMax(0, spalte - 1); break;
    case Qt::Key_Right: spalte = qMin(PalettenSpalten - 1, spalte + 1); break;
    case Qt::Key_Up: zeile = 0; break;
    case Qt::Key_Down: zeile = PalettenZeilen - 1; break;
    case Qt::Key_Home: spalte = zeile = 0; break;
    case Qt::Key_End:
        spalte = PalettenSpalten - 1;
        zeile = PalettenZeilen - 1;
        break;
    default: return false;
    }
    TShape* ziel = form_.CFarbe[PalettenNummerAn(platz.seite, spalte, zeile) - 1];
    // The new stop takes the focus before the old one gives up its policy.
    ziel->setFocusPolicy(Qt::TabFocus);
    ziel->setFocus(Qt::TabFocusReason);
    StoppSetzen(spalte, zeile);
    return true;
}

void Tastenbedienung::MenueZeigen(TShape* feld)
{
    if (QApplication::activePopupWidget())
        return;
    // One menu for the window's life, not one deleted as it closes: Qt's
    // bridge to screen readers holds each key back until the reader has
    // answered and then hands it to its target, and it loses its copy of a
    // key (the release of the Return that chose an entry) whose target has
    // gone meanwhile.
    if (!menue_) {
        menue_ = new QMenu(&form_);
        menue_->setObjectName(QStringLiteral("Palettenmenue"));
    }
    QMenu* menue = menue_;
    menue->clear();
    const QPointer<TShape> ziel = feld;
    QAction* erster = menue->addAction(MenueText("Farbe &übernehmen", {Qt::Key_Return}), this, [this, ziel] {
        if (ziel)
            form_.FarbeUebernehmen(ziel);
    });
    menue->addAction(MenueText("Aktuelle Farbe hier &ablegen", {Qt::Key_Insert, Qt::CTRL | Qt::Key_V}), this,
                     [this, ziel] {
                         if (ziel)
                             form_.FarbeAblegen(ziel);
                     });
    // Opened by a key, the menu starts on its first entry, which a screen
    // reader then says.
    menue->popup(feld->mapToGlobal(QPoint(0, feld->height())));
    menue->setActiveAction(erster);
}

bool Tastenbedienung::HellTaste(const QKeyEvent& taste)
{
    if (!IstAusloeser(taste))
        return false;
    Ausfuehren(form_.AnzeigeHell, [this] { form_.AnzeigeHellMouseDown(); });
    return true;
}

bool Tastenbedienung::LogoTaste(const QKeyEvent& taste)
{
    if (!IstEingabe(taste) || !Ohne(taste))
        return false;
    // A held key repeats; the page opens once.
    if (!taste.isAutoRepeat())
        Ausfuehren(form_.Image1, form_.Image1->OnClick);
    return true;
}

bool Tastenbedienung::LupenTaste(const QKeyEvent& taste)
{
    // A picking that goes on after the release (Wayland) is led by keys too.
    if (form_.AufnahmeAktiv && (form_.AufnahmePerTaste || form_.AufnahmeBleibt))
        return AufnahmeTaste(taste);
    if (!IstAusloeser(taste))
        return false;
    if (!taste.isAutoRepeat())
        Ausfuehren(form_.JvZoom1, [this] { form_.AufnahmeMitTastenStarten(); });
    return true;
}

bool Tastenbedienung::AufnahmeTaste(const QKeyEvent& taste)
{
    // Every key stays here while picking: Tab would leave the pointer
    // grabbed with no key left to end it.
    QWidget* lupe = form_.JvZoom1;
    const int schritt = taste.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (taste.key()) {
    case Qt::Key_Left: Ausfuehren(lupe, [this, schritt] { form_.ZeigerSchieben(-schritt, 0); }); break;
    case Qt::Key_Right: Ausfuehren(lupe, [this, schritt] { form_.ZeigerSchieben(schritt, 0); }); break;
    case Qt::Key_Up: Ausfuehren(lupe, [this, schritt] { form_.ZeigerSchieben(0, -schritt); }); break;
    case Qt::Key_Down: Ausfuehren(lupe, [this, schritt] { form_.ZeigerSchieben(0, schritt); }); break;
    case Qt::Key_Escape: Ausfuehren(lupe, [this] { form_.AufnahmeAbbrechen(); }); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!taste.isAutoRepeat())
            Ausfuehren(lupe, [this] { form_.AufnahmeNehmen(); });
        break;
    default: break;
    }
    return true;
}

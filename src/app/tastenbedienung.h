// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard for the elements that only the mouse served: the visible
// palette page's twelve swatches as one Tab stop (arrow keys, Home and End
// move within it; a context menu offers both of its actions), the
// brightness preview, the magnifier (a picking by keys) and the logo. Each
// key runs what the mouse gesture it stands for runs, through the same
// handlers, so every rule and refusal of the gesture holds.
#pragma once

#include <QObject>

class QKeyEvent;
class QMenu;
class TForm1;
class TShape;

class Tastenbedienung : public QObject {
    Q_OBJECT
public:
    explicit Tastenbedienung(TForm1& form);

    // The swatch of the visible page that holds the palette's Tab stop. The
    // stop keeps its place on the grid when the page changes.
    TShape* Palettenstopp() const;
    // Opens the swatch's context menu below it, unless a menu is open.
    void MenueZeigen(TShape* feld);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    TShape* Feld(QObject* objekt) const;
    void StoppSetzen(int spalte, int zeile);
    bool FeldTaste(TShape& feld, const QKeyEvent& taste);
    bool FeldBewegen(TShape& feld, int taste);
    bool HellTaste(const QKeyEvent& taste);
    bool LogoTaste(const QKeyEvent& taste);
    bool LupenTaste(const QKeyEvent& taste);
    bool AufnahmeTaste(const QKeyEvent& taste);

    TForm1& form_;
    int spalte_ = 0;
    int zeile_ = 0;
    QMenu* menue_ = nullptr; // made at its first use, kept with the window
};

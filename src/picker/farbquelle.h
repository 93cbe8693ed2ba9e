// SPDX-License-Identifier: GPL-3.0-or-later
// The ways a colour is taken from the screen, one per kind of desktop, all
// behind one interface. A live source reads the screen while the user
// points, so the magnifier and the preview follow the pointer: the X11
// screen, the copy of a Wayland compositor's outputs. A one-shot source
// hands the whole picking to the desktop and answers with a colour: the
// portal. The session (desktop/sitzung.h) decides which one serves, by the
// table in farbquelle.cpp: a new source is one file and one row there.
#pragma once

#include "colour/farbe.h"

#include <QObject>
#include <QString>

class Bildschirm;
class Bildschirmzugang;
class QWidget;
struct Desktopsitzung;

class Farbquelle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString Name() const = 0;
    // Live: the screen it reads (pointer, monitors, pixels); null for a
    // one-shot source.
    virtual Bildschirm* Schirm() { return nullptr; }
    bool Live() { return Schirm() != nullptr; }
    // Live: true where the window itself keeps the pointer during a
    // picking (X11), so that its own release ends it; false where the
    // source follows the pointer and tells the end (Nehmen, Abbrechen),
    // and the picking goes on after the release of the press that began it.
    virtual bool FensterFolgt() const { return true; }
    // Begins a picking for the window: a live source makes ready to read,
    // a one-shot one asks the desktop. False with the reason when it cannot.
    virtual bool Beginnen(QWidget* fenster, QString* grund) = 0;
    // Ends a live picking; everything the source showed or held goes.
    virtual void Beenden() {}

Q_SIGNALS:
    // A live source that follows the pointer itself.
    void Bewegt();
    void Nehmen();
    void Abbrechen();
    void Taste(int taste, Qt::KeyboardModifiers umschalter, bool wiederholt);
    // The source cannot go on (its compositor went away).
    void Verloren();
    // A one-shot source's answer; a cancel by the user sends nothing.
    void FarbeGewaehlt(TColor farbe);
    void Fehlgeschlagen();
};

// The gesture of a picking here, for the magnifier's description: drag and
// release (the window follows the pointer), click, point and click (the
// picking goes on after the release), or the desktop's own picker.
// The window's screen counts where it is one handed in (a test's).
enum class Geste { Ziehen, ZeigenUndKlicken, Desktop };
Geste GesteHier(const Desktopsitzung& sitzung, const Bildschirmzugang& schirm);

// The first source of the table that fits the session and opens, owned by
// `besitzer`; the portal's when no live one does. The window's own source
// reads `schirm`.
Farbquelle* FarbquelleWaehlen(const Desktopsitzung& sitzung, Bildschirmzugang& schirm, QObject* besitzer);

// The sources, one file each: null when they cannot serve here.
Farbquelle* FensterquelleOeffnen(Bildschirmzugang& schirm, QObject* besitzer);
Farbquelle* WaylandquelleOeffnen(QObject* besitzer);
Farbquelle* PortalquelleOeffnen(QObject* besitzer);

// SPDX-License-Identifier: GPL-3.0-or-later
// Drag and drop between the window's own swatches, the way the palettes
// need it: a left press on a taking-part shape starts a drag at once (the
// press reaches no other handler), the target is the shape under the
// pointer, the cursor shows whether it accepts, and releasing the left or
// the right button drops. Escape or losing the pointer cancels. No Qt drag
// (no drag image, no other program takes part): the pointer is grabbed by
// the dragged shape and its moves are followed here.
#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QMouseEvent;

class Ziehsteuerung : public QObject {
    Q_OBJECT
public:
    // Asked at the start, at every move and before the drop: does the target
    // take the source? Then the drop. Both must not throw.
    using Annehmen = std::function<bool(QWidget* ziel, QWidget* quelle)>;
    using Ablegen = std::function<void(QWidget* ziel, QWidget* quelle)>;

    Ziehsteuerung(Annehmen annehmen, Ablegen ablegen, QObject* parent = nullptr);
    ~Ziehsteuerung() override;

    // The widget can be dragged and dropped onto; all others refuse.
    void Teilnehmen(QWidget* form);

    // A drop made without the pointer (by the keyboard): refused as a
    // release over ziel would be (ziel or quelle not taking part, hidden or
    // disabled, the accept test, a drag under way), otherwise dropped.
    // True when it dropped.
    bool Fallenlassen(QWidget* ziel, QWidget* quelle);

    bool Aktiv() const { return aktiv_; }
    QWidget* Quelle() const { return quelle_; }
    // The shape under the pointer that takes part, or null.
    // The shape under a pointer event's position, taken relative to the
    // widget that received it: global positions are not reliable where the
    // desktop does not tell clients where their windows are (XWayland).
    QWidget* ZielAn(QObject* empfaenger, const QMouseEvent* maus) const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    bool Starten(QWidget* quelle, const QMouseEvent* maus);
    bool WaehrendDesZiehens(QObject* objekt, QEvent* ereignis);
    void Verfolgen(QObject* empfaenger, const QMouseEvent* maus);
    void Beenden();

    Annehmen annehmen_;
    Ablegen ablegen_;
    QSet<QWidget*> teilnehmer_;
    QPointer<QWidget> quelle_;
    QWidget* quelleRoh_ = nullptr; // still known while it is destroyed
    bool aktiv_ = false;
};

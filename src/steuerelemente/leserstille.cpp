// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/leserstille.h"

#include <QAccessible>
#include <QList>

namespace {

struct Feld {
    QObject* objekt;
    LeserStille::Art art;
    QList<int> verschwiegen; // the kinds kept back
};

struct Stille {
    QList<Feld> felder;
    QAccessible::UpdateHandler vorher = nullptr;
};

Stille& Zustand()
{
    static Stille zustand;
    return zustand;
}

bool Verschweigen(const QAccessibleEvent& ereignis)
{
    const auto typ = ereignis.type();
    const bool lage = typ == QAccessible::TextSelectionChanged || typ == QAccessible::TextCaretMoved;
    const bool text =
        typ == QAccessible::TextInserted || typ == QAccessible::TextRemoved || typ == QAccessible::TextUpdated;
    if (!lage && !text)
        return false;
    bool verschwiegen = false;
    for (Feld& feld : Zustand().felder) {
        if (feld.objekt == ereignis.object() && (lage || feld.art == LeserStille::Art::AllesText)) {
            feld.verschwiegen << int(typ);
            verschwiegen = true;
        }
    }
    return verschwiegen;
}

// Installed only while a field is kept quiet. Qt calls it in place of the
// platform's bridge, so what passes goes on to the handler before it or,
// with none, to the bridge by a second updateAccessibility. That repeats
// what updateAccessibility does before it calls a handler: an item view's
// model change bookkeeping, for table model events, which no write of a
// text field raises.
void Filtern(QAccessibleEvent* ereignis)
{
    if (Verschweigen(*ereignis))
        return;
    if (QAccessible::UpdateHandler vorher = Zustand().vorher) {
        vorher(ereignis);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(ereignis);
    QAccessible::installUpdateHandler(Filtern);
}

} // namespace

LeserStille::LeserStille(QObject* feld, Art art, bool wirksam) : wirksam_(wirksam)
{
    if (!wirksam_)
        return;
    Stille& zustand = Zustand();
    if (zustand.felder.isEmpty())
        zustand.vorher = QAccessible::installUpdateHandler(Filtern);
    platz_ = int(zustand.felder.size());
    zustand.felder.append({feld, art, {}});
}

LeserStille::~LeserStille()
{
    if (!wirksam_)
        return;
    Stille& zustand = Zustand();
    zustand.felder.removeLast();
    if (zustand.felder.isEmpty())
        QAccessible::installUpdateHandler(zustand.vorher);
}

bool LeserStille::Verschwiegen(int ereignisart) const
{
    return wirksam_ && Zustand().felder.at(platz_).verschwiegen.contains(ereignisart);
}

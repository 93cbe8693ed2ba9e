// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/listenzugang.h"

#include "app/barrierefreiheit.h"
#include "app/lesegrenzen.h"
#include "steuerelemente/fensterstil.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QHash>
#include <QPointer>
#include <QStyleOptionComboBox>

#include <utility>

namespace {

// One entry of a closed list, which may not even have made its popup yet.
// The current one takes the focus when a key changes it, so that a screen
// reader says the new entry: Orca takes the list's own value change as
// redundant and says nothing.
class EintragZugang : public QAccessibleInterface {
public:
    EintragZugang(QComboBox* liste, int zeile) : liste_(liste), zeile_(zeile) {}

    bool isValid() const override { return liste_ && zeile_ < liste_->count(); }
    // No object of its own: the list's object maps to the list.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return liste_ ? liste_->window()->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(liste_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text art) const override
    {
        return art == QAccessible::Name && isValid() ? liste_->itemText(zeile_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A closed list shows only its current entry, in its field beside the
    // arrow.
    QRect rect() const override
    {
        if (!aktuell())
            return {};
        QStyleOptionComboBox option;
        option.initFrom(liste_);
        option.frame = liste_->hasFrame();
        const QRect feld =
            liste_->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, liste_);
        return feld.translated(liste_->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State zustand;
        if (!isValid())
            return zustand;
        zustand.selectable = true;
        zustand.focusable = true;
        zustand.selected = aktuell();
        zustand.focused = aktuell() && liste_->hasFocus();
        zustand.invisible = !aktuell() || !liste_->isVisible();
        return zustand;
    }

    const QComboBox* Liste() const { return liste_; }
    int Zeile() const { return zeile_; }

private:
    bool aktuell() const { return isValid() && zeile_ == liste_->currentIndex(); }

    QPointer<QComboBox> liste_;
    int zeile_;
};

// The list's popup while it is open.
QAbstractItemView* OffeneAnsicht(const QComboBox* liste)
{
    QAbstractItemView* ansicht = ListenAnsicht(liste);
    return ansicht && ansicht->isVisible() ? ansicht : nullptr;
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
// The closed list's selection is its current entry. Orca 48 takes a list's
// value from there (or else from the list's name, before its text); Qt
// offers readers a selection from 6.5 on. The open list's child is its
// popup, which has a selection of its own.
class ListenZugang;
class EintragsAuswahl : public QAccessibleSelectionInterface {
public:
    explicit EintragsAuswahl(const ListenZugang& liste) : liste_(liste) {}

    int selectedItemCount() const override { return int(selectedItems().size()); }
    QList<QAccessibleInterface*> selectedItems() const override;
    // A reader's choice is the user's: it runs the list's handler.
    bool select(QAccessibleInterface* eintrag) override;
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }

private:
    const ListenZugang& liste_;
};
#endif

// On Linux Qt names a drop-down list by its current entry and ignores the
// name it was given, so a screen reader hears "HTML-Farbwerte" with no word
// of what the list chooses. Here a given name wins; the current entry stays
// readable as the list's value and text, where readers look for it.
// The open list's child is its popup; the closed list's children are its
// entries, so that a reader's look into it does not make the popup.
class ListenZugang : public QAccessibleWidget, public TextOhneLage {
public:
    explicit ListenZugang(QComboBox* liste) : QAccessibleWidget(liste, QAccessible::ComboBox) {}
    ~ListenZugang() override
    {
        for (QAccessible::Id id : std::as_const(eintraege_))
            QAccessible::deleteAccessibleInterface(id);
    }

    void* interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        if (typ == QAccessible::SelectionInterface)
            return static_cast<QAccessibleSelectionInterface*>(&auswahl_);
#endif
        return QAccessibleWidget::interface_cast(typ);
    }

    int childCount() const override
    {
        return OffeneAnsicht(liste()) ? 1 : liste()->count();
    }
    QAccessibleInterface* child(int index) const override
    {
        if (QAbstractItemView* ansicht = OffeneAnsicht(liste()))
            return index == 0 ? QAccessible::queryAccessibleInterface(ansicht) : nullptr;
        return index >= 0 && index < liste()->count() ? Eintrag(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        if (!kind)
            return -1;
        if (QAbstractItemView* ansicht = OffeneAnsicht(liste()))
            return kind->object() == ansicht ? 0 : -1;
        const auto* eintrag = dynamic_cast<const EintragZugang*>(kind);
        return eintrag && eintrag->Liste() == liste() && eintrag->isValid() ? eintrag->Zeile() : -1;
    }
    QAccessibleInterface* childAt(int, int) const override
    {
        return nullptr;
    }

    // Made when first asked for and kept, so that the entry stays the same
    // object for a reader.
    QAccessibleInterface* Eintrag(int zeile) const
    {
        auto id = eintraege_.constFind(zeile);
        if (id == eintraege_.constEnd())
            id = eintraege_.insert(zeile,
                                   QAccessible::registerAccessibleInterface(new EintragZugang(liste(), zeile)));
        return QAccessible::accessibleInterface(*id);
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value || (art == QAccessible::Name && widget()->accessibleName().isEmpty()))
            return liste()->currentText();
        return QAccessibleWidget::text(art);
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override
    {
        if (aktion != showMenuAction() && aktion != pressAction())
            return QAccessibleWidget::doAction(aktion);
        if (liste()->view()->isVisible())
            liste()->hidePopup();
        else
            liste()->showPopup();
    }

    // The entry as read-only text without selection or cursor.
    QString text(int anfang, int ende) const override
    {
        return liste()->currentText().mid(anfang, ende - anfang);
    }
    int characterCount() const override
    {
        return int(liste()->currentText().size());
    }
    void selection(int, int* anfang, int* ende) const override
    {
        *anfang = *ende = 0;
    }
    int selectionCount() const override
    {
        return 0;
    }
    void addSelection(int, int) override
    {}
    void removeSelection(int) override
    {}
    void setSelection(int, int, int) override
    {}
    int cursorPosition() const override
    {
        return 0;
    }
    void setCursorPosition(int) override
    {}

    QComboBox* liste() const
    {
        return static_cast<QComboBox*>(widget());
    }

private:
    mutable QHash<int, QAccessible::Id> eintraege_;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    EintragsAuswahl auswahl_{*this};
#endif
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
QList<QAccessibleInterface*> EintragsAuswahl::selectedItems() const
{
    const int zeile = liste_.liste()->currentIndex();
    if (zeile < 0 || OffeneAnsicht(liste_.liste()))
        return {};
    return {liste_.Eintrag(zeile)};
}

bool EintragsAuswahl::select(QAccessibleInterface* eintrag)
{
    const int zeile = liste_.indexOfChild(eintrag);
    if (zeile < 0 || OffeneAnsicht(liste_.liste()))
        return false;
    liste_.liste()->setCurrentIndex(zeile);
    return true;
}
#endif

} // namespace

QAccessibleInterface* ListenZugangFuer(QComboBox* liste)
{
    return liste->isEditable() ? nullptr : new ListenZugang(liste);
}

void EintragAnsagen(QComboBox* liste)
{
    QObject::connect(liste, &QComboBox::currentIndexChanged, liste, [liste](int zeile) {
        // The open list's view moves its own focus; an entry changed while
        // the list has no focus (the wheel, the program) is not the user's
        // next stop.
        if (!QAccessible::isActive() || zeile < 0 || OffeneAnsicht(liste) || !liste->hasFocus())
            return;
        auto* zugang = dynamic_cast<ListenZugang*>(QAccessible::queryAccessibleInterface(liste));
        if (!zugang)
            return;
        QAccessibleEvent ereignis(zugang->Eintrag(zeile), QAccessible::Focus);
        QAccessible::updateAccessibility(&ereignis);
    });
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/barrierefreiheit.h"

#include "app/fehlerbehandlung.h"
#include "app/fensterstil.h"
#include "app/lesegrenzen.h"
#include "app/timage.h"
#include "app/tmaskedit.h"
#include "app/wertzugang.h"
#include "palette/raster.h"
#include "palette/tshape.h"
#include "picker/bildschirm.h"
#include "picker/lupe.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyleOptionComboBox>

#include <utility>

namespace {

// A control's actions for readers: pairs of name and key (TastenAktion).
constexpr const char* Aktionen = "tintaroAktionen";

QVariant TastenPaar(const QString& name, int taste)
{
    return QVariantList{name, taste};
}

// A control whose actions are keys of its own (TastenAktion), besides Qt's.
class TastenZugang : public QAccessibleWidget {
public:
    TastenZugang(QWidget* widget, QAccessible::Role rolle) : QAccessibleWidget(widget, rolle) {}

    QStringList actionNames() const override
    {
        QStringList namen;
        for (const QVariant& paar : Paare())
            namen << paar.toList().value(0).toString();
        return namen + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override
    {
        for (const QVariant& paar : Paare()) {
            if (paar.toList().value(0).toString() != aktion)
                continue;
            QWidget* ziel = widget();
            // Keys that follow (a picking by keys) go where the focus is.
            if (ziel->focusPolicy() != Qt::NoFocus)
                ziel->setFocus(Qt::OtherFocusReason);
            const int taste = paar.toList().value(1).toInt();
            QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, Qt::NoModifier));
            QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, Qt::NoModifier));
            return;
        }
        QAccessibleWidget::doAction(aktion);
    }

protected:
    virtual QVariantList Paare() const { return widget()->property(Aktionen).toList(); }
};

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
        return QAccessibleWidget::interface_cast(typ);
    }

    int childCount() const override { return OffeneAnsicht(liste()) ? 1 : liste()->count(); }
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
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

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
    QString text(int anfang, int ende) const override { return liste()->currentText().mid(anfang, ende - anfang); }
    int characterCount() const override { return int(liste()->currentText().size()); }
    void selection(int, int* anfang, int* ende) const override { *anfang = *ende = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

private:
    QComboBox* liste() const { return static_cast<QComboBox*>(widget()); }

    mutable QHash<int, QAccessible::Id> eintraege_;
};

// A swatch is a picture of its colour, and the colour is its description.
// Shapes left without a name are decoration and stay plain. The palette's
// swatches (CFarbe1 to CFarbe48) are named and given their keys here, when
// a reader asks, rather than each at start: numbered on each page as the
// palette file numbers them, with the keys their context menu names.
class FlaechenZugang : public TastenZugang {
public:
    explicit FlaechenZugang(TShape* form) : TastenZugang(form, QAccessible::Graphic) {}

    QAccessible::Role role() const override { return benannt() ? QAccessible::Graphic : QAccessible::Client; }
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Description && benannt())
            return FarbeAlsText(*static_cast<const TShape*>(widget()));
        if (const int nummer = Palettennummer(); art == QAccessible::Name && nummer > 0)
            return QStringLiteral("Palette %1, Farbe %2")
                .arg((nummer - 1) / FarbenJeSeite + 1)
                .arg((nummer - 1) % FarbenJeSeite + 1);
        return TastenZugang::text(art);
    }

protected:
    QVariantList Paare() const override
    {
        if (Palettennummer() == 0)
            return TastenZugang::Paare();
        return {TastenPaar(QStringLiteral("Farbe übernehmen"), Qt::Key_Return),
                TastenPaar(QStringLiteral("Aktuelle Farbe hier ablegen"), Qt::Key_Insert)};
    }

private:
    bool benannt() const { return Palettennummer() > 0 || !widget()->accessibleName().isEmpty(); }

    int Palettennummer() const
    {
        static const QLatin1String vorsilbe("CFarbe");
        const QString name = widget()->objectName();
        if (!name.startsWith(vorsilbe))
            return 0;
        const int nummer = QStringView(name).mid(vorsilbe.size()).toInt();
        return nummer >= 1 && nummer <= PalettenFarbenAnzahl ? nummer : 0;
    }
};

// The logo opens the web page: a link that a screen reader can follow.
class VerweisZugang : public QAccessibleWidget {
public:
    explicit VerweisZugang(TImage* bild) : QAccessibleWidget(bild, QAccessible::Link) {}

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.linked = true;
        return zustand;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& aktion) override
    {
        auto* bild = static_cast<TImage*>(widget());
        if (aktion == pressAction())
            Ausfuehren(bild, bild->OnClick);
    }
};

// The palette's pages are a group of swatches to a reader, entered at one
// of them; as Qt's layered pane, Orca 48 announced "0 items" in it. The
// pages keep their order.
class PalettenZugang : public QAccessibleWidget {
public:
    explicit PalettenZugang(QStackedWidget* stapel) : QAccessibleWidget(stapel, QAccessible::Grouping) {}

    int childCount() const override { return stapel()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        return QAccessible::queryAccessibleInterface(stapel()->widget(index));
    }
    int indexOfChild(const QAccessibleInterface* kind) const override
    {
        return kind ? stapel()->indexOf(qobject_cast<QWidget*>(kind->object())) : -1;
    }

private:
    QStackedWidget* stapel() const { return static_cast<QStackedWidget*>(widget()); }
};

QAccessibleInterface* ZugangsFabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("TScrollBar"))
        return ReglerZugang(static_cast<QScrollBar*>(objekt));
    if (klasse == QLatin1String("TMaskEdit"))
        return ZahlfeldZugang(static_cast<TMaskEdit*>(objekt));
    // The main window is a frame, where readers look for the active window.
    if (klasse == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    if (klasse == QLatin1String("QStackedWidget") && objekt->objectName() == QLatin1String("Farbpaletten"))
        return new PalettenZugang(static_cast<QStackedWidget*>(objekt));
    if (klasse == QLatin1String("TShape"))
        return new FlaechenZugang(static_cast<TShape*>(objekt));
    if (klasse == QLatin1String("TImage"))
        return new VerweisZugang(static_cast<TImage*>(objekt));
    if (klasse == QLatin1String("Lupe"))
        return new TastenZugang(static_cast<QWidget*>(objekt), QAccessible::Graphic);
    if (klasse == QLatin1String("QComboBox")) {
        auto* liste = static_cast<QComboBox*>(objekt);
        if (!liste->isEditable())
            return new ListenZugang(liste);
    }
    return TextfeldZugang(objekt);
}

} // namespace

QString FarbeAlsText(const TShape& form)
{
    const QColor farbe = MalFarbe(form.Fuellfarbe());
    return HTMLWertBilden(farbe.red(), farbe.green(), farbe.blue());
}

void ZugangsartenEinrichten()
{
    QAccessible::installFactory(ZugangsFabrik);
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

void TastenAktion(QWidget* widget, const QString& name, int taste)
{
    QVariantList paare = widget->property(Aktionen).toList();
    paare << TastenPaar(name, taste);
    widget->setProperty(Aktionen, paare);
}

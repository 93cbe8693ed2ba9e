// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/barrierefreiheit.h"

#include "app/fehlerbehandlung.h"
#include "app/listenzugang.h"
#include "app/timage.h"
#include "app/tmaskedit.h"
#include "app/zugangstext.h"
#include "palette/raster.h"
#include "palette/tshape.h"
#include "picker/bildschirm.h"
#include "picker/lupe.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>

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

// Qt presents every QScrollBar as a scroll bar; these are the colour and
// brightness sliders, with their position as value.
class ReglerZugang : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ReglerZugang(QScrollBar* regler) : QAccessibleWidget(regler, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(typ);
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return QString::number(regler()->value());
        return QAccessibleWidget::text(art);
    }

    QVariant currentValue() const override { return regler()->value(); }
    // Not a program write: the change runs its handler as the user's would,
    // through valueChanged.
    void setCurrentValue(const QVariant& wert) override { regler()->setValue(wert.toInt()); }
    QVariant maximumValue() const override { return regler()->maximum(); }
    QVariant minimumValue() const override { return regler()->minimum(); }
    QVariant minimumStepSize() const override { return regler()->singleStep(); }

private:
    QScrollBar* regler() const { return static_cast<QScrollBar*>(widget()); }
};

// A number field is a spin button with its number as value, as desktop
// readers know it from other colour choosers; its text stays readable.
class ZahlfeldZugang : public QAccessibleWidget, public QAccessibleValueInterface, public TextOhneLage {
public:
    explicit ZahlfeldZugang(TMaskEdit* feld) : QAccessibleWidget(feld, QAccessible::SpinBox) {}

    void* interface_cast(QAccessible::InterfaceType typ) override
    {
        if (typ == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (typ == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(typ);
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.editable = true;
        return zustand;
    }

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return feld()->Text();
        return QAccessibleWidget::text(art);
    }

    // A field that holds no number ("", "2 5") has no value.
    QVariant currentValue() const override
    {
        bool zahl = false;
        const int wert = feld()->Text().trimmed().toInt(&zahl);
        return zahl && !feld()->Text().trimmed().contains(u' ') ? QVariant(wert) : QVariant();
    }
    // As if typed: the sliders take it when the focus leaves the field.
    void setCurrentValue(const QVariant& wert) override
    {
        if (!feld()->isReadOnly())
            feld()->setText(QString::number(qBound(0, wert.toInt(), 255)));
    }
    QVariant maximumValue() const override { return 255; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

    QString text(int anfang, int ende) const override { return feld()->Text().mid(anfang, ende - anfang); }
    int characterCount() const override { return int(feld()->Text().size()); }
    int cursorPosition() const override { return qMin(feld()->cursorPosition(), characterCount()); }
    void setCursorPosition(int stelle) override { feld()->setCursorPosition(stelle); }
    int selectionCount() const override { return feld()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* anfang, int* ende) const override
    {
        *anfang = *ende = 0;
        if (index != 0 || !feld()->hasSelectedText())
            return;
        *anfang = feld()->selectionStart();
        *ende = qMin(feld()->selectionEnd(), characterCount());
    }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int) override { feld()->deselect(); }
    void setSelection(int, int anfang, int ende) override { feld()->setSelection(anfang, ende - anfang); }

private:
    TMaskEdit* feld() const { return static_cast<TMaskEdit*>(widget()); }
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

QAccessibleInterface* ZugangsFabrik(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("TScrollBar"))
        return new ReglerZugang(static_cast<QScrollBar*>(objekt));
    if (klasse == QLatin1String("TMaskEdit"))
        return new ZahlfeldZugang(static_cast<TMaskEdit*>(objekt));
    // The main window is a frame, where readers look for the active window.
    if (klasse == QLatin1String("TForm1"))
        return new QAccessibleWidget(static_cast<QWidget*>(objekt), QAccessible::Window);
    if (klasse == QLatin1String("TShape"))
        return new FlaechenZugang(static_cast<TShape*>(objekt));
    if (klasse == QLatin1String("TImage"))
        return new VerweisZugang(static_cast<TImage*>(objekt));
    if (klasse == QLatin1String("Lupe"))
        return new TastenZugang(static_cast<QWidget*>(objekt), QAccessible::Graphic);
    if (klasse == QLatin1String("QComboBox"))
        return ListenZugangFuer(static_cast<QComboBox*>(objekt));
    return nullptr;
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

void TastenAktion(QWidget* widget, const QString& name, int taste)
{
    QVariantList paare = widget->property(Aktionen).toList();
    paare << TastenPaar(name, taste);
    widget->setProperty(Aktionen, paare);
}

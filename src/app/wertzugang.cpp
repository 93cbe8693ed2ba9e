// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/wertzugang.h"

#include "app/lesegrenzen.h"
#include "steuerelemente/tmaskedit.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <cmath>
#include <optional>

namespace {

// The key as the user would press it on the control.
void TasteSchicken(QWidget* ziel, int taste)
{
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, taste, Qt::NoModifier));
    QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, taste, Qt::NoModifier));
}

// A reader's number within the range, or nothing for what is no number.
std::optional<int> ZahlImBereich(const QVariant& wert, int von, int bis)
{
    bool zahl = false;
    const double d = wert.toDouble(&zahl);
    if (!zahl || std::isnan(d))
        return std::nullopt;
    return int(std::lround(qBound(double(von), d, double(bis))));
}

// Qt presents every QScrollBar as a scroll bar; these are the colour and
// brightness sliders, with their position as value. Increase and Decrease
// are the arrow keys Right and Left.
class Regler : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit Regler(QScrollBar* regler) : QAccessibleWidget(regler, QAccessible::Slider) {}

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

    QStringList actionNames() const override
    {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override
    {
        if (aktion == increaseAction())
            TasteSchicken(regler(), Qt::Key_Right);
        else if (aktion == decreaseAction())
            TasteSchicken(regler(), Qt::Key_Left);
        else
            QAccessibleWidget::doAction(aktion);
    }

    QVariant currentValue() const override { return regler()->value(); }
    // Not a program write: the slider's valueChanged runs its handler as a
    // drag's would.
    void setCurrentValue(const QVariant& wert) override
    {
        QScrollBar* r = regler();
        if (const auto zahl = ZahlImBereich(wert, r->minimum(), r->maximum()))
            QMetaObject::invokeMethod(
                r, [r, z = *zahl] { r->setValue(z); }, Qt::QueuedConnection);
    }
    QVariant maximumValue() const override { return regler()->maximum(); }
    QVariant minimumValue() const override { return regler()->minimum(); }
    QVariant minimumStepSize() const override { return regler()->singleStep(); }

private:
    QScrollBar* regler() const { return static_cast<QScrollBar*>(widget()); }
};

// A number field is a spin button with its number as value, as desktop
// readers know it from other colour choosers; its text stays readable.
// Increase and Decrease are its keys Up and Down; a value set is entered as
// typed and then taken as when the field is left.
class Zahlfeld : public QAccessibleWidget, public QAccessibleValueInterface, public TextOhneLage {
public:
    explicit Zahlfeld(TMaskEdit* feld) : QAccessibleWidget(feld, QAccessible::SpinBox) {}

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

    QStringList actionNames() const override
    {
        if (feld()->isReadOnly())
            return QAccessibleWidget::actionNames();
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& aktion) override
    {
        if (aktion == increaseAction())
            TasteSchicken(feld(), Qt::Key_Up);
        else if (aktion == decreaseAction())
            TasteSchicken(feld(), Qt::Key_Down);
        else
            QAccessibleWidget::doAction(aktion);
    }

    // A field that holds no number ("", "2 5") has no value.
    QVariant currentValue() const override
    {
        bool zahl = false;
        const int wert = feld()->Text().trimmed().toInt(&zahl);
        return zahl && !feld()->Text().trimmed().contains(u' ') ? QVariant(wert) : QVariant();
    }
    void setCurrentValue(const QVariant& wert) override
    {
        TMaskEdit* f = feld();
        if (const auto zahl = ZahlImBereich(wert, 0, 255))
            QMetaObject::invokeMethod(
                f, [f, z = *zahl] { f->WertEingeben(z); }, Qt::QueuedConnection);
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

} // namespace

QAccessibleInterface* ReglerZugang(QScrollBar* regler)
{
    return new Regler(regler);
}

QAccessibleInterface* ZahlfeldZugang(TMaskEdit* feld)
{
    return new Zahlfeld(feld);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/barrierefreiheit.h"

#include "app/lesegrenzen.h"
#include "app/listenzugang.h"
#include "app/wertzugang.h"
#include "palette/raster.h"
#include "picker/bildschirm.h"
#include "picker/lupe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/malen.h"
#include "steuerelemente/timage.h"
#include "steuerelemente/tmaskedit.h"
#include "steuerelemente/tshape.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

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
    if (klasse == QLatin1String("QComboBox"))
        return ListenZugangFuer(static_cast<QComboBox*>(objekt));
    return TextfeldZugang(objekt);
}

} // namespace

QString FarbeAlsText(const TShape& form)
{
    const QColor farbe = MalFarbe(form.Fuellfarbe(), SystemfarbenVon(&form));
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

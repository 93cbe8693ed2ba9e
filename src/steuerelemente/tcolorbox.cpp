// SPDX-License-Identifier: GPL-3.0-or-later
// The list of system colours: its entries, its drawing, and the keys of the
// open list.
#include "steuerelemente/tcolorbox.h"

#include "desktop/kontrast.h"
#include "steuerelemente/farbliste.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/fensterstil.h"
#include "steuerelemente/malen.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {
class FarblistenDelegat : public QStyledItemDelegate {
public:
    explicit FarblistenDelegat(TColorBox* liste) : QStyledItemDelegate(liste), liste_(liste) {}

    void paint(QPainter* maler, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        liste_->EintragMalen(*maler, option.rect, index.row(), option.state & QStyle::State_Selected);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style's own measuring lays out a whole view item; the name's
        // advance is all the width needs.
        const int breite = liste_->fontMetrics().horizontalAdvance(index.data().toString()) + 8;
        Q_UNUSED(option);
        return QSize(breite + TColorBox::ItemHeight + 5, TColorBox::ItemHeight);
    }

private:
    TColorBox* liste_;
};

} // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    // Before the entries: Qt 6.8 makes the popup with the first one.
    DarstellungEinrichten();
    for (const auto& eintrag : FarblistenEintraege())
        addItem(eintrag.name);
    for (int i = 0; i < count(); ++i)
        if (EintragsWert(i) == clNone)
            setCurrentIndex(i);
    // Only the user changes the selection; the start entry is set above.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { Ausfuehren(this, OnChange); });
}

TColor TColorBox::EintragsWert(int index) const
{
    const auto& eintraege = FarblistenEintraege();
    return index >= 0 && index < eintraege.size() ? eintraege[index].wert : clNone;
}

TColor TColorBox::Selected() const
{
    return EintragsWert(currentIndex());
}

void TColorBox::NoneColorColorSetzen(TColor farbe)
{
    if (farbe == ohneFarbe_)
        return;
    ohneFarbe_ = farbe;
    update();
    if (QAbstractItemView* ansicht = ListenAnsicht(this))
        ansicht->viewport()->update();
}

void TColorBox::showPopup()
{
    ListeEinrichten();
    Ausfuehren(this, OnDropDown);
    QComboBox::showPopup();
}

void TColorBox::DarstellungEinrichten()
{
    ListeUntenOeffnen(this);
    setMaxVisibleItems(8);
}

// The popup's parts, made when it first opens.
void TColorBox::ListeEinrichten()
{
    if (listeEingerichtet_)
        return;
    listeEingerichtet_ = true;
    ListeVorbereiten(this);
    setItemDelegate(new FarblistenDelegat(this));
    view()->installEventFilter(this);
}

void TColorBox::changeEvent(QEvent* ereignis)
{
    // Qt makes the popup (Qt 6.4) and lays out all its rows (Qt 6.8, where
    // it is made with the first entry) only to hand it the new font. Until
    // it first opens it inherits the font from the list, and lays out its
    // rows when shown.
    if (ereignis->type() == QEvent::FontChange && !listeEingerichtet_) {
        QWidget::changeEvent(ereignis);
        return;
    }
    QComboBox::changeEvent(ereignis);
}

bool TColorBox::eventFilter(QObject* ziel, QEvent* ereignis)
{
    if (ziel != view() || ereignis->type() != QEvent::KeyPress || listenTaste_)
        return QComboBox::eventFilter(ziel, ereignis);
    const auto* taste = static_cast<QKeyEvent*>(ereignis);
    switch (taste->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F4: return QComboBox::eventFilter(ziel, ereignis);
    default: break;
    }
    if (taste->modifiers() & Qt::AltModifier)
        return QComboBox::eventFilter(ziel, ereignis);
    // The list handles the key first (with the popup's own filter); then the
    // entry it moved to becomes the selection, as in a desktop list.
    // Only a move made by this key counts, not a row the pointer rests on.
    const int vorher = view()->currentIndex().row();
    listenTaste_ = true;
    QCoreApplication::sendEvent(view(), ereignis);
    listenTaste_ = false;
    const int zeile = view()->currentIndex().row();
    if (zeile >= 0 && zeile != vorher && zeile != currentIndex() && view()->isVisible())
        setCurrentIndex(zeile);
    return true;
}

void TColorBox::EintragMalen(QPainter& maler, const QRect& zeile, int index, bool gewaehlt) const
{
    maler.save();
    const SystemfarbenQuelle& farben = SystemfarbenVon(this);
    maler.fillRect(zeile, MalFarbe(gewaehlt ? clHighlight : clWindow, farben));
    const int seite = zeile.height() - 2;
    const QRect feld(zeile.left() + 1, zeile.top() + 1, seite, seite);
    const TColor wert = EintragsWert(index);
    maler.fillRect(feld, MalFarbe(wert == clNone ? ohneFarbe_ : wert, farben));
    // A thin black edge keeps a swatch in the list's own colour visible; on
    // a high-contrast palette's black ground it takes the text colour.
    const bool kontrast = FensterKontrast() != Kontrastart::Normal;
    maler.setPen(kontrast ? MalFarbe(gewaehlt ? clHighlightText : clWindowText, farben) : QColor(Qt::black));
    maler.drawRect(feld.adjusted(0, 0, -1, -1));
    maler.setFont(font());
    maler.setPen(MalFarbe(gewaehlt ? clHighlightText : clWindowText, farben));
    const int links = feld.right() + 1 + 5;
    maler.drawText(QRect(links, zeile.top(), zeile.right() + 1 - links, zeile.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    maler.restore();
}

void TColorBox::paintEvent(QPaintEvent*)
{
    QStylePainter maler(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    maler.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect feld = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QRect zeile(feld.left(), feld.top() + (feld.height() - ItemHeight) / 2, feld.width(), ItemHeight);
    EintragMalen(maler, zeile, currentIndex(), hasFocus());
}

void TColorBox::keyPressEvent(QKeyEvent* ereignis)
{
    // The blank belongs to names such as "3D Hell": it goes on with the
    // search by name instead of opening the list.
    if (ereignis->key() == Qt::Key_Space && ereignis->modifiers() == Qt::NoModifier) {
        QAbstractItemView* ansicht = view();
        ansicht->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
        ansicht->keyboardSearch(QStringLiteral(" "));
        if (ansicht->currentIndex().row() != currentIndex())
            setCurrentIndex(ansicht->currentIndex().row());
        return;
    }
    QComboBox::keyPressEvent(ereignis);
}

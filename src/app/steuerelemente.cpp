// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/steuerelemente.h"

#include "app/fehlerbehandlung.h"
#include "palette/tshape.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <utility>

TScrollBar::TScrollBar(int min, int max, int kleinerSchritt, int grosserSchritt, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    setRange(min, max);
    setSingleStep(kleinerSchritt);
    setPageStep(grosserSchritt);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Program writes block signals, so whatever arrives here is the user's.
    connect(this, &QScrollBar::valueChanged, this, [this] { Ausfuehren(this, OnChange); });
}

void TScrollBar::keyPressEvent(QKeyEvent* ereignis)
{
    // As a desktop scroll bar: Left, Up and Page Up step down; Right, Down and
    // Page Down step up; Home and End go to the ends.
    SliderAction aktion = SliderNoAction;
    switch (ereignis->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: aktion = SliderSingleStepSub; break;
    case Qt::Key_Right:
    case Qt::Key_Down: aktion = SliderSingleStepAdd; break;
    case Qt::Key_PageUp: aktion = SliderPageStepSub; break;
    case Qt::Key_PageDown: aktion = SliderPageStepAdd; break;
    case Qt::Key_Home: aktion = SliderToMinimum; break;
    case Qt::Key_End: aktion = SliderToMaximum; break;
    default: QScrollBar::keyPressEvent(ereignis); return;
    }
    triggerAction(aktion);
    ereignis->accept();
}

void TScrollBar::PositionSetzen(int wert)
{
    wert = qBound(minimum(), wert, maximum());
    if (wert == value())
        return;
    {
        const QSignalBlocker sperre(this);
        setValue(wert);
    }
    if (OnChange)
        OnChange();
}

namespace {

bool NurZiffern(const QString& text)
{
    for (QChar z : text) {
        if (z < u'0' || z > u'9')
            return false;
    }
    return true;
}

} // namespace

TMaskEdit::TMaskEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("000; "));
    connect(this, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
}

QString TMaskEdit::Text() const
{
    QString text = displayText();
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

void TMaskEdit::TextSetzen(const QString& text)
{
    const QSignalBlocker sperre(this);
    setText(text);
    gemerkt_ = displayText();
}

void TMaskEdit::focusInEvent(QFocusEvent* ereignis)
{
    gemerkt_ = displayText();
    QLineEdit::focusInEvent(ereignis);
}

void TMaskEdit::focusOutEvent(QFocusEvent* ereignis)
{
    QLineEdit::focusOutEvent(ereignis);
    const auto grund = ereignis->reason();
    if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason)
        return; // the window lost activation; focus did not move within it
    if (!Ausfuehren(this, OnExit) && grund == Qt::MouseFocusReason
        && QGuiApplication::mouseButtons() == Qt::NoButton)
        LaufendenMausdruckVerwerfen();
}

void TMaskEdit::keyPressEvent(QKeyEvent* ereignis)
{
    if (ereignis->key() == Qt::Key_Escape && ereignis->modifiers() == Qt::NoModifier) {
        const QSignalBlocker sperre(this);
        setText(gemerkt_);
        return;
    }
    // The mask would take a blank and would clear a selection before it
    // refuses a letter: anything but a digit changes nothing.
    const QString text = ereignis->text();
    if (!(ereignis->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !text.isEmpty()
        && text.front() >= u' ' && text.front() != QChar(127) && !NurZiffern(text)) {
        ereignis->accept();
        Q_EMIT inputRejected(); // beeps
        return;
    }
    QLineEdit::keyPressEvent(ereignis);
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* ereignis)
{
    if (!NurZiffern(ereignis->commitString())) {
        ereignis->accept();
        Q_EMIT inputRejected(); // beeps
        return;
    }
    QLineEdit::inputMethodEvent(ereignis);
}

TLabeledEdit::TLabeledEdit(const QString& beschriftung, int beschriftungsBreite, QWidget* parent)
    : QLineEdit(parent), beschriftung_(new QLabel(beschriftung, parent)), beschriftungsBreite_(beschriftungsBreite)
{
    beschriftung_->setBuddy(this);
    AuswahlZeigen(false);
    // Program writes are blocked, so a change seen here is the user's; Qt
    // also reports edits that left the text as it was, which are no change.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == letzterText_)
            return;
        letzterText_ = text;
        Ausfuehren(this, OnChange);
    });
}

void TLabeledEdit::TextSetzen(const QString& text)
{
    if (text == this->text())
        return;
    {
        const QSignalBlocker sperre(this);
        programmSchreibt_ = true;
        setText(text);
        programmSchreibt_ = false;
    }
    letzterText_ = text;
    if (OnChange)
        OnChange();
}

void TLabeledEdit::setVisible(bool sichtbar)
{
    QLineEdit::setVisible(sichtbar);
    beschriftung_->setVisible(sichtbar);
}

void TLabeledEdit::moveEvent(QMoveEvent* ereignis)
{
    QLineEdit::moveEvent(ereignis);
    BeschriftungPlatzieren();
}

void TLabeledEdit::resizeEvent(QResizeEvent* ereignis)
{
    QLineEdit::resizeEvent(ereignis);
    BeschriftungPlatzieren();
}

void TLabeledEdit::BeschriftungPlatzieren()
{
    const int hoehe = 13;
    beschriftung_->setGeometry(x() - beschriftungsBreite_ - 3, y() + (height() - hoehe) / 2, beschriftungsBreite_,
                               hoehe);
}

TBevel::TBevel(Stil stil, QWidget* parent) : QWidget(parent), stil_(stil)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*)
{
    QPainter maler(this);
    const QColor hell = MalFarbe(clBtnHighlight);
    const QColor dunkel = MalFarbe(clBtnShadow);
    const bool erhaben = stil_ == Stil::Erhaben;
    KastenMalen(maler, AufGeraetepixel(maler, rect()), erhaben ? hell : dunkel, erhaben ? dunkel : hell);
}

TImage::TImage(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

// The second press of a double click is no click of its own: the page opens
// once.
void TImage::mouseDoubleClickEvent(QMouseEvent* ereignis)
{
    doppelklick_ = ereignis->button() == Qt::LeftButton;
    QLabel::mouseDoubleClickEvent(ereignis);
}

void TImage::mouseReleaseEvent(QMouseEvent* ereignis)
{
    QLabel::mouseReleaseEvent(ereignis);
    const bool doppelklick = std::exchange(doppelklick_, false);
    if (ereignis->button() == Qt::LeftButton && !doppelklick && rect().contains(ereignis->position().toPoint()))
        Ausfuehren(this, OnClick);
}

namespace {

// German display names of the system colours; the others are made from the
// identifier.
const QHash<QString, QString>& DeutscheNamen()
{
    static const QHash<QString, QString> namen{
        {QStringLiteral("clActiveBorder"), QStringLiteral("Aktiver Rahmen")},
        {QStringLiteral("clActiveCaption"), QStringLiteral("Aktive Titelleiste")},
        {QStringLiteral("clAppWorkSpace"), QStringLiteral("Anwendungsarbeitsbereich")},
        {QStringLiteral("clBackground"), QStringLiteral("Hintergrund")},
        {QStringLiteral("clBtnFace"), QStringLiteral("Schalterfläche")},
        {QStringLiteral("clBtnHighlight"), QStringLiteral("Schalterhervorhebung")},
        {QStringLiteral("clBtnShadow"), QStringLiteral("Schalterschatten")},
        {QStringLiteral("clBtnText"), QStringLiteral("Schaltertext")},
        {QStringLiteral("clCaptionText"), QStringLiteral("Titeltext")},
        {QStringLiteral("clGrayText"), QStringLiteral("Grauer Text")},
        {QStringLiteral("clHighlight"), QStringLiteral("Hervorgehobener Hintergrund")},
        {QStringLiteral("clHighlightText"), QStringLiteral("Hervorgehobener Text")},
        {QStringLiteral("clInactiveBorder"), QStringLiteral("Inaktiver Rahmen")},
        {QStringLiteral("clInactiveCaption"), QStringLiteral("Inaktiver Titel")},
        {QStringLiteral("clInactiveCaptionText"), QStringLiteral("Inaktiver Titeltext")},
        {QStringLiteral("clInfoBk"), QStringLiteral("Info-Hintergrund")},
        {QStringLiteral("clInfoText"), QStringLiteral("Info-Text")},
        {QStringLiteral("clMenu"), QStringLiteral("Menühintergrund")},
        {QStringLiteral("clMenuText"), QStringLiteral("Menütext")},
        {QStringLiteral("clNone"), QStringLiteral("Ohne")},
        {QStringLiteral("clScrollBar"), QStringLiteral("Bildlaufleiste")},
        {QStringLiteral("cl3DDkShadow"), QStringLiteral("3D Dunkler Schatten")},
        {QStringLiteral("cl3DLight"), QStringLiteral("3D Hell")},
        {QStringLiteral("clWindow"), QStringLiteral("Fensterhintergrund")},
        {QStringLiteral("clWindowFrame"), QStringLiteral("Fensterrahmen")},
        {QStringLiteral("clWindowText"), QStringLiteral("Fenstertext")},
    };
    return namen;
}

// "clGradientActiveCaption" gives "Gradient Active Caption".
QString NameAusBezeichner(const QString& bezeichner)
{
    const QString rest = bezeichner.mid(2);
    QString name;
    for (int i = 0; i < rest.size(); ++i) {
        const QChar z = rest.at(i);
        if (i > 0 && z >= u'A' && z <= u'Z')
            name += u' ';
        name += z;
    }
    return name;
}

} // namespace

const QVector<FarblistenEintrag>& FarblistenEintraege()
{
    static const QVector<FarblistenEintrag> eintraege = [] {
        QVector<FarblistenEintrag> liste;
        for (int zeile = 20; zeile < BezeichnerAnzahl; ++zeile) {
            const auto& b = Bezeichner[zeile];
            if (b.wert == clDefault)
                continue;
            const QString bezeichner = QString::fromLatin1(b.name);
            liste.push_back({DeutscheNamen().value(bezeichner, NameAusBezeichner(bezeichner)), b.wert});
        }
        return liste;
    }();
    return eintraege;
}

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent)
{
    for (const auto& eintrag : FarblistenEintraege())
        addItem(eintrag.name);
    for (int i = 0; i < count(); ++i)
        if (EintragsWert(i) == clNone)
            setCurrentIndex(i);
    DarstellungEinrichten();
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
    view()->viewport()->update();
}

void TColorBox::showPopup()
{
    Ausfuehren(this, OnDropDown);
    QComboBox::showPopup();
}

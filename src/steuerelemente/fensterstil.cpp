// SPDX-License-Identifier: GPL-3.0-or-later
// What the desktop's controls do that Qt's styles do differently: a
// drop-down list opens below its control with a fixed number of rows, and a
// button's picture stands 5 px left of its caption's first ink (Qt's own
// label leaves 4 px to the text box, less to the ink of some fonts). The
// list is placed from where Qt believes the window is; where an X window
// manager told it a wrong place, the list moves by the difference. And a
// control with the keyboard focus shows it plainly: Fusion's thin highlight
// frame stands at 2.35:1 against the button face, below what low vision
// needs; a frame in the window text colour, two pixels wide (three inside
// an edge of that colour), stands far above 3:1 against both the face and a
// field's inside, in any palette.
#include "steuerelemente/fensterstil.h"

#include "desktop/fensterlage.h"
#include "desktop/kontrast.h"
#include "steuerelemente/fokusmarke.h"
#include "steuerelemente/malen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

#include <cmath>

namespace {

class FensterStil : public QProxyStyle {
public:
    int styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* antwort) const override
    {
        if (hinweis == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hinweis, option, widget, antwort);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* maler,
                       const QWidget* widget) const override
    {
        if (element != PE_PanelButtonCommand || !FlaecheGestueckeltMalen(*option, maler, widget))
            QProxyStyle::drawPrimitive(element, option, maler, widget);
        if (element == PE_PanelLineEdit || element == PE_PanelButtonCommand) {
            const SystemfarbenQuelle& farben = SystemfarbenVon(widget);
            SteuerkanteMalen(*maler, option->rect, farben);
            FokusZeigen(*option, maler, farben);
        }
    }

    void drawComplexControl(ComplexControl element, const QStyleOptionComplex* option, QPainter* maler,
                            const QWidget* widget) const override
    {
        QProxyStyle::drawComplexControl(element, option, maler, widget);
        if (element == CC_ComboBox) {
            const SystemfarbenQuelle& farben = SystemfarbenVon(widget);
            SteuerkanteMalen(*maler, option->rect, farben);
            FokusZeigen(*option, maler, farben);
        }
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* maler,
                     const QWidget* widget) const override
    {
        const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButtonLabel || !knopf || knopf->icon.isNull() || knopf->text.isEmpty()) {
            QProxyStyle::drawControl(element, option, maler, widget);
            return;
        }
        BeschriftungMalen(*knopf, maler, widget);
    }

private:
    // Fusion draws a button face (of buttons and lists) as antialiased
    // rounded rectangles over a vertical gradient: everything but the ends
    // is the same in each column, and at 200 % every such face cost about
    // 0.3 M instructions at start. So Fusion draws a narrow face of the same
    // height, and its middle column is stretched to the width.
    // Only where the painter maps whole pixels to whole device pixels: the
    // stretched column is then copied, not resampled. And only at the
    // application's ratio: Qt 6.4's Fusion draws its faces into a cache at
    // that ratio (the highest of all screens), whatever the painter's, and
    // a narrow face drawn so on a screen of a lower ratio comes resampled,
    // its middle column no longer the wide face's. Qt 6.8 caches at
    // the painter's ratio, which is then the same.
    bool FlaecheGestueckeltMalen(const QStyleOption& option, QPainter* maler, const QWidget* widget) const
    {
        constexpr int ende = 8;
        constexpr int schmal = 2 * ende + 1;
        const QRect r = option.rect;
        const QTransform geraet = maler->deviceTransform();
        const qreal k = geraet.m11();
        if (r.width() <= schmal + 1 || geraet.type() > QTransform::TxScale || k != geraet.m22() || k < 1
            || k != std::floor(k) || k != qApp->devicePixelRatio() || geraet.dx() != std::floor(geraet.dx())
            || geraet.dy() != std::floor(geraet.dy()))
            return false;
        QPixmap stueck(QSize(schmal, r.height()) * k);
        stueck.setDevicePixelRatio(k);
        stueck.fill(Qt::transparent);
        {
            QPainter stueckMaler(&stueck);
            const QRect schmalesFeld(0, 0, schmal, r.height());
            if (const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(&option)) {
                QStyleOptionButton kopie = *knopf;
                kopie.rect = schmalesFeld;
                QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &kopie, &stueckMaler, widget);
            } else {
                QStyleOption kopie = option;
                kopie.rect = schmalesFeld;
                QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &kopie, &stueckMaler, widget);
            }
        }
        maler->save();
        maler->setRenderHint(QPainter::SmoothPixmapTransform, false);
        const int h = r.height();
        maler->drawPixmap(QRect(r.x(), r.y(), ende, h), stueck, QRectF(0, 0, ende * k, h * k));
        maler->drawPixmap(QRect(r.x() + ende, r.y(), r.width() - 2 * ende, h), stueck,
                          QRectF(ende * k, 0, k, h * k));
        maler->drawPixmap(QRect(r.right() + 1 - ende, r.y(), ende, h), stueck,
                          QRectF((ende + 1) * k, 0, ende * k, h * k));
        maler->restore();
        return true;
    }

    // The focus mark of a control the style draws: a frame in the window
    // text colour, on whole device pixels. Where the
    // control's own edge already stands in about that colour (a
    // high-contrast palette), the frame lies inside it and is a pixel
    // wider, so that what changes still covers a two-pixel ring's area.
    static void FokusZeigen(const QStyleOption& option, QPainter* maler, const SystemfarbenQuelle& farben)
    {
        if (!(option.state & State_HasFocus))
            return;
        const QColor farbe = option.palette.color(QPalette::WindowText);
        const bool kanteGleich = SteuerkantenZeigen(farben)
            && Kontrastverhaeltnis(KantenFarbe(clBtnShadow, farben),
                                   FarbeBilden(farbe.red(), farbe.green(), farbe.blue()))
                < 3.0;
        maler->save();
        const GeraeteRaster raster = AufGeraetepixel(*maler, option.rect);
        if (kanteGleich)
            FokusMarkeMalen(*maler, raster, 3, farbe, true);
        else
            FokusMarkeMalen(*maler, raster, 2, farbe);
        maler->restore();
    }

    void BeschriftungMalen(const QStyleOptionButton& knopf, QPainter* maler, const QWidget* widget) const
    {
        QRect feld = knopf.rect;
        if (knopf.state & (State_On | State_Sunken))
            feld.translate(pixelMetric(PM_ButtonShiftHorizontal, &knopf, widget),
                           pixelMetric(PM_ButtonShiftVertical, &knopf, widget));
        const bool an = knopf.state & State_Enabled;
        const QFontMetrics& fm = knopf.fontMetrics;
        const int tinte = fm.leftBearing(knopf.text.front()); // blank columns before the first ink
        const int textBreite = fm.horizontalAdvance(knopf.text) - tinte;
        const QSize bild = knopf.iconSize;
        const int links = feld.x() + (feld.width() - (bild.width() + BildAbstand + textBreite)) / 2;
        const QRect bildFeld(links, feld.y() + (feld.height() - bild.height()) / 2, bild.width(), bild.height());
        const QPixmap pixmap =
            knopf.icon.pixmap(bild, maler->device()->devicePixelRatio(), an ? QIcon::Normal : QIcon::Disabled);
        drawItemPixmap(maler, bildFeld, Qt::AlignCenter, pixmap);
        const int textLinks = bildFeld.right() + 1 + BildAbstand - tinte;
        drawItemText(maler, QRect(textLinks, feld.y(), feld.right() + 1 - textLinks, feld.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, knopf.palette, an, knopf.text,
                     QPalette::ButtonText);
    }

    static constexpr int BildAbstand = 5;
};

} // namespace

bool SteuerkantenZeigen(const SystemfarbenQuelle& farben)
{
    return Leuchtdichte(clBtnFace, farben) < Leuchtdichte(clWindowText, farben)
        || FensterKontrast() != Kontrastart::Normal;
}

void SteuerkanteMalen(QPainter& maler, const QRect& rechteck, const SystemfarbenQuelle& farben)
{
    if (!SteuerkantenZeigen(farben))
        return;
    const QColor kante = MalFarbe(KantenFarbe(clBtnShadow, farben), farben);
    maler.save();
    KastenMalen(maler, AufGeraetepixel(maler, rechteck), kante, kante);
    maler.restore();
}

namespace {

// One proxy for all controls: each proxy makes a style object of its own.
QStyle* Stil()
{
    static QPointer<FensterStil> stil;
    if (!stil) {
        stil = new FensterStil;
        stil->setParent(QCoreApplication::instance());
    }
    return stil;
}

class ListenLage : public QObject {
public:
    explicit ListenLage(QComboBox* liste) : QObject(liste), liste_(liste) {}

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show) {
            auto* behaelter = static_cast<QWidget*>(objekt);
            behaelter->move(behaelter->pos() + LageAbweichung(liste_));
        }
        return false;
    }

private:
    QComboBox* liste_;
};

class StilwechselSperre : public QObject {
public:
    bool eventFilter(QObject*, QEvent* ereignis) override { return ereignis->type() == QEvent::StyleChange; }
};

} // namespace

QAbstractItemView* ListenAnsicht(const QComboBox* liste)
{
    // Qt has no public question whether the popup exists: QComboBox::view
    // makes it (on Qt 6.4 that would be at start, at the cost of the control
    // itself). A view among the list's descendants answers it without
    // naming Qt's private container; the view handed out is view()'s.
    return liste->findChild<QAbstractItemView*>() ? liste->view() : nullptr;
}

void ListeUntenOeffnen(QComboBox* liste)
{
    if (ListenAnsicht(liste)) {
        liste->setStyle(Stil());
        return;
    }
    // Qt answers a list's style change by making its popup at once, which
    // costs as much as the control itself; a popup made later takes the
    // control's style then.
    StilwechselSperre sperre;
    liste->installEventFilter(&sperre);
    liste->setStyle(Stil());
    liste->removeEventFilter(&sperre);
}

void ListeVorbereiten(QComboBox* liste)
{
    static constexpr const char* Vorbereitet = "tintaroListeVorbereitet";
    if (liste->property(Vorbereitet).toBool())
        return;
    liste->setProperty(Vorbereitet, true);
    // The list's own top-level (Qt's container around the view).
    liste->view()->window()->installEventFilter(new ListenLage(liste));
}

void BildAbstandSetzen(QPushButton* knopf)
{
    knopf->setStyle(Stil());
}

void FokusMarkenEinrichten(QWidget* fenster)
{
    for (QWidget* w : fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w))
            && w->style() != Stil())
            w->setStyle(Stil());
}

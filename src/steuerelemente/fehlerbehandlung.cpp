// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/fehlerbehandlung.h"

#include "colour/farbe.h"
#include "desktop/fensterlage.h"
#include "desktop/titelleiste.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>

// Runs handlers behind a catch and turns what they throw into a message. Ausfuehren hands the text
// to FehlerMelden, which completes it, frees a slider held by the mouse, and then picks the
// display of a window at or above the source, or else the modal box. A handler may delete the
// widget it started from, so the steps after it also work with a null source. Apart from this
// path, a filter on the application can swallow a single mouse press and then removes itself.
const QString AnwendungsTitel = QStringLiteral("Ostrelund Tintaro");

namespace {

// A box shown while a mouse button holds a scroll bar would leave the bar
// auto-repeating behind it: disabling it once ends its press and repeat.
void GedrueckteReglerLoesen(QWidget* quelle)
{
    if (QGuiApplication::mouseButtons() == Qt::NoButton)
        return;
    auto* regler = qobject_cast<QAbstractSlider*>(quelle);
    if (!regler)
        return;
    // Disabling a widget takes its focus away, so the focus is noted first and given back
    // afterwards.
    const bool hatteFokus = regler->hasFocus();
    regler->setEnabled(false);
    regler->setEnabled(true);
    if (hatteFokus)
        regler->setFocus(Qt::OtherFocusReason);
}

// Dialogs and boxes are windows of their own, parented to the main one.
const Meldungsanzeige* AnzeigeFuer(QWidget* quelle)
{
    // Climbs from window to window, for example from a box to its dialog to the main window, and
    // ends at a window without a parent.
    for (QWidget* w = quelle ? quelle->window() : QApplication::activeWindow(); w;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (const auto* fenster = dynamic_cast<const Meldungsfenster*>(w))
            return &fenster->Meldungen();
    return nullptr;
}

} // namespace

QString MeldungMitPunkt(const QString& meldung)
{
    // Compares character codes: "?" (63) and letters lie above "." (46) and get a point, while "!"
    // (33) and ")" (41) do not.
    if (!meldung.isEmpty() && meldung.back().unicode() > u'.')
        return meldung + u'.';
    return meldung;
}

void MeldungsboxZeigen(QWidget* quelle, const QString& text)
{
    QWidget* eltern = quelle ? quelle->window() : QApplication::activeWindow();
    Meldungsbox box(QMessageBox::Critical, AnwendungsTitel, text, QMessageBox::Ok, eltern,
                    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    DialogTitelleiste(&box);
    GroesseHalten(&box);
    // Runs a nested event loop, so the caller goes on only once the box is closed.
    box.exec();
}

void FehlerMelden(QWidget* quelle, const QString& meldung)
{
    const QString text = MeldungMitPunkt(meldung);
    GedrueckteReglerLoesen(quelle);
    const Meldungsanzeige* anzeige = AnzeigeFuer(quelle);
    // A window may hand out an empty function; calling that would throw, so the box takes over.
    if (anzeige && *anzeige)
        (*anzeige)(quelle, text);
    else
        MeldungsboxZeigen(quelle, text);
}

bool Ausfuehren(QWidget* quelle, const std::function<void()>& handler)
{
    if (!handler)
        return true;
    // Becomes null if the handler deletes the widget, where the plain pointer would dangle.
    QPointer<QWidget> q(quelle);
    try {
        handler();
        return true;
    } catch (const Fehler& f) {
        FehlerMelden(q.data(), f.Meldung());
    } catch (const std::exception& e) {
        FehlerMelden(q.data(), QString::fromUtf8(e.what()));
    }
    return false;
}

namespace {

class MausdruckFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* ereignis) override
    {
        const auto typ = ereignis->type();
        if (typ == QEvent::MouseButtonPress || typ == QEvent::MouseButtonDblClick) {
            // Deleted later, since this object's own eventFilter is still running.
            deleteLater();
            qApp->removeEventFilter(this);
            return true;
        }
        return false;
    }
};

} // namespace

void LaufendenMausdruckVerwerfen()
{
    auto* filter = new MausdruckFilter;
    qApp->installEventFilter(filter);
    // Only the press being delivered now is meant; never a later one.
    QMetaObject::invokeMethod(
        filter,
        [filter] {
            // Harmless after a swallowed press: the filter is already removed, and a second
            // deleteLater has no further effect.
            qApp->removeEventFilter(filter);
            filter->deleteLater();
        },
        Qt::QueuedConnection);
}

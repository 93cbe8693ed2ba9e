// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/fensterlage.h"

#include "desktop/plattformwahl.h"
#include "desktop/sitzung.h"
#include "desktop/xcbhilfe.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

constexpr Qt::WindowStates Gross = Qt::WindowMaximized | Qt::WindowFullScreen;

// Sends the EWMH requests that end the maximised and the full-screen state:
// a window manager that holds such a state without showing it ends it, one
// that does not hold it does nothing.
void GrosseZustaendeAbmelden(const QWidget* fenster)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || !fenster->internalWinId())
        return;
    static const char* const Namen[] = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT",
                                        "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"};
    xcb_atom_t atome[4];
    if (!AtomeHolen(c, Namen, atome, 4))
        return;
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto id = static_cast<xcb_window_t>(fenster->internalWinId());
    // _NET_WM_STATE_REMOVE (0) of one or two states, from an application (1).
    FensterverwalterBitten(c, wurzel, id, atome[0], {0, atome[1], atome[2], 1});
    FensterverwalterBitten(c, wurzel, id, atome[0], {0, atome[3], XCB_ATOM_NONE, 1});
    xcb_flush(c);
}

class Groessenwaechter : public QObject {
public:
    Groessenwaechter(QWidget* fenster, QSize groesse)
        : QObject(fenster), fenster_(fenster), groesse_(groesse), nachgeben_(KonfigurierteGroesseBefolgen())
    {
        fenster->installEventFilter(this);
        if (groesse_.isValid())
            Festlegen();
    }

    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (objekt != fenster_)
            return false;
        if (ereignis->type() == QEvent::Show && !groesse_.isValid()) {
            // A dialog sets its size while it is shown: take it afterwards.
            QTimer::singleShot(0, this, [this] {
                groesse_ = fenster_->size();
                Festlegen();
            });
        } else if (ereignis->type() == QEvent::WindowStateChange) {
            ZustandGeaendert(static_cast<QWindowStateChangeEvent*>(ereignis)->oldState());
        } else if (ereignis->type() == QEvent::Resize && !nachgeben_ && Vergroessert()) {
            QTimer::singleShot(0, this, [this] { ZurueckErbitten(); });
        }
        return false;
    }

private:
    void Festlegen()
    {
        if (!nachgeben_) {
            fenster_->setFixedSize(groesse_);
            return;
        }
        // No maximum: Qt would hold the surface to it against the configure.
        fenster_->setMinimumSize(groesse_);
        fenster_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        fenster_->resize(groesse_);
    }

    // Resized by the window manager against the fixed size, with no state
    // that the state's own request would take back.
    bool Vergroessert() const
    {
        return groesse_.isValid() && fenster_->size() != groesse_
            && !(fenster_->windowState() & (Gross | Qt::WindowMinimized));
    }

    // weston's X window manager enlarges an X window on its maximise and
    // full-screen keys without setting _NET_WM_STATE, and weston 10's keeps
    // the maximised state of a frame double click to itself: the window
    // tells it that it is in neither state and asks for its own size.
    void ZurueckErbitten()
    {
        if (!Vergroessert())
            return;
        GrosseZustaendeAbmelden(fenster_);
        fenster_->resize(groesse_);
    }

    void ZustandGeaendert(Qt::WindowStates vorher)
    {
        const Qt::WindowStates jetzt = fenster_->windowState();
        if (jetzt & Gross) {
            // Asked of the window, not the widget: the widget would take its
            // normal geometry at once, and natively a surface of that size
            // committed before the compositor has configured the normal
            // state ends the connection. The window only sends the request
            // and takes the size from the configure that answers it.
            QTimer::singleShot(0, this, [this] {
                QWindow* fenster = fenster_->windowHandle();
                if (fenster && (fenster->windowStates() & Gross))
                    fenster->setWindowStates(fenster->windowStates() & ~Gross);
            });
        } else if ((vorher & Gross) && !(jetzt & Qt::WindowMinimized) && groesse_.isValid()) {
            fenster_->resize(groesse_);
        }
    }

    QWidget* fenster_;
    QSize groesse_;
    bool nachgeben_;
};

} // namespace

bool KonfigurierteGroesseBefolgen()
{
    return DieseSitzung().EigeneTitelleiste();
}

void GroesseHalten(QWidget* fenster, QSize groesse)
{
    new Groessenwaechter(fenster, groesse);
}

QPoint LageAbweichung(const QWidget* fenster)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    const QWidget* oben = fenster->window();
    if (!c || !oben->internalWinId())
        return {};
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto id = static_cast<xcb_window_t>(oben->internalWinId());
    Antwort<xcb_translate_coordinates_reply_t> ort(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, wurzel, 0, 0), nullptr));
    if (!ort)
        return {};
    const qreal verhaeltnis = oben->devicePixelRatioF();
    const QPoint echt(qRound(ort->dst_x / verhaeltnis), qRound(ort->dst_y / verhaeltnis));
    return echt - oben->mapToGlobal(QPoint(0, 0));
}

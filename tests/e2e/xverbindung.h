// SPDX-License-Identifier: GPL-3.0-or-later
// The test's own connection to an X server: screen pixels without starting a
// screenshot tool, and a round trip through a client's event loop
// (_NET_WM_PING, which Qt answers in the same queue as its input), which
// shows that the client has handled every event the server sent it before.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <utility>

struct xcb_connection_t;

class XVerbindung {
public:
    explicit XVerbindung(const QString& anzeige);
    ~XVerbindung();
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;

    bool Offen() const { return wurzel_ != 0; }
    // Pings the window's client; true once its answer is back within ms.
    bool Ping(quint32 fenster, int ms);
    // Asks the window to close, as a window manager's close button does.
    void Schliessen(quint32 fenster);
    // The window that owns the selection (e.g. "CLIPBOARD"), or 0.
    quint32 Besitzer(const QByteArray& auswahl);
    // The time the selection's owner took it at (its answer to TIMESTAMP),
    // or 0 without an answer within a second.
    quint32 Besitzzeit(const QByteArray& auswahl);
    // Whether two windows belong to the same client.
    bool GleicherClient(quint32 a, quint32 b) const { return ((a ^ b) & ~maske_) == 0; }
    // A part of the root window as the screen shows it; null when the area
    // is not on the screen.
    QImage Bild(const QRect& bereich);
    QSize Groesse() const { return groesse_; }

    // A client window as the X server holds it: its size, the names in its
    // _NET_WM_STATE, and the minimum and maximum size of its WM_NORMAL_HINTS
    // (invalid sizes where it names none).
    QSize Fenstergroesse(quint32 fenster);
    QStringList Zustand(quint32 fenster);
    std::pair<QSize, QSize> Groessengrenzen(quint32 fenster);
    // Follows a window's size: from here on the server tells this connection
    // every change of it.
    bool Verfolgen(quint32 fenster);
    // The sizes the followed windows took since the last call, in the order
    // the server changed them.
    QList<QSize> NeueGroessen();

private:
    void Aufnehmen(const void* ereignis);

    xcb_connection_t* c_ = nullptr;
    quint32 wurzel_ = 0;
    quint32 protokolle_ = 0;
    quint32 ping_ = 0;
    quint32 schliessen_ = 0;
    quint32 zaehler_ = 0;
    quint32 maske_ = 0;    // the part of an id that a client chooses
    quint32 anfrager_ = 0; // the window selections are asked for
    QSize groesse_;
    QList<quint32> verfolgt_;
    QList<QSize> neueGroessen_;
};

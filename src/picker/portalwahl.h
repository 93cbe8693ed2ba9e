// SPDX-License-Identifier: GPL-3.0-or-later
// Picking through the desktop portal (org.freedesktop.portal.Screenshot,
// PickColor): the desktop lets the user choose a pixel and answers with its
// colour through a Request object. The pick is asynchronous and never
// blocks; a pick the user cancels ends quietly, one that cannot be made or
// that fails is reported.
#pragma once

#include "colour/farbe.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

class QDBusPendingCallWatcher;

// The portal's colour, three doubles from 0 to 1, as a TColor; components
// are rounded and limited to 0..255. False for values that are not numbers.
bool PortalFarbeUmrechnen(double rot, double gruen, double blau, TColor* farbe);

class PortalFarbwahl : public QObject {
    Q_OBJECT
public:
    explicit PortalFarbwahl(QObject* parent = nullptr);
    ~PortalFarbwahl() override;

    // Starts a pick. A pick still waiting is closed first, so a portal that
    // never answers cannot block later picks. `fenster` is the portal's
    // parent-window string ("x11:<id>" or empty).
    void Anfragen(const QString& fenster);
    bool Wartet() const { return !anfragePfad_.isEmpty(); }

Q_SIGNALS:
    // The picked colour.
    void FarbeGewaehlt(TColor farbe);
    // The pick cannot be made (no bus, no portal, no such interface) or the
    // portal reports a failure; not sent when the user cancels.
    void WahlFehlgeschlagen();

private Q_SLOTS:
    void Antwort(uint code, const QVariantMap& ergebnis);

private:
    void Abmelden();
    void Anmelden(const QString& pfad);
    void AufrufBeendet(QDBusPendingCallWatcher* aufruf);

    QString anfragePfad_;
    QDBusPendingCallWatcher* aufruf_ = nullptr;
    unsigned zaehler_ = 0;
};

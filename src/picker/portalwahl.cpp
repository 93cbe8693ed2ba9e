// SPDX-License-Identifier: GPL-3.0-or-later
#include "picker/portalwahl.h"

#include "desktop/protokoll.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <cmath>

namespace {

// Asks the desktop portal for a colour over D-Bus, one request at a time, without blocking.
// Anfragen subscribes to the Response signal and then sends the call; AufrufBeendet handles the
// call's own reply, which brings a path or an error, and Antwort handles the signal that carries
// the colour. anfragePfad_ and aufruf_ hold the request in progress, and Abmelden clears both.
const QString Dienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Objekt = QStringLiteral("/org/freedesktop/portal/desktop");
const QString Anfrage = QStringLiteral("org.freedesktop.portal.Request");

int Komponente(double wert)
{
    // Clamped before scaling, so 1.2 gives 255; 0.5 gives 127.5, which rounds to 128.
    return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, wert)) * 255.0));
}

} // namespace

bool PortalFarbeUmrechnen(double rot, double gruen, double blau, TColor* farbe)
{
    // Tested first because the clamp would turn a NaN into 0 and pass it off as a colour. On
    // false, *farbe is left untouched.
    if (!std::isfinite(rot) || !std::isfinite(gruen) || !std::isfinite(blau))
        return false;
    *farbe = FarbeBilden(Komponente(rot), Komponente(gruen), Komponente(blau));
    return true;
}

PortalFarbwahl::PortalFarbwahl(QObject* parent) : QObject(parent)
{}

PortalFarbwahl::~PortalFarbwahl()
{
    Abmelden();
}

void PortalFarbwahl::Anfragen(const QString& fenster)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A new request replaces the waiting one without a signal for it. Close has to be sent before
    // Abmelden, which empties the path it needs.
    if (Wartet()) {
        bus.asyncCall(QDBusMessage::createMethodCall(Dienst, anfragePfad_, Anfrage, QStringLiteral("Close")));
        Abmelden();
    }
    if (!bus.isConnected()) {
        qCWarning(lcDesktop) << "portal: no session bus";
        // Emitted before Anfragen returns, so a receiver connected directly runs inside the
        // caller's call.
        Q_EMIT WahlFehlgeschlagen();
        return;
    }
    // The Request's path is known before the call; listening first means a
    // quick answer cannot be missed.
    const QString marke = QStringLiteral("tintaro%1").arg(++zaehler_);
    // A bus name such as ":1.42" becomes "1_42" in the path; the counter in marke gives each
    // request of this object its own path.
    QString absender = bus.baseService().mid(1);
    absender.replace(u'.', u'_');
    Anmelden(Objekt + QStringLiteral("/request/") + absender + u'/' + marke);

    QDBusMessage aufruf = QDBusMessage::createMethodCall(
        Dienst, Objekt, QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
    aufruf << fenster << QVariantMap{{QStringLiteral("handle_token"), marke}};
    aufruf_ = new QDBusPendingCallWatcher(bus.asyncCall(aufruf), this);
    connect(aufruf_, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* w) { AufrufBeendet(w); });
}

void PortalFarbwahl::AufrufBeendet(QDBusPendingCallWatcher* aufruf)
{
    aufruf->deleteLater();
    // Abmelden has let go of this call, because it was replaced or its Response came first; its
    // late reply must not touch the current request.
    if (aufruf != aufruf_)
        return;
    aufruf_ = nullptr;
    const QDBusPendingReply<QDBusObjectPath> antwort = *aufruf;
    if (antwort.isError()) {
        // No portal, or it refused: nothing is waiting any more.
        qCWarning(lcDesktop) << "portal: PickColor refused:" << antwort.error().name()
                             << antwort.error().message();
        Abmelden();
        Q_EMIT WahlFehlgeschlagen();
        return;
    }
    // Older portals choose the path themselves.
    const QString pfad = antwort.value().path();
    if (pfad != anfragePfad_ && !anfragePfad_.isEmpty()) {
        // aufruf_ is already null here, so this drops just the old subscription before the one for
        // the portal's path.
        Abmelden();
        Anmelden(pfad);
    }
}

void PortalFarbwahl::Antwort(uint code, const QVariantMap& ergebnis)
{
    // Done before any signal goes out, so a receiver can start the next request at once without
    // its state being cleared afterwards.
    Abmelden();
    if (code == 1)
        return; // the user cancelled
    const QVariant wert = ergebnis.value(QStringLiteral("color"));
    TColor farbe = 0;
    // A structure inside the map arrives still packed as a QDBusArgument; a missing entry gives an
    // invalid QVariant and fails the same test.
    if (code != 0 || wert.userType() != qMetaTypeId<QDBusArgument>()) {
        qCWarning(lcDesktop) << "portal: PickColor answered" << code << "without a colour";
        Q_EMIT WahlFehlgeschlagen();
        return;
    }
    const QDBusArgument argument = wert.value<QDBusArgument>();
    const bool dreiZahlen = argument.currentSignature() == QLatin1String("(ddd)");
    double r = 0, g = 0, b = 0;
    if (dreiZahlen) {
        argument.beginStructure();
        argument >> r >> g >> b;
        argument.endStructure();
    }
    // With another signature r, g and b are still 0, so dreiZahlen is tested first to keep that
    // from being reported as black.
    if (!dreiZahlen || !PortalFarbeUmrechnen(r, g, b, &farbe)) {
        qCWarning(lcDesktop) << "portal: PickColor's colour is not three numbers:" << argument.currentSignature();
        Q_EMIT WahlFehlgeschlagen();
        return;
    }
    Q_EMIT FarbeGewaehlt(farbe);
}

void PortalFarbwahl::Anmelden(const QString& pfad)
{
    anfragePfad_ = pfad;
    QDBusConnection::sessionBus().connect(Dienst, pfad, Anfrage, QStringLiteral("Response"), this,
                                          SLOT(Antwort(uint, QVariantMap)));
}

void PortalFarbwahl::Abmelden()
{
    // An empty path means nothing is subscribed, which makes a repeated call harmless, as from the
    // destructor after an answer.
    if (anfragePfad_.isEmpty())
        return;
    QDBusConnection::sessionBus().disconnect(Dienst, anfragePfad_, Anfrage, QStringLiteral("Response"), this,
                                             SLOT(Antwort(uint, QVariantMap)));
    anfragePfad_.clear();
    if (aufruf_) {
        aufruf_->deleteLater();
        aufruf_ = nullptr;
    }
}

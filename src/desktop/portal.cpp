// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/portal.h"
#include "desktop/protokoll.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace {

const QString Dienst = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Objekt = QStringLiteral("/org/freedesktop/portal/desktop");

} // namespace

// An invalid QVariant means nothing was read, so callers check the value's type before using it,
// as PortalKontrast does.
QVariant PortalEinstellung(const QString& bereich, const QString& schluessel)
{
    QDBusMessage anfrage = QDBusMessage::createMethodCall(
        Dienst, Objekt, QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    anfrage << bereich << schluessel;
    // Blocks the calling thread for at most 250 ms; a timeout comes back as an error message,
    // which the next check catches.
    const QDBusMessage antwort = QDBusConnection::sessionBus().call(anfrage, QDBus::Block, 250);
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) {
        qCInfo(lcDesktop) << "portal setting" << bereich << schluessel << "not read:" << antwort.errorName();
        return {};
    }
    QVariant wert = antwort.arguments().constFirst();
    // The value may arrive wrapped in D-Bus variants: a uint 1 inside two of them takes both
    // passes to become the plain UInt that PortalKontrast tests for.
    for (int tiefe = 0; tiefe < 2 && wert.userType() == qMetaTypeId<QDBusVariant>(); ++tiefe)
        wert = qvariant_cast<QDBusVariant>(wert).variant();
    return wert;
}

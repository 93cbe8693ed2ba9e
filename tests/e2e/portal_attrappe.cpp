// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for xdg-desktop-portal's Screenshot.PickColor on a private
// session bus. Each argument is the answer to one call, in order:
// "farbe:R,G,B" (components 0..1), "abbruch" (response 1), "fehler"
// (response 2), "leer" (response 0 without a colour) or "stumm" (no
// response at all). Calls are logged to stdout, one line each with the
// caller's bus name; each answer sent is noted on stderr ("beantwortet")
// once the bus has passed it on. Anrufe() tells how many calls came so far.
// Its Settings answer as GNOME's portal does for the high-contrast switch:
// off, unless an argument "kontrast:hell" or "kontrast:dunkel" (which also
// asks for the dark style) turns it on.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QStringList>
#include <QTimer>

#include <cstdio>

class Bildschirmfoto : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    explicit Bildschirmfoto(QStringList antworten) : antworten_(std::move(antworten)) {}

    // The call under way, for the interface beside this one: D-Bus sets its
    // context on the object, not on the object's adaptors.
    void NichtGefunden()
    {
        sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                       QStringLiteral("Requested setting not found"));
    }

public Q_SLOTS:
    uint Anrufe() const { return anrufe_; }

    QDBusObjectPath PickColor(const QString& fenster, const QVariantMap& optionen)
    {
        ++anrufe_;
        const QString marke = optionen.value(QStringLiteral("handle_token")).toString();
        QString absender = message().service().mid(1);
        absender.replace(u'.', u'_');
        const QString pfad = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(absender, marke);
        const QString antwort = antworten_.isEmpty() ? QStringLiteral("stumm") : antworten_.takeFirst();
        const QString anrufer = message().service();
        std::printf("PickColor fenster=%s marke=%s antwort=%s anrufer=%s\n", qPrintable(fenster),
                    qPrintable(marke), qPrintable(antwort), qPrintable(anrufer));
        std::fflush(stdout);
        QTimer::singleShot(50, this, [pfad, antwort, anrufer] { Antworten(pfad, antwort, anrufer); });
        return QDBusObjectPath(pfad);
    }

private:
    static void Antworten(const QString& pfad, const QString& antwort, const QString& anrufer)
    {
        if (antwort == QLatin1String("stumm"))
            return;
        QDBusMessage signal = QDBusMessage::createSignal(pfad, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        QVariantMap ergebnis;
        uint code = antwort == QLatin1String("fehler") ? 2 : antwort == QLatin1String("leer") ? 0 : 1;
        if (antwort.startsWith(QLatin1String("farbe:"))) {
            const QStringList teile = antwort.mid(6).split(u',');
            QDBusArgument farbe;
            farbe.beginStructure();
            farbe << teile.value(0).toDouble() << teile.value(1).toDouble() << teile.value(2).toDouble();
            farbe.endStructure();
            ergebnis.insert(QStringLiteral("color"), QVariant::fromValue(farbe));
            code = 0;
        }
        signal << code << ergebnis;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.send(signal);
        // The bus handles one connection's messages in order: once it has
        // answered this call, it has passed the signal on.
        bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                QStringLiteral("/org/freedesktop/DBus"),
                                                QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId")));
        std::fprintf(stderr, "beantwortet %s\n", qPrintable(anrufer));
        std::fflush(stderr);
    }

    QStringList antworten_;
    uint anrufe_ = 0;
};

// A second interface on the same object, as the portal has it.
class Einstellungen : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    Einstellungen(Bildschirmfoto* portal, QString kontrast)
        : QDBusAbstractAdaptor(portal), portal_(portal), kontrast_(std::move(kontrast))
    {}

public Q_SLOTS:
    // The value comes wrapped in one variant more than the interface says.
    QDBusVariant Read(const QString& bereich, const QString& schluessel)
    {
        QVariant wert;
        if (bereich == QLatin1String("org.gnome.desktop.a11y.interface")
            && schluessel == QLatin1String("high-contrast"))
            wert = !kontrast_.isEmpty();
        else if (bereich == QLatin1String("org.freedesktop.appearance")
                 && schluessel == QLatin1String("color-scheme"))
            wert = kontrast_ == QLatin1String("dunkel") ? 1U : 0U;
        else
            portal_->NichtGefunden();
        return QDBusVariant(QVariant::fromValue(QDBusVariant(wert)));
    }

private:
    Bildschirmfoto* portal_;
    QString kontrast_;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList antworten = app.arguments().mid(1);
    QString kontrast;
    for (qsizetype i = antworten.size() - 1; i >= 0; --i) {
        if (antworten[i].startsWith(QLatin1String("kontrast:")))
            kontrast = antworten.takeAt(i).mid(9);
    }
    Bildschirmfoto portal(antworten);
    new Einstellungen(&portal, kontrast);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAdaptors)
        || !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))) {
        std::fprintf(stderr, "portal_attrappe: cannot register on the bus\n");
        return 1;
    }
    std::printf("bereit\n");
    std::fflush(stdout);
    return app.exec();
}

#include "portal_attrappe.moc"

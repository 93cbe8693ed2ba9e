// SPDX-License-Identifier: GPL-3.0-or-later
#include "leserprozess.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>

Leserprozess::~Leserprozess()
{
    prozess_.closeWriteChannel();
    if (!prozess_.waitForFinished(3000))
        prozess_.kill();
    prozess_.waitForFinished(1000);
}

bool Leserprozess::Starten(const QStringList& umgebung, const QString& anzeige)
{
    QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
    for (const QString& eintrag : umgebung)
        u.insert(eintrag.section(u'=', 0, 0), eintrag.section(u'=', 1));
    u.insert(QStringLiteral("DISPLAY"), anzeige);
    u.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    prozess_.setProcessEnvironment(u);
    prozess_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    prozess_.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUGANGSBAUM)});
    return prozess_.waitForStarted(5000) && Antwort(15000).toVariant() == QStringLiteral("bereit");
}

QJsonValue Leserprozess::Befehl(const QByteArray& befehl, int ms)
{
    prozess_.write(befehl + '\n'); // UTF-8, as the reader reads it
    prozess_.waitForBytesWritten(1000);
    return Antwort(ms);
}

QJsonValue Leserprozess::Antwort(int ms)
{
    const QDeadlineTimer frist(ms);
    while (!prozess_.canReadLine() && !frist.hasExpired() && prozess_.state() == QProcess::Running)
        prozess_.waitForReadyRead(100);
    if (!prozess_.canReadLine())
        return {};
    return QJsonDocument::fromJson("[" + prozess_.readLine() + "]").array().at(0);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "kompositor.h"

#include "xverbindung.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

// Holds what the compositors have in common: running a desktop's tools as its user, gathering the
// log, grabbing pixels and turning test input into xdotool calls. A derived constructor starts
// prozess_, reads the log while it polls, may wait for the background, and sets sockel_ last,
// since Laeuft() goes by that alone. Ausfuehren is the one way to the tools, so the change of user
// applies to them all. For a nested compositor the input and the screenshots both go to the Xvfb,
// whose coordinates are those of the output.
Kompositor::~Kompositor() = default;

QStringList Kompositor::AlsBenutzer() const
{
    // An empty list means that the program runs as the test's own user. Otherwise the list goes in
    // front of a command, and its closing "--" keeps setpriv from taking the program's options as
    // its own.
    const auto konto = Benutzer();
    if (!konto)
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(konto->uid),
            QStringLiteral("--regid=%1").arg(konto->gid), QStringLiteral("--clear-groups"), QStringLiteral("--")};
}

void Kompositor::Uebergeben(const QString& ordner) const
{
    const auto konto = Benutzer();
    if (!konto)
        return;
    // lchown changes a link itself and not what it points to. A failure is only warned about, and
    // the remaining entries still get their turn.
    auto geben = [&konto](const QString& pfad) {
        if (lchown(QFile::encodeName(pfad).constData(), konto->uid, konto->gid) != 0)
            qWarning("cannot hand %s to uid %u", qPrintable(pfad), konto->uid);
    };
    geben(ordner);
    // The iterator gives the contents but not the folder, hence the call before it. Hidden and
    // System bring in dot files and sockets, which a plain listing leaves out.
    QDirIterator alles(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (alles.hasNext())
        geben(alles.next());
}

QString Kompositor::Protokoll()
{
    // readAll takes the data out of the process, so whoever reads must append to protokoll_ or
    // that part of the log is lost.
    protokoll_ += prozess_.readAll();
    return QString::fromLocal8Bit(protokoll_);
}

void Kompositor::ProtokollLesen()
{
    // The wait lets QProcess take in output without an event loop and paces the loop that calls
    // this at up to 50 ms a round.
    prozess_.waitForReadyRead(50);
    protokoll_ += prozess_.readAll();
}

QByteArray Kompositor::Ausfuehren(const QString& programm, const QStringList& argumente,
                                  const QProcessEnvironment& umgebung, const QByteArray& eingabe) const
{
    // The first entry of the prefix becomes the program to start, and the real program moves in
    // among its arguments.
    const QStringList vorne = AlsBenutzer();
    QProcess p;
    p.setProcessEnvironment(umgebung);
    if (vorne.isEmpty())
        p.start(programm, argumente);
    else
        p.start(vorne.first(), vorne.mid(1) + QStringList{programm} + argumente);
    if (!p.waitForStarted(5000))
        return {};
    if (!eingabe.isNull())
        p.write(eingabe);
    // Closed even when nothing was written, so that a tool reading its standard input sees the end
    // instead of waiting for more.
    p.closeWriteChannel();
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    QByteArray aus = p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    // A tool that succeeds without printing must not look like a failure: null stands for failed,
    // empty for no output.
    if (aus.isNull())
        aus = QByteArray("");
    return aus;
}

QImage Kompositor::Ausschnitt(const QRect& bereich)
{
    const QImage bild = Bildschirm();
    // A null image has an empty rectangle, which contains nothing, so a failed screenshot gives a
    // null result here too.
    if (!bild.rect().contains(bereich))
        return {};
    return bild.copy(bereich);
}

bool Kompositor::HintergrundAbwarten()
{
    const QDeadlineTimer frist(15000);
    while (!frist.hasExpired()) {
        const QImage bild = Bildschirm();
        if (!bild.isNull()) {
            // One pixel in the middle decides. The mask drops the alpha byte: opaque black,
            // 0xff000000, becomes 0 and counts as not yet drawn.
            const QRgb mitte = bild.pixel(bild.width() / 2, bild.height() / 2);
            if ((mitte & 0xffffff) != 0)
                return true;
        }
        QThread::msleep(100);
    }
    return false;
}

KompositorImXvfb::KompositorImXvfb(const QString& anzeige, QSize logisch, int skala)
    : Kompositor(logisch, skala), anzeige_(anzeige), xvfb_(QProcessEnvironment::systemEnvironment()),
      x_(std::make_unique<XVerbindung>(anzeige))
{
    xvfb_.insert(QStringLiteral("DISPLAY"), anzeige);
    xvfb_.remove(QStringLiteral("WAYLAND_DISPLAY"));
    xvfb_.remove(QStringLiteral("XAUTHORITY"));
}

void KompositorImXvfb::Xdotool(const QStringList& argumente)
{
    Ausfuehren(QStringLiteral("xdotool"), argumente, xvfb_);
}

bool KompositorImXvfb::FensterFinden(const QString& titel)
{
    // Its window carries only _NET_WM_NAME, which xdotool's search skips.
    const QString kinder = QString::fromLocal8Bit(
        Ausfuehren(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}, xvfb_));
    // The title is matched from its opening quote, and the number before it is captured. Without a
    // match the capture is empty, which clears fenster_, so the search can be repeated until the
    // window appears.
    const QRegularExpression zeile(QStringLiteral("^\\s*(0x[0-9a-f]+) \"") + QRegularExpression::escape(titel),
                                   QRegularExpression::MultilineOption);
    fenster_ = zeile.match(kinder).captured(1);
    return !fenster_.isEmpty();
}

// Defined here, where XVerbindung is a complete type, as the unique_ptr needs for deleting it.
KompositorImXvfb::~KompositorImXvfb() = default;

// The compositor's window stands at the Xvfb's top left.
QImage KompositorImXvfb::Bildschirm()
{
    return Ausschnitt(QRect(QPoint(0, 0), Ausgabe()));
}

QImage KompositorImXvfb::Ausschnitt(const QRect& bereich)
{
    // Checked against the output and not the X root, which may be larger: at 1024x768 and scale 2,
    // anything outside 2048x1536 gives null.
    if (!x_->Offen() || !QRect(QPoint(0, 0), Ausgabe()).contains(bereich))
        return {};
    return x_->Bild(bereich);
}

void KompositorImXvfb::Zeigen(QPoint punkt)
{
    Xdotool({QStringLiteral("mousemove"), QString::number(punkt.x()), QString::number(punkt.y())});
}

void KompositorImXvfb::Maustaste(int taste, bool gedrueckt)
{
    Xdotool({gedrueckt ? QStringLiteral("mousedown") : QStringLiteral("mouseup"), QString::number(taste)});
}

void KompositorImXvfb::Klicken(int taste)
{
    Xdotool({QStringLiteral("click"), QString::number(taste)});
}

void KompositorImXvfb::Tasten(const QString& tasten)
{
    Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), tasten});
}

void KompositorImXvfb::Schreiben(const QString& text)
{
    Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void KompositorImXvfb::Fokussieren()
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), fenster_});
}

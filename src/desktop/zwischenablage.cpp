// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/zwischenablage.h"

#include "colour/farbe.h"
#include "desktop/halterprozess.h"
#include "desktop/protokoll.h"
#include "desktop/sitzung.h"
#include "desktop/xcbhilfe.h"
#include "ort/programmort.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Set once the text has been handed over: one hand-over per end, however
// many ways lead to the end.
bool erledigt = false;
// Set while a hand-over runs: the program's events go on meanwhile, and a
// close among them (a signal's) must not start a second one.
bool unterwegs = false;

[[noreturn]] void NichtGeoeffnet()
{
    throw Fehler(QStringLiteral("Zwischenablage kann nicht geöffnet werden"));
}

xcb_connection_t* X11Verbindung()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Besitzer(xcb_connection_t* c, const char* auswahl)
{
    const xcb_atom_t atom = AtomHolen(c, auswahl);
    if (atom == XCB_NONE)
        return XCB_NONE;
    Antwort<xcb_get_selection_owner_reply_t> antwort(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr));
    return antwort ? antwort->owner : XCB_NONE;
}

// Qt's selection owner is a window of its own connection, and every window a
// connection creates carries that connection's resource id base.
bool EigenesFenster(xcb_connection_t* c, xcb_window_t fenster)
{
    const xcb_setup_t* s = xcb_get_setup(c);
    return fenster != XCB_NONE && (fenster & ~s->resource_id_mask) == s->resource_id_base;
}

[[noreturn]] void NichtBewahrt(const QString& grund = {})
{
    QString meldung =
        QStringLiteral("Der kopierte Text kann nach dem Beenden nicht in der Zwischenablage bleiben");
    if (!grund.isEmpty())
        meldung += QStringLiteral(": ") + grund;
    throw Fehler(meldung);
}

// Qt gives up its own claim once it has seen the keeper's; until then it
// would still try its own hand-over at exit.
void AbgabeAbwarten()
{
    QClipboard* ablage = QGuiApplication::clipboard();
    const QDeadlineTimer frist(1000);
    while (ablage->ownsClipboard() && !frist.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
}

// The X display the program uses: Qt's xcb platform takes it from -display
// (or --display) on the command line before $DISPLAY, and removes the
// option from the arguments it leaves, so read the command line as started.
QByteArray AnzeigeName()
{
    QByteArray name = qgetenv("DISPLAY");
    QFile befehlszeile(QStringLiteral("/proc/self/cmdline"));
    if (!befehlszeile.open(QIODevice::ReadOnly))
        return name;
    const QList<QByteArray> argumente = befehlszeile.readAll().split('\0');
    for (qsizetype i = 1; i + 1 < argumente.size(); ++i) {
        if (argumente[i] == "-display" || argumente[i] == "--display")
            name = argumente[++i];
    }
    return name;
}

void X11Bewahren(xcb_connection_t* c, const QByteArray& text)
{
    const xcb_window_t besitzer = Besitzer(c, "CLIPBOARD");
    if (!EigenesFenster(c, besitzer))
        return; // another program has taken the clipboard meanwhile
    const QString halter = DieserProgrammort().halter;
    if (!QFileInfo(halter).isExecutable()) {
        qCWarning(lcDesktop) << "clipboard keeper missing:" << halter;
        NichtBewahrt(QStringLiteral("%1 fehlt").arg(halter));
    }
    const QByteArray pfad = QFile::encodeName(halter);
    const QByteArray fenster = QByteArray::number(besitzer);
    const QByteArray anzeige = AnzeigeName();
    const int antwort = HalterStarten({pfad.constData(), fenster.constData(), anzeige.constData()}, text, true);
    qCInfo(lcDesktop) << "clipboard keeper" << halter << "answered" << antwort;
    if (antwort != 0 && antwort != HalterVergeben)
        NichtBewahrt();
    erledigt = true;
    AbgabeAbwarten();
}

void WaylandBewahren(const QByteArray& text)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty()) {
        qCWarning(lcDesktop) << "wl-copy missing: the text cannot outlive the program";
        NichtBewahrt(QStringLiteral("wl-copy (Paket wl-clipboard) fehlt"));
    }
    // A newer selection of another program cancels the program's own, and
    // wl-copy replaces any selection: so the last look for a newer one comes
    // as late as possible, once wl-copy is connected and reads its input
    // (through a child process) and only the end of the text keeps it from
    // setting the selection. It then takes over within a few milliseconds.
    const auto nochUnser = [](pid_t wlCopy) {
        const QDeadlineTimer frist(1000);
        do {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!QGuiApplication::clipboard()->ownsClipboard())
                return false;
            QThread::msleep(1);
        } while (!HatKindprozess(wlCopy) && !frist.hasExpired());
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return QGuiApplication::clipboard()->ownsClipboard();
    };
    if (!QGuiApplication::clipboard()->ownsClipboard())
        return;
    // wl-copy's first process ends once the selection is set; a second one
    // serves it.
    const int antwort = HalterStarten({"wl-copy", "--type", "text/plain;charset=utf-8"}, text, false, nochUnser);
    qCInfo(lcDesktop) << "wl-copy answered" << antwort;
    if (antwort != 0 && antwort != HalterVergeben)
        NichtBewahrt();
    erledigt = true;
}

} // namespace

void ZwischenablageSchreiben(const QString& text)
{
    erledigt = false;
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Qt reports nothing when the X server refused the new owner, which it
    // does when another program took the clipboard after the event that led
    // here: ask the server who owns it now.
    if (xcb_connection_t* c = X11Verbindung(); c && !EigenesFenster(c, Besitzer(c, "CLIPBOARD")))
        NichtGeoeffnet();
}

void ZwischenablageBewahren()
{
    if (unterwegs)
        return;
    unterwegs = true;
    const std::unique_ptr<bool, void (*)(bool*)> fertig(&unterwegs, [](bool* b) { *b = false; });
    QClipboard* ablage = QGuiApplication::clipboard();
    if (!erledigt && ablage->ownsClipboard()) {
        const QByteArray text = ablage->text(QClipboard::Clipboard).toUtf8();
        if (xcb_connection_t* c = X11Verbindung())
            X11Bewahren(c, text);
        else if (DieseSitzung().Wayland())
            WaylandBewahren(text);
    }
    // The primary selection ends with the program, as everywhere on X11; but
    // while Qt owns it, Qt would wait for a clipboard manager at exit.
    if (ablage->supportsSelection() && ablage->ownsSelection())
        ablage->clear(QClipboard::Selection);
}

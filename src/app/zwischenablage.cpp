// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/zwischenablage.h"

#include "colour/farbe.h"
#include "palette/programmort.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

[[noreturn]] void NichtGeoeffnet()
{
    throw Fehler(QStringLiteral("Zwischenablage kann nicht geöffnet werden"));
}

struct Freigeben {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Antwort = std::unique_ptr<T, Freigeben>;

xcb_connection_t* X11Verbindung()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Besitzer(xcb_connection_t* c, const char* auswahl)
{
    Antwort<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(auswahl)), auswahl), nullptr));
    if (!atom)
        return XCB_NONE;
    Antwort<xcb_get_selection_owner_reply_t> antwort(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr));
    return antwort ? antwort->owner : XCB_NONE;
}

// Qt's selection owner is a window of its own connection, and every window a
// connection creates carries that connection's resource id base.
bool EigenesFenster(xcb_connection_t* c, xcb_window_t fenster)
{
    const xcb_setup_t* s = xcb_get_setup(c);
    return fenster != XCB_NONE && (fenster & ~s->resource_id_mask) == s->resource_id_base;
}

// Writes everything; a keeper that died early must not kill us with SIGPIPE.
bool AllesSchreiben(int fd, const QByteArray& daten)
{
    sigset_t rohrbruch, vorher;
    sigemptyset(&rohrbruch);
    sigaddset(&rohrbruch, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &rohrbruch, &vorher);
    bool gut = true;
    for (qsizetype ab = 0; gut && ab < daten.size();) {
        const ssize_t n = ::write(fd, daten.constData() + ab, static_cast<size_t>(daten.size() - ab));
        if (n > 0)
            ab += n;
        else if (!(n < 0 && errno == EINTR))
            gut = false;
    }
    if (!gut && errno == EPIPE) {
        const timespec sofort{};
        sigtimedwait(&rohrbruch, nullptr, &sofort);
    }
    pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
    return gut;
}

// Default signal handling and an empty mask in the keeper, in a session of
// its own so that a closing terminal does not end it.
void Spawnattribute(posix_spawnattr_t& attribute)
{
    posix_spawnattr_init(&attribute);
    sigset_t leer, standard;
    sigemptyset(&leer);
    sigemptyset(&standard);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGCHLD})
        sigaddset(&standard, signal);
    posix_spawnattr_setsigmask(&attribute, &leer);
    posix_spawnattr_setsigdefault(&attribute, &standard);
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
}

// The keeper's answer: one byte once it serves the text, or its exit status
// when it did not take over. Never wait long for it.
int HalterAntwort(pid_t pid, int status)
{
    pollfd warten{status, POLLIN, 0};
    char byte = 0;
    if (status >= 0 && ::poll(&warten, 1, 2000) == 1 && ::read(status, &byte, 1) == 1)
        return 0;
    int rc = 0;
    for (int versuch = 0; ::waitpid(pid, &rc, WNOHANG) == 0; ++versuch) {
        if (versuch == 300) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &rc, 0);
            return -1;
        }
        QThread::msleep(10);
    }
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The keeper's standard input (the text) and output (its answer).
struct Rohre {
    int ein[2] = {-1, -1};
    int aus[2] = {-1, -1};
    bool Offen() { return ::pipe2(ein, O_CLOEXEC) == 0 && ::pipe2(aus, O_CLOEXEC) == 0; }
    static void Schliessen(int& fd)
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    ~Rohre()
    {
        for (int* fd : {&ein[0], &ein[1], &aus[0], &aus[1]})
            Schliessen(*fd);
    }
};

// Starts a keeper with the text on its standard input: no shell, the text
// never on a command line, a session of its own, and none of our descriptors
// (the X connection among them) left open in it. Returns its answer, or -1.
int HalterStarten(std::vector<const char*> befehl, const QByteArray& text, bool mitStatus)
{
    Rohre rohre;
    if (!rohre.Offen())
        return -1;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohre.ein[0], STDIN_FILENO);
    if (mitStatus)
        posix_spawn_file_actions_adddup2(&aktionen, rohre.aus[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);
    posix_spawnattr_t attribute;
    Spawnattribute(attribute);
    befehl.push_back(nullptr);
    pid_t pid = 0;
    const int fehler =
        posix_spawnp(&pid, befehl[0], &aktionen, &attribute, const_cast<char* const*>(befehl.data()), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attribute);
    Rohre::Schliessen(rohre.ein[0]);
    Rohre::Schliessen(rohre.aus[1]);
    if (fehler != 0)
        return -1;
    const bool geschrieben = AllesSchreiben(rohre.ein[1], text);
    Rohre::Schliessen(rohre.ein[1]);
    const int antwort = HalterAntwort(pid, mitStatus ? rohre.aus[0] : -1);
    return geschrieben || antwort != 0 ? antwort : -1;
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

void X11Bewahren(xcb_connection_t* c, const QByteArray& text)
{
    const xcb_window_t besitzer = Besitzer(c, "CLIPBOARD");
    if (!EigenesFenster(c, besitzer))
        return; // another program has taken the clipboard meanwhile
    const QString halter = DieserProgrammort().halter;
    if (!QFileInfo(halter).isExecutable())
        NichtBewahrt(QStringLiteral("%1 fehlt").arg(halter));
    const QByteArray pfad = QFile::encodeName(halter);
    const QByteArray fenster = QByteArray::number(besitzer);
    // The keeper's exit status 2: the clipboard had changed hands before it
    // could take over, so the text there is another program's to keep.
    constexpr int Vergeben = 2;
    const int antwort = HalterStarten({pfad.constData(), fenster.constData()}, text, true);
    if (antwort != 0 && antwort != Vergeben)
        NichtBewahrt();
    AbgabeAbwarten();
}

void WaylandBewahren(const QByteArray& text)
{
    if (QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty())
        NichtBewahrt(QStringLiteral("wl-copy (Paket wl-clipboard) fehlt"));
    // wl-copy's first process ends once the selection is set; a second one
    // serves it.
    if (HalterStarten({"wl-copy", "--type", "text/plain;charset=utf-8"}, text, false) != 0)
        NichtBewahrt();
}

} // namespace

void ZwischenablageSchreiben(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    // Qt reports nothing when the X server refused the new owner, which it
    // does when another program took the clipboard after the event that led
    // here: ask the server who owns it now.
    if (xcb_connection_t* c = X11Verbindung(); c && !EigenesFenster(c, Besitzer(c, "CLIPBOARD")))
        NichtGeoeffnet();
}

void ZwischenablageBewahren()
{
    QClipboard* ablage = QGuiApplication::clipboard();
    if (ablage->ownsClipboard()) {
        const QByteArray text = ablage->text(QClipboard::Clipboard).toUtf8();
        if (xcb_connection_t* c = X11Verbindung())
            X11Bewahren(c, text);
        else if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            WaylandBewahren(text);
    }
    // The primary selection ends with the program, as everywhere on X11; but
    // while Qt owns it, Qt would wait for a clipboard manager at exit.
    if (ablage->supportsSelection() && ablage->ownsSelection())
        ablage->clear(QClipboard::Selection);
}

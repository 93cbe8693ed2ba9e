#include "app/zwischenablage.h"

#include "colour/farbe.h"

#include <QClipboard>
#include <QDeadlineTimer>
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
template <class T>
using Antwort = std::unique_ptr<T, Freigeben>;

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

// The keeper reads the text, then forks into the background; its first
// process ends at once. Never wait long for it.
bool ErfolgreichBeendet(pid_t pid)
{
    const QDeadlineTimer frist(3000);
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0 && errno != EINTR)
            return false;
        if (frist.hasExpired()) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        QThread::msleep(5);
    }
}

// Starts the keeper with the text on its standard input: no shell, the text
// never on a command line, a session of its own, and none of our descriptors
// (the X connection among them) left open in it.
bool HalterStarten(std::vector<const char*> befehl, const QByteArray& text)
{
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    posix_spawn_file_actions_adddup2(&aktionen, rohr[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&aktionen, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&aktionen, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);

    posix_spawnattr_t attribute;
    posix_spawnattr_init(&attribute);
    sigset_t leer, standard;
    sigemptyset(&leer);
    sigemptyset(&standard);
    for (int signal : {SIGPIPE, SIGHUP, SIGINT, SIGTERM, SIGCHLD})
        sigaddset(&standard, signal);
    posix_spawnattr_setsigmask(&attribute, &leer);
    posix_spawnattr_setsigdefault(&attribute, &standard);
    posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    befehl.push_back(nullptr);
    pid_t pid = 0;
    const int fehler = posix_spawnp(&pid, befehl[0], &aktionen, &attribute,
                                    const_cast<char* const*>(befehl.data()), environ);
    posix_spawn_file_actions_destroy(&aktionen);
    posix_spawnattr_destroy(&attribute);
    ::close(rohr[0]);
    if (fehler != 0) {
        ::close(rohr[1]);
        return false;
    }
    const bool geschrieben = AllesSchreiben(rohr[1], text);
    ::close(rohr[1]);
    return ErfolgreichBeendet(pid) && geschrieben;
}

// The keeper has taken the clipboard once its owner is no window of ours.
bool AbgegebenAbwarten(xcb_connection_t* c)
{
    const QDeadlineTimer frist(2000);
    while (EigenesFenster(c, Besitzer(c, "CLIPBOARD"))) {
        if (frist.hasExpired())
            return false;
        QThread::msleep(5);
    }
    return true;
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

void ZwischenablageBewahren(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    if (xcb_connection_t* c = X11Verbindung()) {
        // A clipboard manager takes the text over while Qt shuts down.
        if (Besitzer(c, "CLIPBOARD_MANAGER") != XCB_NONE)
            return;
        if (!HalterStarten({"xclip", "-selection", "clipboard", "-i"}, utf8) || !AbgegebenAbwarten(c))
            NichtGeoeffnet();
        return;
    }
    // Wayland offers no way to ask whether a keeper runs; wl-copy is one
    // where installed, otherwise the compositor's manager is all there is.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        && !QStandardPaths::findExecutable(QStringLiteral("wl-copy")).isEmpty()
        && !HalterStarten({"wl-copy", "--type", "text/plain;charset=utf-8"}, utf8))
        NichtGeoeffnet();
}

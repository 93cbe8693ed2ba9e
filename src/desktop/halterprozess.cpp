// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/halterprozess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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

// The keeper's answer: one byte once it serves the text. The program's own
// events (input aside) go on meanwhile, since the keeper asks its window
// when it took the clipboard.
bool ByteAbwarten(int status)
{
    pollfd warten{status, POLLIN, 0};
    const QDeadlineTimer frist(2000);
    while (!frist.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const int bereit = ::poll(&warten, 1, 5);
        char byte = 0;
        if (bereit == 1)
            return ::read(status, &byte, 1) == 1;
        if (bereit < 0 && errno != EINTR)
            return false;
    }
    return false;
}

// The keeper's answer, or its exit status when it did not take over. Never
// wait long for it. A keeper without a status that is still busy then (a
// wl-copy that waits for the compositor) is left to finish by itself: it
// has the whole text, and ending it would lose the text for certain.
int HalterAntwort(pid_t pid, int status)
{
    if (status >= 0 && ByteAbwarten(status))
        return 0;
    int rc = 0;
    for (int versuch = 0; ::waitpid(pid, &rc, WNOHANG) == 0; ++versuch) {
        if (versuch == 300) {
            if (status < 0)
                return 0;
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

} // namespace

int HalterStarten(std::vector<const char*> befehl, const QByteArray& text, bool mitStatus,
                  const std::function<bool(pid_t)>& zuletzt)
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
    if (zuletzt && !zuletzt(pid)) {
        // Ended while it still waits for the rest of its input, so it takes
        // nothing over.
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return HalterVergeben;
    }
    Rohre::Schliessen(rohre.ein[1]);
    const int antwort = HalterAntwort(pid, mitStatus ? rohre.aus[0] : -1);
    return geschrieben || antwort != 0 ? antwort : -1;
}

bool HatKindprozess(pid_t pid)
{
    QFile kinder(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    return kinder.open(QIODevice::ReadOnly) && !kinder.readAll().trimmed().isEmpty();
}

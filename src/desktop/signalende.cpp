// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/signalende.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

int rohr[2] = {-1, -1};

void Signalempfang(int signal)
{
    const int gesichert = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t n = ::write(rohr[1], &byte, 1);
    errno = gesichert;
}

// Dialogs first: while one runs its own event loop the program would not
// end with the window alone.
void Schliessen(QWidget& fenster)
{
    for (int i = 0; i < 8; ++i) {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == &fenster)
            break;
        dialog->close();
    }
    fenster.close();
}

} // namespace

void BeiSignalSchliessen(QWidget& fenster)
{
    if (rohr[0] >= 0 || ::pipe2(rohr, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* melder = new QSocketNotifier(rohr[0], QSocketNotifier::Read, &fenster);
    QObject::connect(melder, &QSocketNotifier::activated, &fenster, [&fenster] {
        char puffer[16];
        while (::read(rohr[0], puffer, sizeof puffer) > 0) {}
        Schliessen(fenster);
    });
    struct sigaction aktion {};
    aktion.sa_handler = Signalempfang;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &aktion, nullptr);
}

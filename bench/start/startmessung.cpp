// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and its reference alternately on the current X display and
// reports medians: time from start to the first top-level window being mapped
// (taken from the MapNotify event, not polled), resident and private memory,
// and CPU time and wake-ups (context switches of all threads) while idle for
// a few seconds, once without and once with the keyboard focus on the window.
// With SCALES (for example 1,2) each run starts both programs at every scale
// (QT_SCALE_FACTOR), interleaved, so that the machine's drift hits all alike.
//
//   startmessung PROGRAM REFERENCE [RUNS] [IDLE_SECONDS] [SCALES]
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

struct Lauf {
    double kartenMs = 0;
    double startCpuMs = 0;
    double rssKiB = 0;
    double privatKiB = 0;
    double cpuMsOhneFokus = 0;
    double weckOhneFokus = 0;
    double cpuMsMitFokus = 0;
    double weckMitFokus = 0;
};

long SmapsWert(pid_t pid, const std::string& schluessel)
{
    std::ifstream f("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string zeile;
    long summe = 0;
    while (std::getline(f, zeile)) {
        if (zeile.rfind(schluessel, 0) == 0)
            summe += std::strtol(zeile.c_str() + schluessel.size(), nullptr, 10);
    }
    return summe;
}

// Hands one file of each of the process's threads to lesen.
template <class Lesen> void JederFaden(pid_t pid, const char* datei, Lesen lesen)
{
    const std::string ordner = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(ordner.c_str())) {
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.')
                continue;
            std::ifstream f(ordner + "/" + e->d_name + "/" + datei);
            lesen(f);
        }
        closedir(d);
    }
}

// CPU time of every thread in ms, to the nanosecond: /proc/PID/stat counts
// in clock ticks of 10 ms, a sixth of the whole start. A thread that has
// ended would be missing (the sums here do not fall below the ticks).
double CpuMs(pid_t pid)
{
    double summe = 0;
    JederFaden(pid, "schedstat", [&](std::ifstream& f) {
        double ns = 0;
        if (f >> ns)
            summe += ns / 1e6;
    });
    return summe;
}

// Context switches of every thread: each wake-up of a sleeping thread is one.
long Wechsel(pid_t pid)
{
    long summe = 0;
    JederFaden(pid, "status", [&](std::ifstream& f) {
        std::string zeile;
        while (std::getline(f, zeile)) {
            if (zeile.rfind("voluntary_ctxt_switches:", 0) == 0
                || zeile.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                summe += std::atol(zeile.substr(zeile.find(':') + 1).c_str());
        }
    });
    return summe;
}

void Leerlauf(pid_t pid, double sekunden, double& cpuMs, double& weck)
{
    const double cpu0 = CpuMs(pid);
    const long w0 = Wechsel(pid);
    std::this_thread::sleep_for(std::chrono::duration<double>(sekunden));
    cpuMs = CpuMs(pid) - cpu0;
    weck = Wechsel(pid) - w0;
}

bool Messen(xcb_connection_t* x, xcb_window_t wurzel, const char* programm, char** umgebung, double leerlauf,
            Lauf& lauf)
{
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(x);
    free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));

    pid_t pid = 0;
    char* argv[] = {const_cast<char*>(programm), nullptr};
    const auto start = Uhr::now();
    if (posix_spawn(&pid, programm, nullptr, nullptr, argv, umgebung) != 0)
        return false;
    xcb_window_t fenster = 0;
    while (!fenster) {
        xcb_generic_event_t* e = xcb_wait_for_event(x);
        if (!e)
            return false;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (!m->override_redirect)
                fenster = m->window;
        }
        free(e);
    }
    lauf.kartenMs = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
    const uint32_t keine = 0;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &keine);

    // Let start-up work that follows the mapping settle.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    lauf.startCpuMs = CpuMs(pid);
    lauf.rssKiB = SmapsWert(pid, "Rss:");
    lauf.privatKiB = SmapsWert(pid, "Private_Clean:") + SmapsWert(pid, "Private_Dirty:");

    if (leerlauf > 0) {
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(x);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Leerlauf(pid, leerlauf, lauf.cpuMsOhneFokus, lauf.weckOhneFokus);

        xcb_set_input_focus(x, XCB_INPUT_FOCUS_PARENT, fenster, XCB_CURRENT_TIME);
        xcb_flush(x);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Leerlauf(pid, leerlauf, lauf.cpuMsMitFokus, lauf.weckMitFokus);
    }

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return true;
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

// The environment with QT_SCALE_FACTOR set to skala (empty: as inherited).
std::vector<std::string> UmgebungMit(const std::string& skala)
{
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e)
        if (skala.empty() || std::string(*e).rfind("QT_SCALE_FACTOR=", 0) != 0)
            umgebung.emplace_back(*e);
    if (!skala.empty())
        umgebung.push_back("QT_SCALE_FACTOR=" + skala);
    return umgebung;
}

struct Reihe {
    std::string skala;
    std::vector<std::string> umgebung;
    std::vector<char*> zeiger;
    std::vector<Lauf> prog;
    std::vector<Lauf> ref;
};

void Bericht(const Reihe& reihe, int laeufe, bool leerlauf)
{
    auto spalte = [&](const char* name, double Lauf::*feld, const char* einheit) {
        std::vector<double> a, b;
        for (const auto& l : reihe.prog)
            a.push_back(l.*feld);
        for (const auto& l : reihe.ref)
            b.push_back(l.*feld);
        const double ma = Median(a);
        const double mb = Median(b);
        std::printf("%-34s %10.1f %10.1f %8s  %s\n", name, ma, mb,
                    mb > 0 ? std::to_string(ma / mb).substr(0, 5).c_str() : "-", einheit);
    };
    std::printf("%s medians over %d runs each       program  reference    ratio\n",
                reihe.skala.empty() ? "" : ("scale " + reihe.skala + ":").c_str(), laeufe);
    spalte("start to mapped window", &Lauf::kartenMs, "ms");
    spalte("CPU to 1 s after mapping", &Lauf::startCpuMs, "ms");
    spalte("resident memory", &Lauf::rssKiB, "KiB");
    spalte("private memory", &Lauf::privatKiB, "KiB");
    if (!leerlauf)
        return;
    spalte("idle CPU, unfocused", &Lauf::cpuMsOhneFokus, "ms");
    spalte("idle wake-ups, unfocused", &Lauf::weckOhneFokus, "switches");
    spalte("idle CPU, focused", &Lauf::cpuMsMitFokus, "ms");
    spalte("idle wake-ups, focused", &Lauf::weckMitFokus, "switches");
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM REFERENCE [RUNS] [IDLE_SECONDS] [SCALES]\n", argv[0]);
        return 2;
    }
    const int laeufe = argc > 3 ? std::atoi(argv[3]) : 7;
    const double leerlauf = argc > 4 ? std::atof(argv[4]) : 5.0;
    std::vector<Reihe> reihen;
    {
        std::stringstream skalen(argc > 5 ? argv[5] : "");
        std::string skala;
        while (std::getline(skalen, skala, ','))
            reihen.push_back({skala, {}, {}, {}, {}});
        if (reihen.empty())
            reihen.push_back({});
        for (auto& reihe : reihen) {
            reihe.umgebung = UmgebungMit(reihe.skala);
            for (auto& eintrag : reihe.umgebung)
                reihe.zeiger.push_back(eintrag.data());
            reihe.zeiger.push_back(nullptr);
        }
    }
    int bildschirm = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &bildschirm);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < bildschirm; ++i)
        xcb_screen_next(&it);
    const xcb_window_t wurzel = it.data->root;

    for (int i = 0; i < laeufe; ++i) {
        for (auto& reihe : reihen) {
            for (int welcher = 0; welcher < 2; ++welcher) {
                // Alternate which one goes first, so drift hits both alike.
                const bool programmZuerst = (i % 2 == 0) == (welcher == 0);
                Lauf lauf;
                if (!Messen(x, wurzel, programmZuerst ? argv[1] : argv[2], reihe.zeiger.data(), leerlauf, lauf)) {
                    std::fprintf(stderr, "run failed\n");
                    return 1;
                }
                (programmZuerst ? reihe.prog : reihe.ref).push_back(lauf);
            }
        }
    }
    for (const auto& reihe : reihen)
        Bericht(reihe, laeufe, leerlauf > 0);
    xcb_disconnect(x);
    return 0;
}

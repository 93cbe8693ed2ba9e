// SPDX-License-Identifier: GPL-3.0-or-later
// How long the program's end takes after a click on copy-and-close: starts
// the program, presses the button with xdotool and measures from the start
// of the xdotool run that releases the button (the click) to the window's
// UnmapNotify (the window gone), its DestroyNotify, and the process's exit.
// The times include xdotool's own start, so they are upper bounds; its run
// time is reported beside them.
//
//   endemessung PROGRAM [RUNS]
#include <xcb/xcb.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

struct Lauf {
    double weg = 0;       // click to UnmapNotify
    double zerstoert = 0; // click to DestroyNotify
    double beendet = 0;   // click to the process's exit
    double xdotool = 0;   // the releasing xdotool run alone
};

double Ms(Uhr::time_point von, Uhr::time_point bis)
{
    return std::chrono::duration<double, std::milli>(bis - von).count();
}

pid_t Starten(std::vector<std::string> befehl)
{
    std::vector<char*> argv;
    for (auto& teil : befehl)
        argv.push_back(teil.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool Xdotool(const std::vector<std::string>& argumente)
{
    std::vector<std::string> befehl{"xdotool"};
    befehl.insert(befehl.end(), argumente.begin(), argumente.end());
    const pid_t pid = Starten(befehl);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

xcb_window_t AufKarteWarten(xcb_connection_t* x)
{
    while (xcb_generic_event_t* e = xcb_wait_for_event(x)) {
        xcb_window_t fenster = XCB_NONE;
        if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            if (!m->override_redirect)
                fenster = m->window;
        }
        free(e);
        if (fenster)
            return fenster;
    }
    return XCB_NONE;
}

// The copy-and-close button in root coordinates.
bool Knopf(xcb_connection_t* x, xcb_window_t wurzel, xcb_window_t fenster, int& bx, int& by)
{
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, fenster, wurzel, 203, 215), nullptr);
    if (!r)
        return false;
    bx = r->dst_x;
    by = r->dst_y;
    free(r);
    return true;
}

// Waits for the window's unmapping and destruction, noting when each came.
void EndeAbwarten(xcb_connection_t* x, xcb_window_t fenster, Uhr::time_point klick, Lauf& lauf)
{
    while (lauf.zerstoert == 0) {
        xcb_generic_event_t* e = xcb_wait_for_event(x);
        if (!e)
            return;
        const int typ = e->response_type & 0x7f;
        if (typ == XCB_UNMAP_NOTIFY && reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window == fenster
            && lauf.weg == 0)
            lauf.weg = Ms(klick, Uhr::now());
        if (typ == XCB_DESTROY_NOTIFY && reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window == fenster)
            lauf.zerstoert = Ms(klick, Uhr::now());
        free(e);
    }
}

bool Messen(xcb_connection_t* x, xcb_window_t wurzel, const char* programm, Lauf& lauf)
{
    const uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &maske);
    xcb_flush(x);
    const pid_t pid = Starten({programm});
    const xcb_window_t fenster = pid > 0 ? AufKarteWarten(x) : XCB_NONE;
    int bx = 0;
    int by = 0;
    if (!fenster || !Knopf(x, wurzel, fenster, bx, by))
        return false;
    // Let start-up settle, then press; the release is the click.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    if (!Xdotool({"mousemove", std::to_string(bx), std::to_string(by)}) || !Xdotool({"mousedown", "1"}))
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto klick = Uhr::now();
    if (!Xdotool({"mouseup", "1"}))
        return false;
    lauf.xdotool = Ms(klick, Uhr::now());
    EndeAbwarten(x, fenster, klick, lauf);
    int status = 0;
    waitpid(pid, &status, 0);
    lauf.beendet = Ms(klick, Uhr::now());
    const uint32_t keine = 0;
    xcb_change_window_attributes(x, wurzel, XCB_CW_EVENT_MASK, &keine);
    xcb_flush(x);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

void Zeile(const char* name, const std::vector<Lauf>& laeufe, double Lauf::*feld)
{
    std::vector<double> werte;
    for (const auto& l : laeufe)
        werte.push_back(l.*feld);
    std::printf("%-32s median %7.1f ms   max %7.1f ms\n", name, Median(werte),
                *std::max_element(werte.begin(), werte.end()));
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [RUNS]\n", argv[0]);
        return 2;
    }
    const int anzahl = argc > 2 ? std::atoi(argv[2]) : 11;
    int bildschirm = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &bildschirm);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < bildschirm; ++i)
        xcb_screen_next(&it);
    std::vector<Lauf> laeufe;
    for (int i = 0; i < anzahl; ++i) {
        Lauf lauf;
        if (!Messen(x, it.data->root, argv[1], lauf)) {
            std::fprintf(stderr, "run %d failed\n", i + 1);
            return 1;
        }
        laeufe.push_back(lauf);
    }
    std::printf("%d runs\n", anzahl);
    Zeile("click to window gone (unmap)", laeufe, &Lauf::weg);
    Zeile("click to window destroyed", laeufe, &Lauf::zerstoert);
    Zeile("click to process ended", laeufe, &Lauf::beendet);
    Zeile("the releasing xdotool run", laeufe, &Lauf::xdotool);
    xcb_disconnect(x);
    return 0;
}

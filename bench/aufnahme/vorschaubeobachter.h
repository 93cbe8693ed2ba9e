// SPDX-License-Identifier: GPL-3.0-or-later
// What the preview benchmark sees of the window: on the main thread, after
// each event Qt delivered, whether the preview swatch changed its colour,
// and when it was painted; the measuring thread waits for these.
#pragma once

#include "colour/farbe.h"

#include <QApplication>

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

class TShape;

struct Zeitpunkt {
    std::int64_t zeit; // Jetzt()
    TColor farbe;
};

class Beobachter {
public:
    // On the main thread.
    void Setzen(TShape* vorschau);
    void Nachsehen(QObject* empfaenger, QEvent* ereignis);
    // While on, each event is written down before it is delivered: what
    // woke the main thread while the window should be idle.
    void Mitschreiben(QObject* empfaenger, QEvent* ereignis);

    // From any thread. The first change to `farbe` after the first `ab`
    // changes, by the time `frist`; `stand` is then the changes seen.
    bool Abwarten(std::size_t ab, TColor farbe, std::int64_t frist, Zeitpunkt* gefunden, std::size_t* stand);
    std::size_t Aenderungen();
    TColor Letzte();
    // The first painting at or after `ab`, when the preview's colour came:
    // it shows that colour or a newer one (a swatch paints its colour of
    // the moment, and the next move's may have come before its paint);
    // -1 when none.
    std::int64_t GemaltAb(std::int64_t ab);
    void MitschreibenSetzen(bool an);
    // What was written down since it was last asked, e.g. "Timer to QTimer
    // (parent Lupe 'JvZoom1')".
    QStringList Mitgeschrieben();

private:
    std::mutex m_;
    std::condition_variable cv_;
    TShape* vorschau_ = nullptr;
    TColor letzte_ = 0;
    std::vector<Zeitpunkt> aenderungen_;
    std::vector<Zeitpunkt> malen_;
    std::atomic<bool> mitschreiben_{false};
    QStringList mitgeschrieben_;
};

// The application, with the look after each event delivered.
class Messanwendung : public QApplication {
public:
    Messanwendung(int& argc, char** argv, Beobachter& beobachter) : QApplication(argc, argv), b_(beobachter) {}
    bool notify(QObject* empfaenger, QEvent* ereignis) override
    {
        b_.Mitschreiben(empfaenger, ereignis);
        const bool ergebnis = QApplication::notify(empfaenger, ereignis);
        b_.Nachsehen(empfaenger, ereignis);
        return ergebnis;
    }

private:
    Beobachter& b_;
};

// The p-quantile (0 to 1) of nanoseconds, in milliseconds; -1 when empty.
double Perzentil(std::vector<std::int64_t> werte, double p);

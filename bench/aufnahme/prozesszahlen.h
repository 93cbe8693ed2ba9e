// SPDX-License-Identifier: GPL-3.0-or-later
// What the benchmark's own process uses, read from /proc/self: CPU time
// and context switches per thread (one thread, the benchmark's pointer,
// left out), and resident memory.
#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

// Nanoseconds since an arbitrary start, CLOCK_MONOTONIC.
std::int64_t Jetzt();
void SchlafenBis(std::int64_t zeitpunkt);

struct Fadenzahlen {
    std::int64_t cpuNs = 0;   // on a CPU, from schedstat
    std::int64_t wechsel = 0; // voluntary and involuntary switches
};

struct Prozesszahlen {
    std::map<int, Fadenzahlen> faeden; // by thread id
    std::map<int, QString> namen;
    Fadenzahlen Summe() const;
};

// Every thread of this process but `ausser`.
Prozesszahlen ProzesszahlenLesen(int ausser);
// The threads' growth from `vorher` to `nachher`, one per line with its
// name, for the threads that ran; threads that ended in between are lost.
Fadenzahlen Unterschied(const Prozesszahlen& vorher, const Prozesszahlen& nachher, QString* aufstellung);

struct Speicherzahlen {
    long rssKb = 0;   // VmRSS
    long anonKb = 0;  // RssAnon
    long dateiKb = 0; // RssFile
    long shmemKb = 0; // RssShmem: shared memory touched by this process
    long pssKb = 0;   // smaps_rollup
    // The mappings of memory files whose name begins with `memfd:NAME`:
    // their whole size and what of it this process touched.
    long memfdKb = 0;
    long memfdRssKb = 0;
};
Speicherzahlen SpeicherLesen(const QByteArray& memfd = QByteArray());

int DiesenFaden();

// The timeout in ms of the poll() or ppoll() a thread of this process
// sleeps in: -1 when it waits for events only, with no timer due; nothing
// when it is not sleeping in either (running, or another system call).
std::optional<int> PollFrist(int faden);

// Another process's CPU time of all its threads in ns; -1 when `pid` is
// empty or its threads cannot be read.
std::int64_t ProzessCpu(const QByteArray& pid);

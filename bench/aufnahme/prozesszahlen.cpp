// SPDX-License-Identifier: GPL-3.0-or-later
#include "prozesszahlen.h"

#include <QDir>
#include <QFile>

#include <sys/syscall.h>
#include <sys/uio.h>

#include <ctime>
#include <unistd.h>

// Takes figures out of /proc by reading whole files as text and picking single fields from them.
// The per-thread counters run from each thread's start, so a measurement takes two snapshots with
// ProzesszahlenLesen and gives both to Unterschied. Jetzt and SchlafenBis use the same clock, so a
// time computed from the one can be slept until with the other. A file that cannot be opened reads
// as empty, which the callers turn into a skipped thread, a zero, -1 or no value.
std::int64_t Jetzt()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void SchlafenBis(std::int64_t zeitpunkt)
{
    // 2500000000 becomes 2 s and 500000000 ns; the nanosecond part must stay below one second.
    timespec t{time_t(zeitpunkt / 1000000000), long(zeitpunkt % 1000000000)};
    // A signal can end the sleep early. As the deadline is absolute, sleeping again does not
    // lengthen it, and a time already past returns at once.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {}
}

int DiesenFaden()
{
    return int(gettid());
}

namespace {

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "Name:   123 kB" lines of /proc status files.
long Feld(const QByteArray& text, const char* name)
{
    // The colon belongs to the key: without it "Pss" would also match a line such as "Pss_Anon:".
    // A name not found gives 0.
    const QByteArray schluessel = QByteArray(name) + ':';
    for (const QByteArray& zeile : text.split('\n'))
        if (zeile.startsWith(schluessel))
            return zeile.mid(schluessel.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace

Fadenzahlen Prozesszahlen::Summe() const
{
    Fadenzahlen s;
    for (const auto& [id, z] : faeden) {
        s.cpuNs += z.cpuNs;
        s.wechsel += z.wechsel;
    }
    return s;
}

Prozesszahlen ProzesszahlenLesen(int ausser)
{
    Prozesszahlen p;
    const QStringList ids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& id : ids) {
        if (id.toInt() == ausser)
            continue;
        const QString ort = QStringLiteral("/proc/self/task/") + id;
        const QByteArray plan = Lesen(ort + QStringLiteral("/schedstat"));
        const QByteArray stand = Lesen(ort + QStringLiteral("/status"));
        if (plan.isEmpty() || stand.isEmpty())
            continue; // ended meanwhile
        Fadenzahlen z;
        // The first number in schedstat is the time spent on a CPU, in nanoseconds.
        z.cpuNs = plan.split(' ').value(0).toLongLong();
        z.wechsel = Feld(stand, "voluntary_ctxt_switches") + Feld(stand, "nonvoluntary_ctxt_switches");
        p.faeden[id.toInt()] = z;
        // A thread that ends just before this read gets an empty name, but still an entry:
        // Unterschied looks names up with at(), which throws on a missing id.
        p.namen[id.toInt()] = QString::fromLocal8Bit(Lesen(ort + QStringLiteral("/comm")).trimmed());
    }
    return p;
}

Fadenzahlen Unterschied(const Prozesszahlen& vorher, const Prozesszahlen& nachher, QString* aufstellung)
{
    Fadenzahlen s;
    for (const auto& [id, n] : nachher.faeden) {
        const auto v = vorher.faeden.find(id);
        // A thread started after the first snapshot has no earlier figures, so it counts from
        // zero.
        const Fadenzahlen alt = v == vorher.faeden.end() ? Fadenzahlen{} : v->second;
        const Fadenzahlen d{n.cpuNs - alt.cpuNs, n.wechsel - alt.wechsel};
        s.cpuNs += d.cpuNs;
        s.wechsel += d.wechsel;
        // The text is appended, not replaced, and the caller may pass null for the sum alone.
        // Whole microseconds are shown: 1500 ns prints as 1.
        if (aufstellung && (d.cpuNs || d.wechsel))
            *aufstellung += QStringLiteral("%1 (%2): %3 µs, %4 switches; ")
                                .arg(nachher.namen.at(id))
                                .arg(id)
                                .arg(d.cpuNs / 1000)
                                .arg(d.wechsel);
    }
    return s;
}

Speicherzahlen SpeicherLesen(const QByteArray& memfd)
{
    const QByteArray stand = Lesen(QStringLiteral("/proc/self/status"));
    Speicherzahlen s;
    s.rssKb = Feld(stand, "VmRSS");
    s.anonKb = Feld(stand, "RssAnon");
    s.dateiKb = Feld(stand, "RssFile");
    s.shmemKb = Feld(stand, "RssShmem");
    s.pssKb = Feld(Lesen(QStringLiteral("/proc/self/smaps_rollup")), "Pss");
    if (memfd.isEmpty())
        return s;
    // A mapping's header line names its file; its fields follow it.
    const QByteArray name = "/memfd:" + memfd;
    // Set anew at each header line and kept until the next, so the fields in between count for
    // that mapping only.
    bool drin = false;
    for (const QByteArray& zeile : Lesen(QStringLiteral("/proc/self/smaps")).split('\n')) {
        const QList<QByteArray> teile = zeile.simplified().split(' ');
        // A header starts with an address range and has five columns before the file name, so an
        // anonymous mapping, with five parts, switches drin off. The names of field lines end in a
        // colon.
        if (teile.size() >= 5 && teile[0].contains('-') && !teile[0].endsWith(':'))
            drin = teile.size() >= 6 && teile[5].startsWith(name);
        else if (drin && teile.value(0) == "Size:")
            s.memfdKb += teile.value(1).toLong();
        else if (drin && teile.value(0) == "Rss:")
            s.memfdRssKb += teile.value(1).toLong();
    }
    return s;
}

std::int64_t ProzessCpu(const QByteArray& pid)
{
    if (pid.isEmpty())
        return -1;
    std::int64_t summe = 0;
    const QString ort = QStringLiteral("/proc/%1/task").arg(QString::fromLatin1(pid));
    const QStringList ids = QDir(ort).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (ids.isEmpty())
        return -1;
    for (const QString& id : ids) {
        const QByteArray plan = Lesen(ort + u'/' + id + QStringLiteral("/schedstat"));
        // One unreadable thread voids the whole sum, since a sum without it would come out too
        // small.
        if (plan.isEmpty())
            return -1;
        summe += plan.split(' ').value(0).toLongLong();
    }
    return summe;
}

std::optional<int> PollFrist(int faden)
{
    // "NR arg1 arg2 arg3 ...": poll(fds, nfds, timeout in ms), or
    // ppoll(fds, nfds, timeout as a timespec, or none, ...), as Qt's own
    // event loop waits (Qt 6.8 on Debian 13).
    const QList<QByteArray> teile =
        Lesen(QStringLiteral("/proc/self/task/%1/syscall").arg(faden)).trimmed().split(' ');
    // A running thread's file holds just the word "running", so there are no arguments to read.
    if (teile.size() < 4)
        return std::nullopt;
    bool gut = false;
    // Index 3 is the third argument, as the call number comes first; mid(2) drops its "0x".
    const qulonglong frist = teile[3].mid(2).toULongLong(&gut, 16);
    if (!gut)
        return std::nullopt;
#ifdef SYS_poll
    // The timeout is an int in the low 32 bits, so 0xffffffff comes back as -1. Some architectures
    // have no poll call, hence the #ifdef.
    if (teile[0].toLong() == SYS_poll)
        return int(std::uint32_t(frist));
#endif
    if (teile[0].toLong() != SYS_ppoll)
        return std::nullopt;
    // A null timespec means that ppoll waits without limit.
    if (frist == 0)
        return -1;
    // The timespec lies on the sleeping thread's stack, in this process.
    timespec zeit{};
    const iovec hier{&zeit, sizeof zeit};
    const iovec dort{reinterpret_cast<void*>(std::uintptr_t(frist)), sizeof zeit};
    // The thread may wake meanwhile and its stack change. This call reports an unreadable address
    // as an error where a plain read would crash; the 0 then returned does not pass for "no timer
    // due".
    if (process_vm_readv(getpid(), &hier, 1, &dort, 1, 0) != ssize_t(sizeof zeit))
        return 0;
    // 1 s and 500000000 ns give 1500; fractions of a millisecond are dropped.
    return int(zeit.tv_sec * 1000 + zeit.tv_nsec / 1000000);
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "vorschaubeobachter.h"

#include "prozesszahlen.h"
#include "steuerelemente/tshape.h"

#include <algorithm>
#include <chrono>

// Turns the events delivered on the main thread into two lists in order of time, the colour
// changes and the paintings of one swatch, which the measuring thread searches and waits on. Until
// Setzen has named the swatch, Nachsehen returns at once; after that it records what is new under
// the mutex and wakes Abwarten. Entries are never removed, so a count of changes taken earlier
// stays valid as the index to search from.
void Beobachter::Setzen(TShape* vorschau)
{
    std::lock_guard<std::mutex> sperre(m_);
    // Room enough that no change of a run makes the lists grow.
    aenderungen_.reserve(20000);
    malen_.reserve(20000);
    letzte_ = vorschau->Fuellfarbe();
    vorschau_ = vorschau;
}

void Beobachter::Nachsehen(QObject* empfaenger, QEvent* ereignis)
{
    if (!vorschau_)
        return;
    const TColor farbe = vorschau_->Fuellfarbe();
    const bool gemalt = empfaenger == vorschau_ && ereignis->type() == QEvent::Paint;
    // letzte_ can be read without the lock here because only the main thread writes it. Most
    // events end here, without touching the mutex.
    if (farbe == letzte_ && !gemalt)
        return;
    // Taken before the lock, so that waiting for the mutex does not count as latency.
    const std::int64_t t = Jetzt();
    std::lock_guard<std::mutex> sperre(m_);
    if (farbe != letzte_) {
        letzte_ = farbe;
        aenderungen_.push_back({t, farbe});
    }
    if (gemalt)
        malen_.push_back({t, farbe});
    cv_.notify_all();
}

bool Beobachter::Abwarten(std::size_t ab, TColor farbe, std::int64_t frist, Zeitpunkt* gefunden,
                          std::size_t* stand)
{
    std::unique_lock<std::mutex> sperre(m_);
    // frist is on Jetzt()'s scale, so the time remaining is carried over to the clock the
    // condition variable waits on.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::nanoseconds(frist - Jetzt());
    for (;;) {
        for (std::size_t i = ab; i < aenderungen_.size(); ++i)
            if (aenderungen_[i].farbe == farbe) {
                *gefunden = aenderungen_[i];
                *stand = i + 1;
                return true;
            }
        // The entries so far are searched, so the next pass starts behind them. The mutex is held
        // from the search into the wait, so no change slips in between.
        ab = aenderungen_.size();
        *stand = ab;
        // If a change arrived just as the time ran out, the list has grown and is searched once
        // more before giving up.
        if (cv_.wait_until(sperre, ende) == std::cv_status::timeout && aenderungen_.size() == ab)
            return false;
    }
}

std::size_t Beobachter::Aenderungen()
{
    std::lock_guard<std::mutex> sperre(m_);
    return aenderungen_.size();
}

TColor Beobachter::Letzte()
{
    std::lock_guard<std::mutex> sperre(m_);
    return letzte_;
}

std::int64_t Beobachter::GemaltAb(std::int64_t ab)
{
    std::lock_guard<std::mutex> sperre(m_);
    // The binary search relies on malen_ being sorted, which holds as one thread appends times
    // from a monotonic clock.
    const auto erstes = std::lower_bound(malen_.begin(), malen_.end(), ab,
                                         [](const Zeitpunkt& z, std::int64_t t) { return z.zeit < t; });
    return erstes == malen_.end() ? -1 : erstes->zeit;
}

void Beobachter::Mitschreiben(QObject* empfaenger, QEvent* ereignis)
{
    if (!mitschreiben_.load(std::memory_order_relaxed))
        return;
    auto name = [](const QObject* o) {
        return o ? QStringLiteral("%1 '%2'").arg(QLatin1String(o->metaObject()->className()), o->objectName())
                 : QStringLiteral("none");
    };
    const QString zeile = QStringLiteral("event %1 to %2 (parent %3)")
                              .arg(int(ereignis->type()))
                              .arg(name(empfaenger), name(empfaenger ? empfaenger->parent() : nullptr));
    std::lock_guard<std::mutex> sperre(m_);
    if (mitgeschrieben_.size() < 20)
        mitgeschrieben_ << zeile;
}

void Beobachter::MitschreibenSetzen(bool an)
{
    mitschreiben_ = an;
}

QStringList Beobachter::Mitgeschrieben()
{
    std::lock_guard<std::mutex> sperre(m_);
    QStringList liste;
    // The swap leaves the list empty, which also makes room again under the limit of 20 lines.
    liste.swap(mitgeschrieben_);
    return liste;
}

double Perzentil(std::vector<std::int64_t> werte, double p)
{
    if (werte.empty())
        return -1;
    std::sort(werte.begin(), werte.end());
    // Rounds to the nearest rank: for four values p = 0.5 gives 0.5 * 3 + 0.5 = 2, the third
    // smallest, and p = 1 gives the last.
    const std::size_t i = std::min(werte.size() - 1, std::size_t(p * double(werte.size() - 1) + 0.5));
    return double(werte[i]) / 1e6;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// How long the start spends on the palette file, for a saved file and for
// files made to be slow: 1 MiB of keys in the palette's section, one 1 MiB
// line, and a 300 MB file of which only the limit is read. And a save with
// its fsync, which depends on the disk.
#include "palette/palettendatei.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& Ordner()
{
    static QTemporaryDir dir;
    return dir;
}

QString Datei(const char* name, const QByteArray& inhalt, qint64 groesse = 0)
{
    const QString pfad = Ordner().filePath(QString::fromLatin1(name));
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size())
        std::abort();
    if (groesse > inhalt.size() && !f.resize(groesse))
        std::abort();
    return pfad;
}

QByteArray Gespeichert()
{
    QByteArray inhalt = "[CFarben]\n";
    for (int n = 1; n <= 48; ++n)
        inhalt += "CFarbe" + QByteArray::number(n) + "=-16777201\n";
    return inhalt;
}

void Laden(benchmark::State& state, const QString& pfad)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PalettenDateiLaden(pfad));
}

void BM_LadenGespeichert(benchmark::State& state)
{
    Laden(state, Datei("gespeichert.ini", Gespeichert()));
}

void BM_LadenViele(benchmark::State& state)
{
    QByteArray inhalt = "[CFarben]\n";
    for (int i = 0; inhalt.size() < PalettenDateiGrenze - 16; ++i)
        inhalt += 'k' + QByteArray::number(i) + "=1\n";
    Laden(state, Datei("viele.ini", inhalt));
}

void BM_LadenLangeZeile(benchmark::State& state)
{
    Laden(state, Datei("lang.ini", "[CFarben]\nCFarbe1=" + QByteArray(PalettenDateiGrenze - 20, '9') + '\n'));
}

void BM_Laden300MB(benchmark::State& state)
{
    Laden(state, Datei("gross.ini", Gespeichert(), qint64(300) * 1024 * 1024));
}

void BM_Speichern(benchmark::State& state)
{
    const QString pfad = Datei("speichern.ini", "; fremd\n[Andere]\nx=1\n" + Gespeichert());
    Palette farben{};
    for (auto _ : state)
        PalettenDateiSpeichern(pfad, farben);
}

} // namespace

BENCHMARK(BM_LadenGespeichert)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LadenViele)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LadenLangeZeile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Laden300MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Speichern)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

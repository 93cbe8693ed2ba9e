// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette/palettendatei.h"

#include "palette/initext.h"
#include "palette/textkodierung.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <charconv>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView AbschnittName("CFarben");

// Made once: loading and saving ask for all 48 names.
QByteArrayView SchluesselName(int nummer)
{
    static const std::array<QByteArray, 48> namen = [] {
        std::array<QByteArray, 48> n;
        for (int i = 0; i < 48; ++i)
            n[i] = QByteArrayLiteral("CFarbe") + QByteArray::number(i + 1);
        return n;
    }();
    return namen[nummer - 1];
}

// A value as ZahlLesen reads it, 0 where it fails; a usual value needs no
// allocation.
TColor WertLesen(QByteArrayView text)
{
    std::array<char16_t, 32> zeichen{};
    if (text.size() > static_cast<qsizetype>(zeichen.size()))
        return ZahlVersuchen(QString::fromLatin1(text)).value_or(0);
    for (qsizetype i = 0; i < text.size(); ++i)
        zeichen[i] = static_cast<unsigned char>(text[i]);
    return ZahlVersuchen(QStringView(zeichen.data(), text.size())).value_or(0);
}

enum class Stand { Fehlt, Gelesen, ZuGross, Unlesbar };

struct Gelesen {
    Stand stand = Stand::Unlesbar;
    QByteArray inhalt;
    struct stat info {};
};

// Reads at most PalettenDateiGrenze + 1 bytes of a regular file. Opening
// does not block (a FIFO named like the file would hang the start).
Gelesen DateiLesen(const QByteArray& pfad)
{
    Gelesen g;
    const int fd = ::open(pfad.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        g.stand = errno == ENOENT ? Stand::Fehlt : Stand::Unlesbar;
        return g;
    }
    if (::fstat(fd, &g.info) != 0 || !S_ISREG(g.info.st_mode)) {
        ::close(fd);
        return g;
    }
    const qint64 grenze = PalettenDateiGrenze + 1;
    g.inhalt.resize(qMin<qint64>(qMax<qint64>(g.info.st_size, 0) + 1, grenze));
    qint64 gelesen = 0;
    for (;;) {
        if (gelesen == g.inhalt.size()) {
            if (gelesen >= grenze)
                break;
            g.inhalt.resize(qMin<qint64>(gelesen * 2, grenze));
        }
        const ssize_t n = ::read(fd, g.inhalt.data() + gelesen, static_cast<size_t>(g.inhalt.size() - gelesen));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            g.inhalt.clear();
            return g;
        }
        if (n == 0)
            break;
        gelesen += n;
    }
    ::close(fd);
    g.inhalt.truncate(gelesen);
    g.stand = gelesen > PalettenDateiGrenze ? Stand::ZuGross : Stand::Gelesen;
    return g;
}

QByteArray OrdnerVon(const QByteArray& pfad)
{
    const qsizetype schraeg = pfad.lastIndexOf('/');
    if (schraeg < 0)
        return QByteArrayLiteral(".");
    return schraeg == 0 ? QByteArrayLiteral("/") : pfad.left(schraeg);
}

// Follows symbolic links to the file that is really meant; a dangling link
// names the file to create. False on a loop or an unreadable link.
bool ZielAufloesen(QByteArray pfad, QByteArray* ziel)
{
    for (int sprung = 0; sprung < 40; ++sprung) {
        struct stat info {};
        if (::lstat(pfad.constData(), &info) != 0) {
            if (errno != ENOENT)
                return false;
            *ziel = pfad;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            *ziel = pfad;
            return true;
        }
        QByteArray verweis(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(pfad.constData(), verweis.data(), static_cast<size_t>(verweis.size()));
        if (n <= 0 || n >= verweis.size())
            return false;
        verweis.truncate(n);
        pfad = verweis.startsWith('/') ? verweis : OrdnerVon(pfad) + '/' + verweis;
    }
    return false;
}

bool InGruppe(gid_t gruppe)
{
    if (gruppe == ::getegid())
        return true;
    gid_t gruppen[256];
    const int anzahl = ::getgroups(256, gruppen);
    for (int i = 0; i < anzahl; ++i) {
        if (gruppen[i] == gruppe)
            return true;
    }
    return false;
}

// The write-protect bits count also for root, who could otherwise write
// anything: a file or folder marked read-only is not written.
bool Beschreibbar(const QByteArray& pfad, const struct stat& info)
{
    mode_t bit = S_IWOTH;
    if (info.st_uid == ::geteuid())
        bit = S_IWUSR;
    else if (InGruppe(info.st_gid))
        bit = S_IWGRP;
    return (info.st_mode & bit) != 0 && ::access(pfad.constData(), W_OK) == 0;
}

bool AllesSchreiben(int fd, const QByteArray& inhalt)
{
    qsizetype geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n =
            ::write(fd, inhalt.constData() + geschrieben, static_cast<size_t>(inhalt.size() - geschrieben));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        geschrieben += n;
    }
    return true;
}

int TemporaerAnlegen(const QByteArray& ziel, const QByteArray& ordner, mode_t modus, QByteArray* temp)
{
    const QByteArray basis = ziel.mid(ziel.lastIndexOf('/') + 1);
    for (int versuch = 0; versuch < 100; ++versuch) {
        *temp = ordner + "/." + basis + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temp->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, modus);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The whole new content goes to a temporary file that replaces the old one
// in one rename: a failure or a crash leaves either the old or the new file.
bool Ersetzen(const QByteArray& ziel, const QByteArray& ordner, const QByteArray& inhalt, const struct stat* alt)
{
    QByteArray temp;
    const int fd = TemporaerAnlegen(ziel, ordner, alt ? S_IRUSR | S_IWUSR : 0666, &temp);
    if (fd < 0)
        return false;
    bool gut = true;
    if (alt) {
        // Owner first: changing it clears set-id bits that fchmod then restores.
        [[maybe_unused]] const int egal = ::fchown(fd, alt->st_uid, alt->st_gid);
        gut = ::fchmod(fd, alt->st_mode & 07777) == 0;
    }
    gut = gut && AllesSchreiben(fd, inhalt) && ::fsync(fd) == 0;
    gut = ::close(fd) == 0 && gut;
    gut = gut && ::rename(temp.constData(), ziel.constData()) == 0;
    if (!gut) {
        ::unlink(temp.constData());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int ordnerFd = ::open(ordner.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (ordnerFd >= 0) {
        ::fsync(ordnerFd);
        ::close(ordnerFd);
    }
    return true;
}

// What loading reads of a file: nothing where it cannot be read, only whole
// lines within the limit of a larger one (a cut line could read as another
// number).
QByteArray LadeInhalt(const QByteArray& pfad)
{
    Gelesen g = DateiLesen(pfad);
    if (g.stand == Stand::ZuGross)
        g.inhalt.truncate(GanzeZeilen(g.inhalt, PalettenDateiGrenze));
    else if (g.stand != Stand::Gelesen)
        return {};
    return std::move(g.inhalt);
}

// Makes a missing folder and its missing parents, private to the user as
// XDG asks; where that fails, the save's own folder check says so.
void OrdnerAnlegen(const QByteArray& ordner)
{
    struct stat info {};
    if (::stat(ordner.constData(), &info) == 0 || errno != ENOENT)
        return;
    OrdnerAnlegen(OrdnerVon(ordner));
    ::mkdir(ordner.constData(), 0700);
}

// vorlage: where the content of a file that does not exist yet comes from.
void Speichern(const QString& pfad, const Palette& farben, const QString& vorlage)
{
    const auto fehler = [&pfad] { throw Fehler(QStringLiteral("In %1 kann nicht geschrieben werden").arg(pfad)); };
    QByteArray ziel;
    if (!ZielAufloesen(QFile::encodeName(pfad), &ziel))
        fehler();
    Gelesen alt = DateiLesen(ziel);
    // What was not read cannot be kept: such a file is not saved over.
    if (alt.stand == Stand::Unlesbar || alt.stand == Stand::ZuGross)
        fehler();
    const bool vorhanden = alt.stand == Stand::Gelesen;
    if (vorhanden && !Beschreibbar(ziel, alt.info))
        fehler();
    const QByteArray ordner = OrdnerVon(ziel);
    struct stat ordnerInfo {};
    if (::stat(ordner.constData(), &ordnerInfo) != 0 || !S_ISDIR(ordnerInfo.st_mode)
        || !Beschreibbar(ordner, ordnerInfo))
        fehler();

    IniText text(vorhanden || vorlage.isEmpty() ? std::move(alt.inhalt) : LadeInhalt(QFile::encodeName(vorlage)));
    PalettenSchreiben(text, farben);
    if (!Ersetzen(ziel, ordner, text.Inhalt(), vorhanden ? &alt.info : nullptr))
        fehler();
}

} // namespace

Palette PalettenLesen(const IniText& text)
{
    Palette farben{};
    for (int nummer = 1; nummer <= static_cast<int>(farben.size()); ++nummer) {
        const auto wert = text.Lesen(AbschnittName, SchluesselName(nummer));
        if (wert)
            farben[nummer - 1] = WertLesen(*wert);
    }
    return farben;
}

void PalettenSchreiben(IniText& text, const Palette& farben)
{
    for (int nummer = 1; nummer <= static_cast<int>(farben.size()); ++nummer) {
        char zahl[16];
        const auto ende = std::to_chars(zahl, zahl + sizeof zahl, farben[nummer - 1]).ptr;
        text.Schreiben(AbschnittName, SchluesselName(nummer), QByteArrayView(zahl, ende - zahl));
    }
}

PalettenOrte PalettenDateiOrte()
{
    return PalettenOrteBestimmen(DieseOrtsangaben(), [](const QString& pfad) { return QFileInfo::exists(pfad); });
}

PalettenOrte EinePalettenDatei(const QString& pfad)
{
    return {pfad, pfad, false};
}

Palette PalettenDateiLaden(const QString& pfad)
{
    return PalettenLesen(IniText(LadeInhalt(QFile::encodeName(pfad))));
}

void PalettenDateiSpeichern(const QString& pfad, const Palette& farben)
{
    Speichern(pfad, farben, {});
}

void PalettenDateiSpeichern(const PalettenOrte& orte, const Palette& farben)
{
    if (orte.ordnerAnlegen)
        OrdnerAnlegen(OrdnerVon(QFile::encodeName(orte.schreiben)));
    Speichern(orte.schreiben, farben, orte.lesen == orte.schreiben ? QString() : orte.lesen);
}

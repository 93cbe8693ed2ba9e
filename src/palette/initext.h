// SPDX-License-Identifier: GPL-3.0-or-later
// An INI text edited in place: values are read and written by section and
// key, and every byte the edits do not touch stays as it was (other
// sections and keys, comments, blank lines, line endings, a byte order mark,
// bytes that are not valid text). A file in UTF-16 with its mark is read and
// written in its own encoding; lines end in "\n", "\r\n" or a lone "\r". Section and key names match regardless of
// ASCII letter case and blanks around names and values are ignored, as the
// Windows profile functions read; only the first section of a name and the
// first key of a name in it count, as there.
//
// QSettings cannot serve here: it rewrites the whole file in its own form,
// dropping comments and reordering keys.
#pragma once

#include "palette/textkodierung.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <deque>
#include <optional>
#include <vector>

// A section or key name, compared and hashed regardless of ASCII letter case.
struct IniName {
    QByteArrayView text;
};
bool operator==(IniName a, IniName b) noexcept;
size_t qHash(IniName n, size_t seed) noexcept;

class IniText {
public:
    explicit IniText(QByteArray inhalt = {});
    IniText(const IniText&) = delete; // names view into the text
    IniText& operator=(const IniText&) = delete;

    // The value with blanks and one pair of enclosing quotes removed;
    // nothing when the section or the key is missing. Valid until the next
    // Schreiben.
    std::optional<QByteArrayView> Lesen(QByteArrayView abschnitt, QByteArrayView schluessel) const;

    // Gives an existing key the line "schluessel=wert"; adds a missing key
    // after the last key of its section, and a missing section at the end.
    void Schreiben(QByteArrayView abschnitt, QByteArrayView schluessel, QByteArrayView wert);

    QByteArray Inhalt() const;

private:
    // Views the text or a name kept in namen_.
    using Name = IniName;
    struct Zeile {
        qsizetype anfang; // in inhalt_, without the line ending
        qsizetype laenge;
        qint8 ende;                     // bytes of the line ending: 0, 1 ("\n" or "\r") or 2 ("\r\n")
        std::optional<QByteArray> neu;  // the text a save gave the line
        std::vector<QByteArray> danach; // lines added after this one
    };
    // Where a line's text lives: a line of the file, or one added after it.
    // zeile -1 stands for the lines added at the end.
    struct Ort {
        int zeile;
        int zusatz; // -1 for the line itself, else the index in its added lines
    };
    struct Abschnitt {
        int anker;                   // new keys go after this line (-1: the end of the text)
        QHash<Name, Ort> schluessel; // first occurrence of each name
    };

    void Einlesen();
    QByteArrayView Text(Ort ort) const;
    Ort Anhaengen(int anker, QByteArray text);
    Name Behalten(QByteArrayView name);
    QByteArray NeuesEnde() const;

    QByteArray inhalt_; // the file's bytes after a byte order mark, as 8-bit text
    Kodierung kodierung_;
    QByteArray rest_;  // an odd last byte of a UTF-16 file
    bool bom_ = false; // a UTF-8 mark
    std::vector<Zeile> zeilen_;
    std::vector<QByteArray> amEnde_;
    QHash<Name, Abschnitt> abschnitte_; // first occurrence of each name
    std::deque<QByteArray> namen_;      // names that Schreiben added
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Which palette file the program reads at start and which one "Speichern"
// writes. A program run from its build folder or from a folder the user
// copied it into keeps tintaro.ini beside itself. An installed program (see
// programmort.h) keeps each user's palettes in
// $XDG_CONFIG_HOME/tintaro/tintaro.ini (else ~/.config/tintaro/tintaro.ini);
// while that file does not exist, the first found of tintaro.ini beside the
// executable and tintaro/tintaro.ini in each folder of $XDG_CONFIG_DIRS
// (else /etc/xdg) is read as the starting palettes. Such a preset is read,
// never written.
#pragma once

#include <QString>

#include <functional>

// What the choice depends on, as the environment gives it.
struct Ortsangaben {
    QString programmOrdner;
    bool installiert = false;
    QString configHome; // $XDG_CONFIG_HOME
    QString heim;       // $HOME
    QString configDirs; // $XDG_CONFIG_DIRS
};

struct PalettenOrte {
    QString lesen;
    QString schreiben;
    // The user's folder, made on the first save.
    bool ordnerAnlegen = false;
};

// Whether a file exists.
using Vorhanden = std::function<bool(const QString& pfad)>;

// Relative entries of the XDG variables count as unset, as XDG says. An
// installed program with no home at all keeps its file beside itself.
PalettenOrte PalettenOrteBestimmen(const Ortsangaben& angaben, const Vorhanden& vorhanden);

// The running program's, with HOME from the user database where it is unset.
Ortsangaben DieseOrtsangaben();

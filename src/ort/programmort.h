// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's own parts are, found from the folder of its
// executable and never through PATH. An install puts the clipboard keeper
// tintaro-ablage into libexec/tintaro, at a path relative to the bin folder
// that is fixed when the build is configured, so a relocated install
// (cmake --install --prefix ~/.local) finds it as well; the build tree and a
// folder the user copied the program into keep it beside the executable.
// That installed layout is also what tells an installed program from such
// a folder: an install is what makes it. The Wayland picking module lives
// in the same folder as the keeper.
#pragma once

#include <QString>

#include <functional>

// Whether a path names a file one may run.
using Ausfuehrbar = std::function<bool(const QString& pfad)>;

struct Programmort {
    // The keeper found first (libexec, then beside the executable), or the
    // one beside the executable when there is none.
    QString halter;
    // The keeper sits where an install puts it.
    bool installiert = false;
    // The module for live picking on Wayland, in the keeper's folder.
    QString waylandModul;
};

Programmort ProgrammortBestimmen(const QString& programmOrdner, const Ausfuehrbar& ausfuehrbar);

// The running program's.
Programmort DieserProgrammort();

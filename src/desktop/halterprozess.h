// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a clipboard keeper: a process that outlives the program and
// serves the copied text.
#pragma once

#include <QByteArray>

#include <functional>
#include <sys/types.h>
#include <vector>

// A keeper's exit status when the clipboard had changed hands before it
// could take over: the text there is another program's to keep.
constexpr int HalterVergeben = 2;

// Starts a keeper with the text on its standard input: no shell, the text
// never on a command line, a session of its own, and none of our descriptors
// (the X connection among them) left open in it. With `mitStatus` the keeper
// reports on its standard output with one byte once it serves the text;
// the program's events other than input are handled while it waits.
// Returns 0 when it serves the text (without `mitStatus` also when it is
// still busy after 3 s: it then finishes by itself), its exit status when it
// did not take over, or -1 when it could not be started or did not answer in
// time. With `zuletzt` the end of the text is held back until it has been
// asked with the keeper's process id; when it says no, the keeper is ended
// before it could take anything over, and the result is HalterVergeben.
int HalterStarten(std::vector<const char*> befehl, const QByteArray& text, bool mitStatus,
                  const std::function<bool(pid_t)>& zuletzt = {});

// Whether the process has a child process yet.
bool HatKindprozess(pid_t pid);

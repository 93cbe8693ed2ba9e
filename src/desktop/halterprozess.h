// SPDX-License-Identifier: GPL-3.0-or-later
// Starting a clipboard keeper: a process that outlives the program and
// serves the copied text.
#pragma once

#include <QByteArray>

#include <vector>

// Starts a keeper with the text on its standard input: no shell, the text
// never on a command line, a session of its own, and none of our descriptors
// (the X connection among them) left open in it. With `mitStatus` the keeper
// reports on its standard output with one byte once it serves the text;
// the program's events other than input are handled while it waits.
// Returns 0 when it serves the text (without `mitStatus` also when it is
// still busy after 3 s: it then finishes by itself), its exit status when it
// did not take over, or -1 when it could not be started or did not answer in
// time.
int HalterStarten(std::vector<const char*> befehl, const QByteArray& text, bool mitStatus);

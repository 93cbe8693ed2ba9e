// SPDX-License-Identifier: GPL-3.0-or-later
// Short words for screen readers after an action ("#12C0FF kopiert"): said
// once, shown nowhere. Qt 6.8 has announcements of its own (AT-SPI's
// announcement signal, which Orca 48 speaks). Before it, a notification
// appears for each word: an accessible object without a widget, beside the
// window's controls, which Orca 43 and 48 speak as a notification when it
// shows.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// Tells a screen reader the text, on behalf of the window (Qt passes it on
// only while a reader listens).
void Ansagen(QWidget* fenster, const QString& text);

// Widget tests, whose platform has no reader, hear the words instead; null
// gives them back to the reader.
using Ansagenhoerer = std::function<void(const QString& text)>;
void AnsagenhoererSetzen(Ansagenhoerer hoerer);

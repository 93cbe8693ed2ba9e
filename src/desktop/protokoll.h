// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop layer's log: what the program chose and why, and what failed
// without a message box (the platform, the clipboard's keeper, the portal).
// Silent unless asked for: QT_LOGGING_RULES="tintaro.*=true".
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

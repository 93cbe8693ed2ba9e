// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/protokoll.h"

Q_LOGGING_CATEGORY(lcDesktop, "tintaro.desktop", QtCriticalMsg)

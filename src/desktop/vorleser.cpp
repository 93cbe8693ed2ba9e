// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/vorleser.h"

#include <QLibraryInfo>
#include <QVersionNumber>
#include <QtGlobal>

void SpaeteVorleserZulassen()
{
    // Qt 6.8.2 was seen to follow the switch, 6.4.2 not; the releases
    // between are taken as 6.4. The library that runs counts: a package
    // built against 6.4 runs on 6.8 as well. A choice the user made stays.
    // Programs Tintaro starts (a browser for the logo's page) inherit it,
    // as they do the platform choice.
    constexpr const char* ImmerAn = "QT_LINUX_ACCESSIBILITY_ALWAYS_ON";
    if (QLibraryInfo::version() >= QVersionNumber(6, 8) || qEnvironmentVariableIsSet(ImmerAn))
        return;
    qputenv(ImmerAn, "1");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The words the program says to screen readers (Ansagen), written down
// while it lives.
#pragma once

#include "app/ansage.h"

#include <QStringList>

struct Ansagenmitschrift {
    Ansagenmitschrift()
    {
        AnsagenhoererSetzen([this](const QString& text) { worte << text; });
    }
    ~Ansagenmitschrift() { AnsagenhoererSetzen({}); }
    Ansagenmitschrift(const Ansagenmitschrift&) = delete;
    Ansagenmitschrift& operator=(const Ansagenmitschrift&) = delete;

    QStringList worte;
};

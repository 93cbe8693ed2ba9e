// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the accessible interfaces of the fields and lists.
#pragma once

#include <QAccessibleTextInterface>

// The text of a control that has no character places or formats to offer
// (readers ask for them all the same).
class TextOhneLage : public QAccessibleTextInterface {
public:
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* anfang, int* ende) const override
    {
        *anfang = 0;
        *ende = characterCount();
        return {};
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (the colour dialog, the text fields' context menus) in
// German, like the rest of the window.
#pragma once

void QtTexteAufDeutsch();

// SPDX-License-Identifier: GPL-3.0-or-later
#include "steuerelemente/tcolordialog.h"

#include "steuerelemente/fehlerbehandlung.h"

#include "desktop/fensterlage.h"
#include "desktop/titelleiste.h"
#include "steuerelemente/malen.h"

#include <QLayout>
#include <QSettings>

TColorDialog::TColorDialog(QWidget* parent) : QColorDialog(parent)
{
    // Qt's own dialog, so that the custom colours are the ones kept here.
    setOption(QColorDialog::DontUseNativeDialog);
    setWindowTitle(QStringLiteral("Farbe"));
    // The size is held from outside: a layout of fixed size would set a
    // maximum again at every change, which a compositor's maximise defies.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetMinimumSize);
    DialogTitelleiste(this);
    GroesseHalten(this);
    eigeneFarben_.fill(qRgb(255, 255, 255));
    // Qt keeps custom colours in storage shared by the process and writes
    // them to its user settings file whenever a dialog goes away. The
    // program saves nothing: send Qt's user settings to a folder that can
    // never be created. The program has no user settings of its own.
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

bool TColorDialog::Execute()
{
    // The shared storage may hold what a cancelled run changed.
    for (int i = 0; i < static_cast<int>(eigeneFarben_.size()); ++i)
        setCustomColor(i, QColor::fromRgb(eigeneFarben_[i]));
    setCurrentColor(MalFarbe(Color, SystemfarbenVon(this)));
    if (exec() != QDialog::Accepted)
        return false;
    const QColor gewaehlt = selectedColor();
    Color = FarbeBilden(gewaehlt.red(), gewaehlt.green(), gewaehlt.blue());
    for (int i = 0; i < static_cast<int>(eigeneFarben_.size()); ++i)
        eigeneFarben_[i] = customColor(i).rgb();
    return true;
}

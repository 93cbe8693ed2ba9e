// SPDX-License-Identifier: GPL-3.0-or-later
// A main window for widget tests, with the error box replaced by a recorder.
#pragma once

#include "app/tform1.h"
#include "colour/farbe.h"
#include "desktop/schrift.h"
#include "desktop/systemfarben.h"
#include "steuerelemente/fehlerbehandlung.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>

#include <memory>

// Whether Qt makes a list's popup with its first entry, as Qt 6.8 does
// (setting the current entry asks for the popup's view), where Qt 6.4 makes
// it when it is first asked for. The window's lists wait for their first
// opening where Qt lets them.
// An image pixel as the colour library's contrast arithmetic takes it.
inline TColor Pixelfarbe(QRgb p)
{
    return FarbeBilden(qRed(p), qGreen(p), qBlue(p));
}

inline bool QtMachtListenAnsichtMitErstemEintrag()
{
    QComboBox liste;
    liste.addItem(QStringLiteral("Eintrag"));
    return liste.findChild<QAbstractItemView*>() != nullptr;
}

struct Fenster {
    Fenster()
    {
        FensterSchriftEinrichten();
        DesktopSystemfarbenEinrichten();
        MeldungsanzeigeSetzen([this](const QString& text) { meldungen << text; });
        form = std::make_unique<TForm1>();
    }
    ~Fenster() { MeldungsanzeigeSetzen({}); }

    // Shows the window and waits until it is active, as at start-up.
    bool Zeigen()
    {
        form->Starten();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    void Farbe(int r, int g, int b) { form->ReglerSetzen(FarbeBilden(r, g, b)); }
    QString Zahlen() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(form->AnzeigeRGBRot->Text(), form->AnzeigeRGBGruen->Text(), form->AnzeigeRGBBlau->Text());
    }
    QString Regler() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(form->ScrollBarRot->value())
            .arg(form->ScrollBarGruen->value())
            .arg(form->ScrollBarBlau->value());
    }

    QStringList meldungen;
    std::unique_ptr<TForm1> form;
};

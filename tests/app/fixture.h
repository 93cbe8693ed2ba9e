// SPDX-License-Identifier: GPL-3.0-or-later
// A main window for widget tests, with the error box replaced by a recorder,
// and its controls found by name.
#pragma once

#include "app/dienste.h"
#include "app/tastenbedienung.h"
#include "app/tform1.h"
#include "colour/farbe.h"
#include "desktop/schrift.h"
#include "desktop/systemfarben.h"
#include "palette/ziehen.h"
#include "picker/lupe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/tshape.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QLabel>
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

// The window's controls as the tests reach them: by their object names, as
// tools do (the window keeps them private). A missing one ends the test
// program at once, so a renamed control cannot pass unseen.
template <class T> T* Element(const QObject& form, const QString& name)
{
    T* element = form.findChild<T*>(name);
    if (!element)
        qFatal("no element %s", qPrintable(name));
    return element;
}

struct Elemente {
    explicit Elemente(const TForm1& form) : form_(form)
    {
        for (int i = 0; i < int(Pal.size()); ++i)
            Pal[i] = Element<QWidget>(form, QStringLiteral("Pal%1").arg(i + 1));
        for (int i = 0; i < int(CFarbe.size()); ++i)
            CFarbe[i] = Element<TShape>(form, QStringLiteral("CFarbe%1").arg(i + 1));
    }

    // Made at its first opening.
    TColorDialog* ColorDialog1() const { return form_.findChild<TColorDialog*>(); }

    const TForm1& form_;
    template <class T> T* Von(const char* name) const { return Element<T>(form_, QString::fromLatin1(name)); }

    TScrollBar* ScrollBarRot = Von<TScrollBar>("ScrollBarRot");
    TScrollBar* ScrollBarGruen = Von<TScrollBar>("ScrollBarGruen");
    TScrollBar* ScrollBarBlau = Von<TScrollBar>("ScrollBarBlau");
    TMaskEdit* AnzeigeRGBRot = Von<TMaskEdit>("AnzeigeRGBRot");
    TMaskEdit* AnzeigeRGBGruen = Von<TMaskEdit>("AnzeigeRGBGruen");
    TMaskEdit* AnzeigeRGBBlau = Von<TMaskEdit>("AnzeigeRGBBlau");
    TScrollBar* ScrollBarHell = Von<TScrollBar>("ScrollBarHell");
    QComboBox* ComboBox1 = Von<QComboBox>("ComboBox1");
    TLabeledEdit* AnzeigeRGBVoll = Von<TLabeledEdit>("AnzeigeRGBVoll");
    TLabeledEdit* AnzeigeHTMLVoll = Von<TLabeledEdit>("AnzeigeHTMLVoll");
    TLabeledEdit* AnzeigeTColor = Von<TLabeledEdit>("AnzeigeTColor");
    QPushButton* Zwischenablage = Von<QPushButton>("Zwischenablage");
    QPushButton* ZwischenablageEnde = Von<QPushButton>("ZwischenablageEnde");
    QPushButton* OeffnenWindowsDialog = Von<QPushButton>("OeffnenWindowsDialog");
    TColorBox* ColorBox1 = Von<TColorBox>("ColorBox1");
    QComboBox* PalAuswahl = Von<QComboBox>("PalAuswahl");
    QPushButton* Button1 = Von<QPushButton>("Button1");
    QStackedWidget* Farbpaletten = Von<QStackedWidget>("Farbpaletten");
    Lupe* JvZoom1 = Von<Lupe>("JvZoom1");
    TShape* AnzeigeFarbe = Von<TShape>("AnzeigeFarbe");
    TShape* AnzeigeHell = Von<TShape>("AnzeigeHell");
    TImage* Image1 = Von<TImage>("Image1");
    QLabel* Label1 = Von<QLabel>("Label1");
    TShape* FeldRot = Von<TShape>("FeldRot");
    TShape* FeldGruen = Von<TShape>("FeldGruen");
    TShape* FeldBlau = Von<TShape>("FeldBlau");
    TShape* Shape1 = Von<TShape>("Shape1");
    TShape* Shape2 = Von<TShape>("Shape2");
    std::array<QWidget*, 4> Pal{};
    std::array<TShape*, 48> CFarbe{}; // CFarbe[0] is CFarbe1
    // The window's only ones of their kind.
    Ziehsteuerung* Ziehen = Element<Ziehsteuerung>(form_, QString());
    Tastenbedienung* Tasten = Element<Tastenbedienung>(form_, QString());
};

// The running desktop's services with the error box replaced by a recorder
// of the messages; a test may put its own in place before the window is
// made.
struct Fenster {
    explicit Fenster(Dienste dienste = DesktopDienste())
    {
        FensterSchriftEinrichten();
        DesktopSystemfarbenEinrichten();
        dienste.meldungsanzeige = [this](QWidget*, const QString& text) { meldungen << text; };
        form = std::make_unique<TForm1>(std::move(dienste));
        ui = std::make_unique<Elemente>(*form);
    }
    // The recorder holds this fixture.
    Fenster(const Fenster&) = delete;
    Fenster& operator=(const Fenster&) = delete;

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
            .arg(ui->AnzeigeRGBRot->Text(), ui->AnzeigeRGBGruen->Text(), ui->AnzeigeRGBBlau->Text());
    }
    QString Regler() const
    {
        return QStringLiteral("%1/%2/%3")
            .arg(ui->ScrollBarRot->value())
            .arg(ui->ScrollBarGruen->value())
            .arg(ui->ScrollBarBlau->value());
    }

    QStringList meldungen;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<Elemente> ui;
};

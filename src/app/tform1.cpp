// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include "app/barrierefreiheit.h"
#include "app/bildpunkte.h"
#include "desktop/fensterlage.h"
#include "desktop/plattformwahl.h"
#include "desktop/schrift.h"
#include "desktop/sitzung.h"
#include "desktop/titelleiste.h"
#include "desktop/zentrieren.h"
#include "palette/raster.h"
#include "picker/lupe.h"
#include "steuerelemente/fehlerbehandlung.h"
#include "steuerelemente/fensterstil.h"
#include "steuerelemente/malen.h"
#include "steuerelemente/tbevel.h"
#include "steuerelemente/tshape.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

namespace {

template <class W, class... A> W* Benannt(const char* name, A&&... argumente)
{
    auto* w = new W(std::forward<A>(argumente)...);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* BildKnopf(const char* name, const QString& text, QWidget* eltern)
{
    // The picture follows the screen's scale: TForm1::BildschirmAnpassen.
    auto* knopf = Benannt<QPushButton>(name, text, eltern);
    knopf->setIconSize(QSize(16, 16));
    if (!text.isEmpty())
        BildAbstandSetzen(knopf);
    return knopf;
}

QIcon ProgrammSymbol()
{
    QIcon symbol;
    for (const char* groesse : {"symbol16", "symbol32", "symbol48", "symbol64"})
        symbol.addPixmap(ProgrammBild(groesse));
    return symbol;
}

QComboBox* Auswahlliste(const char* name, const QStringList& eintraege, QWidget* eltern)
{
    auto* liste = Benannt<TComboBox>(name, eltern);
    // Before the entries: Qt 6.8 makes the popup with the first one.
    ListeUntenOeffnen(liste);
    liste->addItems(eintraege);
    liste->setCurrentIndex(0);
    return liste;
}

TLabeledEdit* NotationsFeld(const Notation& art, const NotationsEingabe& start, TForm1* eltern)
{
    auto* feld =
        Benannt<TLabeledEdit>(art.feld, QString::fromLatin1(art.beschriftung), art.beschriftungsBreite, eltern);
    feld->setText(art.schreiben(start));
    feld->setReadOnly(art.NurLesen());
    if (art.NurLesen()) {
        QPalette p = feld->palette();
        p.setColor(QPalette::Base, MalFarbe(clBtnFace, eltern->Systemfarben()));
        feld->setPalette(p);
    } else {
        feld->MaxLengthSetzen(art.laenge);
    }
    return feld;
}

} // namespace

TForm1::TForm1(Dienste dienste, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      dienste_(std::move(dienste)), schirm_(std::move(dienste_.bildschirm))
{
    // Qt 6.8 makes the window's interface as its title is set, and keeps it.
    ZugangsartenEinrichten();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ostrelund Tintaro " TINTARO_VERSION));
    setWindowIcon(ProgrammSymbol());
    if (dienste_.sitzung.EigeneTitelleiste()) {
        oben_ = Titelleiste::Hoehe;
        new Titelleiste(this);
    }
    GroesseHalten(this, QSize(328, 296 + oben_));
    // The face is the desktop's button face. Where the window colour is that
    // already (as in Fusion's palette), the form keeps the application's
    // palette: with one of its own, each of its hundred controls would
    // resolve a copy of it as it is made.
    const QColor flaeche = MalFarbe(clBtnFace, dienste_.systemfarben);
    QPalette p = palette();
    p.setColor(QPalette::Window, flaeche);
    if (!(p == palette()))
        setPalette(p);
    setAutoFillBackground(true);

    RahmenErzeugen();
    SteuerelementeErzeugen();
    FokusMarkenEinrichten(this);
    PalettenErzeugen();
    Platzieren();
    EreignisseBinden();
    TastenbedienungEinrichten();
    NamenVergeben();
    BildschirmAnpassen();
    ScrollBarRot->setFocus(Qt::OtherFocusReason);
}

void TForm1::RahmenErzeugen()
{
    // Elements without focus, created in their painting order: each paints
    // over the ones before it.
    using S = TBevel::Stil;
    Benannt<TBevel>("Bevel3", S::Erhaben, this);
    Benannt<TBevel>("Bevel1", S::Erhaben, this);
    FeldRot = Benannt<TShape>("FeldRot", this, clRed, false);
    FeldGruen = Benannt<TShape>("FeldGruen", this, clGreen, false);
    FeldBlau = Benannt<TShape>("FeldBlau", this, clBlue, false);
    AnzeigeFarbe = Benannt<TShape>("AnzeigeFarbe", this, clBlack, true);
    Benannt<TBevel>("Bevel5", S::Erhaben, this);
    Benannt<TBevel>("Bevel2", S::Erhaben, this);
    Benannt<TBevel>("Bevel6", S::Erhaben, this);
    Shape1 = Benannt<TShape>("Shape1", this, clBlack, false);
    Shape2 = Benannt<TShape>("Shape2", this, clWhite, false);
    for (const char* name : {"Bevel7", "Bevel8", "Bevel9", "Bevel10", "Bevel11", "Bevel12"})
        Benannt<TBevel>(name, S::Vertieft, this);
    Label1 = Benannt<QLabel>("Label1", QStringLiteral("Anzeige"), this);
    Benannt<TBevel>("Bevel13", S::Erhaben, this);
    Benannt<TBevel>("Bevel14", S::Erhaben, this);
    Benannt<TBevel>("Bevel15", S::Vertieft, this);
    AnzeigeHell = Benannt<TShape>("AnzeigeHell", this, clWhite, false);
    Benannt<TBevel>("Bevel16", S::Erhaben, this);
    Benannt<TBevel>("Bevel4", S::Vertieft, this);
    Image1 = Benannt<TImage>("Image1", this);
}

void TForm1::SteuerelementeErzeugen()
{
    // The Tab order is set apart (TastenbedienungEinrichten); the creation
    // order is the stacking order, and the order readers list them in.
    ScrollBarRot = Benannt<TScrollBar>("ScrollBarRot", 0, 255, 1, 20, this);
    ScrollBarGruen = Benannt<TScrollBar>("ScrollBarGruen", 0, 255, 1, 20, this);
    ScrollBarBlau = Benannt<TScrollBar>("ScrollBarBlau", 0, 255, 1, 20, this);
    AnzeigeRGBRot = Benannt<TMaskEdit>("AnzeigeRGBRot", this);
    AnzeigeRGBGruen = Benannt<TMaskEdit>("AnzeigeRGBGruen", this);
    AnzeigeRGBBlau = Benannt<TMaskEdit>("AnzeigeRGBBlau", this);
    for (TMaskEdit* feld : {AnzeigeRGBRot, AnzeigeRGBGruen, AnzeigeRGBBlau})
        feld->TextSetzen(QStringLiteral("0"));
    ScrollBarHell = Benannt<TScrollBar>("ScrollBarHell", -100, 100, 1, 5, this);
    NotationsfelderErzeugen();
    Zwischenablage = BildKnopf("Zwischenablage", QString(), this);
    Zwischenablage->setToolTip(QStringLiteral("In die Zwischenablage kopieren"));
    ZwischenablageEnde = BildKnopf("ZwischenablageEnde", QString(), this);
    ZwischenablageEnde->setToolTip(QStringLiteral("In die Zwischenablage kopieren und Tintaro beenden"));
    OeffnenWindowsDialog = BildKnopf("OeffnenWindowsDialog", QStringLiteral("Windows"), this);
    ColorBox1 = Benannt<TColorBox>("ColorBox1", this);
    PalAuswahl = Auswahlliste("PalAuswahl",
                              {QStringLiteral("Palette 1"), QStringLiteral("Palette 2"),
                               QStringLiteral("Palette 3"), QStringLiteral("Palette 4")},
                              this);
    Button1 = BildKnopf("Button1", QStringLiteral("Speichern"), this);
    Button1->setToolTip(QStringLiteral("Farbpaletten speichern"));
    Farbpaletten = Benannt<QStackedWidget>("Farbpaletten", this);
    Farbpaletten->setFocusPolicy(Qt::NoFocus);
    JvZoom1 = Benannt<Lupe>("JvZoom1", schirm_, this);
}

void TForm1::NotationsfelderErzeugen()
{
    QStringList eintraege;
    for (const Notation& art : Notationen)
        eintraege << QString::fromLatin1(art.eintrag);
    ComboBox1 = Auswahlliste("ComboBox1", eintraege, this);
    // Each field starts with what a refresh of the start state would write.
    const NotationsEingabe start{AnzeigeRGBRot->Text(), AnzeigeRGBGruen->Text(), AnzeigeRGBBlau->Text(),
                                 AnzeigeFarbe->Fuellfarbe()};
    const Notation& gezeigt = NotationAn(ComboBox1->currentIndex());
    for (const Notation& art : Notationen) {
        TLabeledEdit* feld = NotationsFeld(art, start, this);
        Notationsfelder[NotationsNummer(art)] = feld;
        if (&art != &gezeigt)
            feld->setVisible(false);
    }
    const auto namens = [this](const char* name) {
        auto* feld = findChild<TLabeledEdit*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(feld);
        return feld;
    };
    AnzeigeRGBVoll = namens("AnzeigeRGBVoll");
    AnzeigeHTMLVoll = namens("AnzeigeHTMLVoll");
    AnzeigeTColor = namens("AnzeigeTColor");
}

void TForm1::PalettenErzeugen()
{
    for (int seite = 0; seite < 4; ++seite) {
        Pal[seite] = new QWidget(Farbpaletten);
        Pal[seite]->setObjectName(QStringLiteral("Pal%1").arg(seite + 1));
        Farbpaletten->addWidget(Pal[seite]);
    }
    for (int nummer = 1; nummer <= PalettenFarbenAnzahl; ++nummer) {
        auto* feld = new TShape(Pal[PalettenPlatzVon(nummer).seite], clBlack, true);
        feld->setObjectName(QStringLiteral("CFarbe%1").arg(nummer));
        CFarbe[nummer - 1] = feld;
    }
    Farbpaletten->setCurrentIndex(0);
}

void TForm1::EreignisseBinden()
{
    ScrollBarRot->OnChange = [this] { ScrollRot(); };
    ScrollBarGruen->OnChange = [this] { ScrollGruen(); };
    ScrollBarBlau->OnChange = [this] { ScrollBlau(); };
    for (TMaskEdit* feld : {AnzeigeRGBRot, AnzeigeRGBGruen, AnzeigeRGBBlau})
        feld->OnExit = [this] { RGBWertumwandlung(); };
    ScrollBarHell->OnChange = [this] { ScrollBarHellChange(); };
    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            [this] { Ausfuehren(ComboBox1, [this] { ComboBox1Change(); }); });
    for (const Notation& art : Notationen) {
        if (art.NurLesen())
            continue;
        Notationsfeld(art)->OnChange = [this, &art] { NotationsfeldChange(art); };
        Notationsfeld(art)->OnKeyPress = [this, &art](QChar& zeichen) { NotationsfeldKeyPress(art, zeichen); };
    }
    BeiMausdruck(AnzeigeHell, [this] { AnzeigeHellMouseDown(); });
    connect(Zwischenablage, &QPushButton::clicked, this,
            [this] { Ausfuehren(Zwischenablage, [this] { ZwischenablageClick(); }); });
    connect(ZwischenablageEnde, &QPushButton::clicked, this,
            [this] { Ausfuehren(ZwischenablageEnde, [this] { ZwischenablageEndeClick(); }); });
    connect(OeffnenWindowsDialog, &QPushButton::clicked, this,
            [this] { Ausfuehren(OeffnenWindowsDialog, [this] { OeffnenWindowsDialogClick(); }); });
    ColorBox1->OnChange = [this] { ColorBox1Change(); };
    ColorBox1->OnDropDown = [this] { ColorBox1DropDown(); };
    connect(PalAuswahl, &QComboBox::currentIndexChanged, this,
            [this] { Ausfuehren(PalAuswahl, [this] { PalAuswahlChange(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { Ausfuehren(Button1, [this] { CFarbenSpeichern(); }); });
    Image1->OnClick = [this] { WebButtonClick(); };
    JvZoom1->OnMouseDown = [this](Qt::MouseButton taste) {
        AufnahmePerTaste = false;
        Ausfuehren(JvZoom1, [this, taste] { JvZoom1MouseDown(taste); });
    };
    ZiehenEinrichten();
}

void TForm1::mouseMoveEvent(QMouseEvent*)
{
    Ausfuehren(this, [this] { FormMouseMove(); });
}

void TForm1::mouseReleaseEvent(QMouseEvent* ereignis)
{
    // Outside a picking only releases on the window's own background count,
    // not those a child control passed on.
    if (mouseGrabber() != this && childAt(ereignis->position().toPoint())) {
        ereignis->ignore();
        return;
    }
    Ausfuehren(this, [this] { FormMouseUp(); });
}

void TForm1::Starten()
{
    Ausfuehren(this, [this] { CFarbenLaden(); });
    Zentrieren(this);
    BildschirmAnpassen();
    show();
}

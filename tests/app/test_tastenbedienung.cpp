// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard for what the mouse alone reached: the palette's one Tab stop
// with its arrow keys, the keys that stand for the drag gestures (and do
// exactly what the drag does), the context menu, the brightness preview, the
// logo, and the focus mark of each new stop.
#define QTEST_QPA_MOUSE_HANDLING // mouse input through the window, as the platform delivers it
#include "fixture.h"

#include "app/tastenbedienung.h"
#include "palette/raster.h"
#include "palette/ziehen.h"
#include "picker/lupe.h"
#include "steuerelemente/malen.h"
#include "steuerelemente/tshape.h"

#include <QDesktopServices>
#include <QMenu>

namespace {

TColor Musterfarbe(int nummer)
{
    return FarbeBilden(nummer, 2 * nummer, 3 * nummer);
}

void Fuellen(const Elemente& ui)
{
    for (int i = 0; i < PalettenFarbenAnzahl; ++i)
        ui.CFarbe[i]->FuellfarbeSetzen(Musterfarbe(i + 1));
}

QString Fokus()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(keiner)");
}

QMap<QString, TColor> Fuellungen(TForm1* w)
{
    QMap<QString, TColor> aus;
    for (TShape* s : w->findChildren<TShape*>())
        aus.insert(s->objectName(), s->Fuellfarbe());
    return aus;
}

// The swatches of the visible page that Tab can reach.
QStringList Stopps(const Elemente& ui)
{
    QStringList aus;
    for (TShape* feld : ui.CFarbe)
        if (feld->isVisible() && (feld->focusPolicy() & Qt::TabFocus))
            aus << feld->objectName();
    return aus;
}

class Browser : public QObject {
    Q_OBJECT
public:
    QList<QUrl> aufrufe;
public Q_SLOTS:
    void oeffnen(const QUrl& adresse) { aufrufe << adresse; }
};

void Taste(QWidget* w, int taste, Qt::KeyboardModifiers umschalter, bool wiederholt = false)
{
    QKeyEvent druck(QEvent::KeyPress, taste, umschalter, QString(), wiederholt);
    QApplication::sendEvent(w, &druck);
    QKeyEvent los(QEvent::KeyRelease, taste, umschalter, QString(), wiederholt);
    QApplication::sendEvent(w, &los);
}

} // namespace

class TestTastenbedienung : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void palettenstoppNachSpeichern()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        QCOMPARE(Stopps(ui), QStringList{QStringLiteral("CFarbe1")});
        ui.Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.Button1, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("CFarbe1"));
        QCOMPARE(ui.Tasten->Palettenstopp(), ui.CFarbe[0]);
        // One stop: the next Tab wraps to the first slider, and back.
        QTest::keyClick(ui.CFarbe[0], Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("ScrollBarRot"));
        QTest::keyClick(ui.ScrollBarRot, Qt::Key_Backtab);
        QCOMPARE(Fokus(), QStringLiteral("CFarbe1"));
        QTest::keyClick(ui.CFarbe[0], Qt::Key_Backtab);
        QCOMPARE(Fokus(), QStringLiteral("Button1"));
        // A click gives none of the new stops the focus.
        for (QWidget* ziel : {static_cast<QWidget*>(ui.AnzeigeHell), static_cast<QWidget*>(ui.JvZoom1)}) {
            QTest::mouseClick(ziel, Qt::RightButton);
            QCOMPARE(Fokus(), QStringLiteral("Button1"));
        }
    }

    void feldTasten_data()
    {
        QTest::addColumn<int>("seite");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("umschalter");
        QTest::addColumn<int>("fokus");
        QTest::addColumn<QString>("wirkung"); // "", "uebernommen" or "abgelegt"
        const int ohne = Qt::NoModifier;
        const int strg = Qt::ControlModifier;
        const int block = Qt::KeypadModifier;
        QTest::newRow("rechts") << 0 << 1 << int(Qt::Key_Right) << ohne << 3 << "";
        QTest::newRow("links am Rand") << 0 << 2 << int(Qt::Key_Left) << ohne << 2 << "";
        QTest::newRow("rechts am Rand") << 0 << 12 << int(Qt::Key_Right) << ohne << 12 << "";
        QTest::newRow("runter") << 0 << 5 << int(Qt::Key_Down) << ohne << 6 << "";
        QTest::newRow("hoch") << 0 << 6 << int(Qt::Key_Up) << ohne << 5 << "";
        QTest::newRow("hoch in der oberen Reihe") << 0 << 5 << int(Qt::Key_Up) << ohne << 5 << "";
        QTest::newRow("Ende") << 0 << 1 << int(Qt::Key_End) << ohne << 12 << "";
        QTest::newRow("Pos1") << 0 << 10 << int(Qt::Key_Home) << ohne << 1 << "";
        QTest::newRow("Ziffernblock links") << 0 << 3 << int(Qt::Key_Left) << block << 1 << "";
        QTest::newRow("Seite 2 rechts oben") << 1 << 13 << int(Qt::Key_Right) << ohne << 15 << "";
        QTest::newRow("Seite 2 rechts unten") << 1 << 14 << int(Qt::Key_Right) << ohne << 20 << "";
        QTest::newRow("Seite 3 links unten") << 2 << 32 << int(Qt::Key_Left) << ohne << 26 << "";
        QTest::newRow("Seite 3 Pos1") << 2 << 36 << int(Qt::Key_Home) << ohne << 25 << "";
        QTest::newRow("Seite 4 Ende") << 3 << 37 << int(Qt::Key_End) << ohne << 48 << "";
        QTest::newRow("Seite 4 runter") << 3 << 41 << int(Qt::Key_Down) << ohne << 46 << "";
        QTest::newRow("Eingabe") << 0 << 5 << int(Qt::Key_Return) << ohne << 5 << "uebernommen";
        QTest::newRow("Enter") << 1 << 20 << int(Qt::Key_Enter) << block << 20 << "uebernommen";
        QTest::newRow("Leertaste") << 3 << 44 << int(Qt::Key_Space) << ohne << 44 << "uebernommen";
        QTest::newRow("Einfg") << 0 << 7 << int(Qt::Key_Insert) << ohne << 7 << "abgelegt";
        QTest::newRow("Strg+V") << 1 << 16 << int(Qt::Key_V) << strg << 16 << "abgelegt";
        QTest::newRow("Strg+Umschalt+V") << 0 << 7 << int(Qt::Key_V) << (strg | int(Qt::ShiftModifier)) << 7 << "";
        QTest::newRow("V") << 0 << 7 << int(Qt::Key_V) << ohne << 7 << "";
        QTest::newRow("Strg+Eingabe") << 2 << 30 << int(Qt::Key_Return) << strg << 30 << "abgelegt";
        QTest::newRow("Strg+Enter") << 0 << 3 << int(Qt::Key_Enter) << (strg | block) << 3 << "abgelegt";
        QTest::newRow("Umschalt+Eingabe") << 0 << 3 << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 3 << "";
        QTest::newRow("Strg+rechts") << 0 << 3 << int(Qt::Key_Right) << strg << 3 << "";
        QTest::newRow("Buchstabe") << 0 << 3 << int(Qt::Key_A) << ohne << 3 << "";
    }

    void feldTasten()
    {
        QFETCH(int, seite);
        QFETCH(int, start);
        QFETCH(int, taste);
        QFETCH(int, umschalter);
        QFETCH(int, fokus);
        QFETCH(QString, wirkung);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        Fuellen(ui);
        f.Farbe(200, 100, 50);
        ui.PalAuswahl->setCurrentIndex(seite);
        TShape* feld = ui.CFarbe[start - 1];
        QVERIFY(feld->isVisible());
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());

        QTest::keyClick(feld, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));

        const QString ziel = QStringLiteral("CFarbe%1").arg(fokus);
        QCOMPARE(Fokus(), ziel);
        if (fokus != start)
            QCOMPARE(Stopps(ui), QStringList{ziel});
        QMap<QString, TColor> erwartet;
        for (int i = 1; i <= PalettenFarbenAnzahl; ++i)
            erwartet.insert(QStringLiteral("CFarbe%1").arg(i), Musterfarbe(i));
        QString regler = QStringLiteral("200/100/50");
        if (wirkung == u"uebernommen")
            regler = QStringLiteral("%1/%2/%3").arg(start).arg(2 * start).arg(3 * start);
        else if (wirkung == u"abgelegt")
            erwartet[feld->objectName()] = FarbeBilden(200, 100, 50);
        QMap<QString, TColor> felder = Fuellungen(w);
        for (auto it = felder.begin(); it != felder.end();)
            it = it.key().startsWith(u"CFarbe") ? std::next(it) : felder.erase(it);
        QCOMPARE(felder, erwartet);
        QCOMPARE(f.Regler(), regler);
        QCOMPARE(
            ui.AnzeigeFarbe->Fuellfarbe(),
            FarbeBilden(f.ui->ScrollBarRot->value(), f.ui->ScrollBarGruen->value(), f.ui->ScrollBarBlau->value()));
        QVERIFY(f.meldungen.isEmpty());
    }

    // A key leaves the window in exactly the state that the drag it stands
    // for leaves, a system colour's upper bits included.
    void wieZiehen_data()
    {
        QTest::addColumn<QString>("gebaerde"); // "uebernehmen" or "ablegen"
        QTest::addColumn<int>("taste");
        QTest::addColumn<TColor>("feldfarbe");
        QTest::newRow("Eingabe nimmt die Farbe") << "uebernehmen" << int(Qt::Key_Return) << TColor(0x00ABCDEF);
        QTest::newRow("Eingabe nimmt eine Systemfarbe") << "uebernehmen" << int(Qt::Key_Return) << clBtnFace;
        QTest::newRow("Einfg legt ab") << "ablegen" << int(Qt::Key_Insert) << TColor(0x00ABCDEF);
        QTest::newRow("Einfg ueber einer Systemfarbe") << "ablegen" << int(Qt::Key_Insert) << clBtnFace;
    }

    void wieZiehen()
    {
        QFETCH(QString, gebaerde);
        QFETCH(int, taste);
        QFETCH(TColor, feldfarbe);
        QMap<QString, TColor> gezogen;
        QString gezogenRegler;
        {
            Fenster f;
            QVERIFY(f.Zeigen());
            auto* w = f.form.get();
            const Elemente& ui = *f.ui;
            ui.CFarbe[4]->FuellfarbeSetzen(feldfarbe);
            f.Farbe(7, 8, 9);
            TShape* quelle = gebaerde == u"uebernehmen" ? ui.CFarbe[4] : ui.AnzeigeFarbe;
            TShape* ziel = gebaerde == u"uebernehmen" ? ui.AnzeigeFarbe : ui.CFarbe[4];
            QTest::mousePress(quelle, Qt::LeftButton, {}, quelle->rect().center());
            QVERIFY(ui.Ziehen->Aktiv());
            QTest::mouseMove(ziel, ziel->rect().center());
            QTest::mouseRelease(ziel, Qt::LeftButton, {}, ziel->rect().center());
            gezogen = Fuellungen(w);
            gezogenRegler = f.Regler();
            QVERIFY(f.meldungen.isEmpty());
        }
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        ui.CFarbe[4]->FuellfarbeSetzen(feldfarbe);
        f.Farbe(7, 8, 9);
        const QMap<QString, TColor> vorher = Fuellungen(w);
        ui.CFarbe[4]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ui.CFarbe[4]->hasFocus());
        QTest::keyClick(ui.CFarbe[4], Qt::Key(taste));
        QVERIFY(Fuellungen(w) != vorher || f.Regler() != u"7/8/9");
        QCOMPARE(Fuellungen(w), gezogen);
        QCOMPARE(f.Regler(), gezogenRegler);
        QVERIFY(f.meldungen.isEmpty());
    }

    // Refused where the drag is refused: no drop while a drag is under way,
    // none onto or from what takes no part or is not shown.
    void ablehnungen()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        Fuellen(ui);
        f.Farbe(7, 8, 9);
        const QMap<QString, TColor> vorher = Fuellungen(w);
        QVERIFY(!ui.Ziehen->Fallenlassen(ui.FeldRot, ui.AnzeigeFarbe));
        QVERIFY(!ui.Ziehen->Fallenlassen(ui.AnzeigeFarbe, ui.AnzeigeHell));
        QVERIFY(!ui.Ziehen->Fallenlassen(ui.CFarbe[12], ui.AnzeigeFarbe)); // page 2, hidden
        QVERIFY(!ui.Ziehen->Fallenlassen(ui.AnzeigeFarbe, ui.CFarbe[12]));
        w->FarbeAblegen(ui.CFarbe[12]);
        w->FarbeUebernehmen(ui.CFarbe[12]);
        QCOMPARE(Fuellungen(w), vorher);
        QCOMPARE(f.Regler(), QStringLiteral("7/8/9"));

        // During a drag the keys reach no swatch.
        ui.CFarbe[2]->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ui.CFarbe[2]->hasFocus());
        QTest::mousePress(ui.CFarbe[0], Qt::LeftButton);
        QVERIFY(ui.Ziehen->Aktiv());
        QVERIFY(!ui.Ziehen->Fallenlassen(ui.AnzeigeFarbe, ui.CFarbe[2]));
        QTest::keyClick(ui.CFarbe[2], Qt::Key_Insert);
        QTest::keyClick(ui.CFarbe[2], Qt::Key_Return);
        QCOMPARE(Fuellungen(w), vorher);
        QCOMPARE(f.Regler(), QStringLiteral("7/8/9"));
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!ui.Ziehen->Aktiv());
        QVERIFY(f.meldungen.isEmpty());
    }

    void kontextmenue_data()
    {
        QTest::addColumn<QString>("art");
        QTest::addColumn<int>("eintrag"); // chosen with the arrow keys from the first, -1 for Escape
        QTest::newRow("Menütaste, übernehmen") << "menue" << 0;
        QTest::newRow("Menütaste, ablegen") << "menue" << 1;
        QTest::newRow("Umschalt+F10, ablegen") << "F10" << 1;
        QTest::newRow("Umschalt+F10, Escape") << "F10" << -1;
        QTest::newRow("Tastaturereignis der Plattform") << "ereignis" << 0;
    }

    void kontextmenue()
    {
        QFETCH(QString, art);
        QFETCH(int, eintrag);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        Fuellen(ui);
        f.Farbe(200, 100, 50);
        TShape* feld = ui.CFarbe[8];
        feld->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(feld->hasFocus());
        if (art == u"menue") {
            QTest::keyClick(feld, Qt::Key_Menu);
        } else if (art == u"F10") {
            QTest::keyClick(feld, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QContextMenuEvent ereignis(QContextMenuEvent::Keyboard, QPoint(5, 5), feld->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(feld, &ereignis);
        }
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menue);
        QCOMPARE(menue->objectName(), QStringLiteral("Palettenmenue"));
        QStringList texte;
        for (QAction* a : menue->actions())
            texte << a->text().section(u'\t', 0, 0);
        QCOMPARE(
            texte,
            (QStringList{QStringLiteral("Farbe &übernehmen"), QStringLiteral("Aktuelle Farbe hier &ablegen")}));
        // Storing names both its keys: Insert, and Ctrl+V where a screen
        // reader takes Insert.
        const QString tasten = menue->actions().value(1)->text().section(u'\t', 1);
        for (const QKeySequence& taste : {QKeySequence(Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_V)})
            QVERIFY2(tasten.contains(taste.toString(QKeySequence::NativeText)), qPrintable(tasten));
        QVERIFY(menue->geometry().top() >= feld->mapToGlobal(QPoint(0, feld->height())).y());
        // A second press while it is open opens no second menu.
        QTest::keyClick(feld, Qt::Key_Menu);
        QCOMPARE(w->findChildren<QMenu*>().size(), 1);

        // It opens on its first entry, which a screen reader then says.
        QCOMPARE(menue->activeAction(), menue->actions().value(0));
        const QPointer<QMenu> offen = menue;
        for (int i = 0; i < eintrag; ++i)
            QTest::keyClick(menue, Qt::Key_Down);
        QTest::keyClick(menue, eintrag < 0 ? Qt::Key_Escape : Qt::Key_Return);
        // Closed, and kept for the next time (see MenueZeigen).
        QTRY_VERIFY(offen && !offen->isVisible());
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The window's focus stays on the swatch (the offscreen platform
        // gives the window no activation back after a popup).
        QCOMPARE(w->focusWidget(), feld);
        QCOMPARE(f.Regler(), eintrag == 0 ? QStringLiteral("9/18/27") : QStringLiteral("200/100/50"));
        QCOMPARE(feld->Fuellfarbe(), eintrag == 1 ? FarbeBilden(200, 100, 50) : Musterfarbe(9));
    }

    void rechtsklickOeffnetKeinMenue()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        QContextMenuEvent ereignis(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   f.ui->CFarbe[0]->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(f.ui->CFarbe[0], &ereignis);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QTest::mouseClick(f.ui->CFarbe[0], Qt::RightButton);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // The stop keeps its place on the grid when the page changes.
    void seitenwechselBehaeltStopp()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.Button1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.Button1, Qt::Key_Tab);
        for (Qt::Key taste : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
            QTest::keyClick(QApplication::focusWidget(), taste);
        QCOMPARE(Fokus(), QStringLiteral("CFarbe6"));
        ui.PalAuswahl->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Down);
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Down);
        QCOMPARE(ui.Farbpaletten->currentWidget(), ui.Pal[2]);
        QCOMPARE(Stopps(ui), QStringList{QStringLiteral("CFarbe33")});
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Tab);
        QTest::keyClick(ui.Button1, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("CFarbe33"));
        QCOMPARE(ui.Tasten->Palettenstopp(), ui.CFarbe[32]);
    }

    void helligkeitsvorschau_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("umschalter");
        QTest::addColumn<bool>("uebernimmt");
        QTest::newRow("Eingabe") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Leertaste") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Umschalt+Eingabe") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Einfg") << int(Qt::Key_Insert) << int(Qt::NoModifier) << false;
    }

    void helligkeitsvorschau()
    {
        QFETCH(int, taste);
        QFETCH(int, umschalter);
        QFETCH(bool, uebernimmt);
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        f.Farbe(200, 100, 0);
        ui.ScrollBarHell->setFocus(Qt::TabFocusReason);
        ui.ScrollBarHell->PositionSetzen(50);
        // The stop right after the brightness slider.
        QTest::keyClick(ui.ScrollBarHell, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("AnzeigeHell"));
        QTest::keyClick(ui.AnzeigeHell, Qt::Key(taste), Qt::KeyboardModifiers(umschalter));
        QCOMPARE(f.Regler(), uebernimmt ? QStringLiteral("227/177/127") : QStringLiteral("200/100/0"));
        QCOMPARE(ui.ScrollBarHell->value(), uebernimmt ? 0 : 50);
        QCOMPARE(Fokus(), QStringLiteral("AnzeigeHell"));
        QTest::keyClick(ui.AnzeigeHell, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("JvZoom1"));
    }

    void logoOeffnetDieSeiteEinmal()
    {
        Browser browser;
        for (const char* schema : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(schema), &browser, "oeffnen");
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.ZwischenablageEnde->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui.ZwischenablageEnde, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("Image1"));
        Taste(ui.Image1, Qt::Key_Return, Qt::NoModifier);
        QCOMPARE(browser.aufrufe.size(), 1);
        QCOMPARE(browser.aufrufe[0], QUrl(QStringLiteral(TINTARO_WEBADRESSE)));
        // A held key repeats; Space and other keys do not open it.
        Taste(ui.Image1, Qt::Key_Return, Qt::NoModifier, true);
        Taste(ui.Image1, Qt::Key_Space, Qt::NoModifier);
        Taste(ui.Image1, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(browser.aufrufe.size(), 1);
        Taste(ui.Image1, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(browser.aufrufe.size(), 2);
        QTest::keyClick(ui.Image1, Qt::Key_Tab);
        QCOMPARE(Fokus(), QStringLiteral("OeffnenWindowsDialog"));
        for (const char* schema : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(schema));
    }

    // The mark: a ring along the inside edge, two pixels wide (three inside
    // a shape's outline, which stays as it is), only while the element has
    // the focus. Each of its pixels is black or white, whichever stands out
    // more from what the element shows there: a swatch's ring takes the
    // colour opposite its fill, and every pixel of it stands at 4.5:1 or
    // more against the element without the mark, whatever the fill or the
    // desktop's palette.
    void fokusmarke_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<TColor>("fuellung");
        QTest::addColumn<bool>("rahmen");  // the shape's own black outline stays outside the ring
        QTest::addColumn<QColor>("marke"); // the ring's colour on a plain fill, or none for a picture
        QTest::newRow("Feld schwarz") << "CFarbe1" << clBlack << true << QColor(Qt::white);
        QTest::newRow("Feld weiß") << "CFarbe1" << clWhite << true << QColor(Qt::black);
        QTest::newRow("Feld grau") << "CFarbe1" << FarbeBilden(0x77, 0x77, 0x77) << true << QColor(Qt::black);
        QTest::newRow("Feld dunkelgrau")
            << "CFarbe1" << FarbeBilden(0x75, 0x75, 0x75) << true << QColor(Qt::white);
        QTest::newRow("Feld rot") << "CFarbe1" << clRed << true << QColor(Qt::black);
        QTest::newRow("Feld blau") << "CFarbe1" << clBlue << true << QColor(Qt::white);
        QTest::newRow("Feld Systemfarbe") << "CFarbe1" << clBtnFace << true << QColor(Qt::black);
        QTest::newRow("Helligkeitsvorschau weiß") << "AnzeigeHell" << clWhite << false << QColor(Qt::black);
        QTest::newRow("Helligkeitsvorschau schwarz") << "AnzeigeHell" << clBlack << false << QColor(Qt::white);
        QTest::newRow("Lupe") << "JvZoom1" << TColor(-1) << false << QColor();
        QTest::newRow("Logo") << "Image1" << TColor(-1) << false << QColor();
    }

    void fokusmarke()
    {
        QFETCH(QString, element);
        QFETCH(TColor, fuellung);
        QFETCH(bool, rahmen);
        QFETCH(QColor, marke);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        QWidget* ziel = w->findChild<QWidget*>(element);
        QVERIFY(ziel);
        if (auto* form = qobject_cast<TShape*>(ziel))
            form->FuellfarbeSetzen(fuellung);
        const QImage ohne = ziel->grab().toImage();
        ziel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(ziel->hasFocus());
        const QImage mit = ziel->grab().toImage();
        const int mx = mit.width() / 2;
        const int my = mit.height() / 2;
        const int r = mit.width() - 1;
        const int u = mit.height() - 1;
        // Left, top, right and bottom edge, outermost pixel first.
        const QList<QList<QPoint>> kanten{
            {{0, my}, {1, my}, {2, my}, {3, my}, {4, my}},
            {{mx, 0}, {mx, 1}, {mx, 2}, {mx, 3}, {mx, 4}},
            {{r, my}, {r - 1, my}, {r - 2, my}, {r - 3, my}, {r - 4, my}},
            {{mx, u}, {mx, u - 1}, {mx, u - 2}, {mx, u - 3}, {mx, u - 4}},
        };
        const int erste = rahmen ? 1 : 0;
        const int breite = rahmen ? 3 : 2;
        for (const auto& kante : kanten) {
            if (rahmen) {
                QCOMPARE(QColor(ohne.pixel(kante[0])), QColor(Qt::black));
                QCOMPARE(mit.pixel(kante[0]), ohne.pixel(kante[0]));
            }
            for (int i = erste; i < erste + breite; ++i) {
                const QColor ring = mit.pixel(kante[i]);
                QVERIFY2(ring == QColor(Qt::black) || ring == QColor(Qt::white), qPrintable(ring.name()));
                if (marke.isValid())
                    QCOMPARE(ring, marke);
                QVERIFY2(
                    Kontrastverhaeltnis(Pixelfarbe(ring.rgb()), Pixelfarbe(ohne.pixel(kante[i]))) >= 4.5,
                    qPrintable(QStringLiteral("%1 on %2").arg(ring.name(), QColor(ohne.pixel(kante[i])).name())));
            }
            // Inside the mark the element looks as it did.
            QCOMPARE(mit.pixel(kante[erste + breite]), ohne.pixel(kante[erste + breite]));
        }
        if (fuellung != TColor(-1))
            QCOMPARE(QColor(mit.pixel(mx, my)), MalFarbe(fuellung, f.form->Systemfarben()));
        QVERIFY(mit != ohne);
        // Gone with the focus.
        ui.ScrollBarRot->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!ziel->hasFocus());
        QCOMPARE(ziel->grab().toImage(), ohne);
    }
};

QTEST_MAIN(TestTastenbedienung)
#include "test_tastenbedienung.moc"

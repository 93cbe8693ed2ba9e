// SPDX-License-Identifier: GPL-3.0-or-later
// The palette pages, the gestures of drag and drop between the swatches and
// the preview, and loading and saving through the window, with the word a
// screen reader hears after each.
#define QTEST_QPA_MOUSE_HANDLING // mouse input through the window, as the platform delivers it
#include "ansagen.h"
#include "fixture.h"

#include "palette/palettendatei.h"
#include "palette/ziehen.h"
#include "steuerelemente/malen.h"
#include "steuerelemente/tshape.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

constexpr TColor FarbeA = 0x00102030;
constexpr TColor FarbeC = 0x00ABCDEF;

QList<TShape*> AlleFormen(TForm1* w)
{
    return w->findChildren<TShape*>();
}

QMap<QString, TColor> Fuellungen(TForm1* w)
{
    QMap<QString, TColor> aus;
    for (TShape* s : AlleFormen(w))
        aus.insert(s->objectName(), s->Fuellfarbe());
    return aus;
}

QByteArray Lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestPaletten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QFile::remove(Datei()); }

    void seiten()
    {
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        QCOMPARE(ui.Farbpaletten->currentWidget(), ui.Pal[0]);
        QCOMPARE(ui.PalAuswahl->currentText(), QStringLiteral("Palette 1"));
        for (int seite = 0; seite < 4; ++seite)
            QCOMPARE(ui.Pal[seite]->objectName(), QStringLiteral("Pal%1").arg(seite + 1));

        // By keyboard, as the user picks: Down twice gives "Palette 3".
        ui.PalAuswahl->setFocus();
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Down);
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Down);
        QCOMPARE(ui.PalAuswahl->currentText(), QStringLiteral("Palette 3"));
        QCOMPARE(ui.Farbpaletten->currentWidget(), ui.Pal[2]);
        for (int nummer = 1; nummer <= 48; ++nummer)
            QCOMPARE(ui.CFarbe[nummer - 1]->isVisible(), nummer >= 25 && nummer <= 36);
        // CFarbe25 top left, CFarbe26 below it, seen on the screen.
        auto* pal = ui.Farbpaletten;
        QCOMPARE(pal->childAt(ui.Pal[2]->mapTo(pal, QPoint(2, 3))), ui.CFarbe[24]);
        QCOMPARE(pal->childAt(ui.Pal[2]->mapTo(pal, QPoint(2, 28))), ui.CFarbe[25]);
        QCOMPARE(pal->childAt(ui.Pal[2]->mapTo(pal, QPoint(37, 3))), ui.CFarbe[26]);
        QCOMPARE(pal->childAt(ui.Pal[2]->mapTo(pal, QPoint(37, 28))), ui.CFarbe[31]);
        for (TShape* feld : ui.CFarbe) {
            QCOMPARE(feld->size(), QSize(30, 21));
            QVERIFY(feld->Rahmen());
        }

        QTest::keyClick(ui.PalAuswahl, Qt::Key_End);
        QCOMPARE(ui.Farbpaletten->currentWidget(), ui.Pal[3]);
        QTest::keyClick(ui.PalAuswahl, Qt::Key_Home);
        QCOMPARE(ui.Farbpaletten->currentWidget(), ui.Pal[0]);
        QVERIFY(f.meldungen.isEmpty());
    }

    void gesten_data()
    {
        QTest::addColumn<QString>("von");
        QTest::addColumn<QString>("nach");
        QTest::addColumn<QPoint>("punkt"); // in "nach"; (-1,-1) for its centre
        QTest::addColumn<QString>("art");
        QTest::addColumn<QString>("geaendert"); // the shape that takes a colour, or empty
        QTest::addColumn<TColor>("farbe");
        QTest::addColumn<QString>("regler");
        const QPoint mitte(-1, -1);
        const QString keins;
        QTest::newRow("Klick auf ein Feld") << "CFarbe1"
                                            << "CFarbe1" << mitte << "" << keins << 0 << "48/32/16";
        QTest::newRow("A auf B") << "CFarbe1"
                                 << "CFarbe3" << mitte << ""
                                 << "CFarbe3" << FarbeA << "48/32/16";
        QTest::newRow("Vorschau auf ein Feld") << "AnzeigeFarbe"
                                               << "CFarbe3" << QPoint(1, 1) << ""
                                               << "CFarbe3" << FarbeBilden(7, 8, 9) << "7/8/9";
        QTest::newRow("Feld auf die Vorschau") << "CFarbe3"
                                               << "AnzeigeFarbe" << QPoint(140, 40) << ""
                                               << "AnzeigeFarbe" << FarbeC << "239/205/171";
        QTest::newRow("Klick auf die Vorschau") << "AnzeigeFarbe"
                                                << "AnzeigeFarbe" << mitte << "" << keins << 0 << "7/8/9";
        // All 32 bits go to the target; the sliders get the low bytes unresolved.
        QTest::newRow("Systemfarbe") << "CFarbe2"
                                     << "CFarbe3" << mitte << ""
                                     << "CFarbe3" << clBtnFace << "15/0/0";
        QTest::newRow("rechte Taste laesst fallen") << "CFarbe1"
                                                    << "CFarbe3" << mitte << "rechts"
                                                    << "CFarbe3" << FarbeA << "48/32/16";
        QTest::newRow("weg und zurueck ist ein Klick")
            << "CFarbe1"
            << "CFarbe3" << mitte << "zurueck" << keins << 0 << "48/32/16";
        for (const char* fest : {"FeldRot", "FeldGruen", "FeldBlau", "Shape1", "Shape2", "AnzeigeHell"})
            QTest::addRow("auf %s", fest) << "CFarbe1" << fest << mitte << "" << keins << 0 << "7/8/9";
        QTest::newRow("auf einen Regler") << "CFarbe1"
                                          << "ScrollBarRot" << mitte << "" << keins << 0 << "7/8/9";
        QTest::newRow("auf die Lupe") << "AnzeigeFarbe"
                                      << "JvZoom1" << mitte << "" << keins << 0 << "7/8/9";
        QTest::newRow("zwischen zwei Feldern") << "CFarbe1"
                                               << "Pal1" << QPoint(33, 12) << "" << keins << 0 << "7/8/9";
        QTest::newRow("Fenstergrund") << "CFarbe1"
                                      << "Form1" << QPoint(232, 292) << "" << keins << 0 << "7/8/9";
        QTest::newRow("Escape") << "CFarbe1"
                                << "CFarbe3" << mitte << "escape" << keins << 0 << "7/8/9";
        QTest::newRow("Fenster verliert die Maus") << "CFarbe1"
                                                   << "CFarbe3" << mitte << "verloren" << keins << 0 << "7/8/9";
    }

    void gesten()
    {
        QFETCH(QString, von);
        QFETCH(QString, nach);
        QFETCH(QPoint, punkt);
        QFETCH(QString, art);
        QFETCH(QString, geaendert);
        QFETCH(TColor, farbe);
        QFETCH(QString, regler);
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        const Elemente& ui = *f.ui;
        ui.CFarbe[0]->FuellfarbeSetzen(FarbeA);
        ui.CFarbe[1]->FuellfarbeSetzen(clBtnFace);
        ui.CFarbe[2]->FuellfarbeSetzen(FarbeC);
        f.Farbe(7, 8, 9);
        QMap<QString, TColor> erwartet = Fuellungen(w);
        if (!geaendert.isEmpty())
            erwartet[geaendert] = farbe;
        if (regler != u"7/8/9") {
            // The preview and the brightness preview follow the sliders.
            const QStringList teile = regler.split(u'/');
            const TColor aktuell = FarbeBilden(teile[0].toInt(), teile[1].toInt(), teile[2].toInt());
            erwartet[QStringLiteral("AnzeigeFarbe")] = aktuell;
            erwartet[QStringLiteral("AnzeigeHell")] = aktuell;
        }

        QWidget* quelle = w->findChild<QWidget*>(von);
        QWidget* ziel = nach == u"Form1" ? w : w->findChild<QWidget*>(nach);
        QVERIFY(quelle && ziel);
        if (punkt == QPoint(-1, -1))
            punkt = ziel->rect().center();

        Ansagenmitschrift mitschrift;
        QTest::mousePress(quelle, Qt::LeftButton, {}, quelle->rect().center());
        QVERIFY(ui.Ziehen->Aktiv());
        QCOMPARE(QWidget::mouseGrabber(), quelle);
        QTest::mouseMove(ziel, punkt);
        if (art == u"zurueck") {
            ziel = quelle;
            punkt = quelle->rect().center();
            QTest::mouseMove(ziel, punkt);
        } else if (art == u"escape") {
            QTest::keyClick(w, Qt::Key_Escape);
        } else if (art == u"verloren") {
            QWidget anderes;
            anderes.setGeometry(0, 0, 50, 50);
            anderes.show();
            anderes.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&anderes));
        } else if (art == u"rechts") {
            QTest::mousePress(ziel, Qt::RightButton, {}, punkt);
            QTest::mouseRelease(ziel, Qt::RightButton, {}, punkt);
            QVERIFY(!ui.Ziehen->Aktiv());
        }
        QTest::mouseRelease(ziel, Qt::LeftButton, {}, punkt);

        QCOMPARE(Fuellungen(w), erwartet);
        QCOMPARE(f.Regler(), regler);
        // Storing names the swatch and its new colour; a colour taken (onto
        // the preview, or a click on a swatch) names the current colour.
        QStringList wort;
        const QStringList anteile = regler.split(u'/');
        const QString aktuell =
            QColor(anteile[0].toInt(), anteile[1].toInt(), anteile[2].toInt()).name().toUpper();
        if (geaendert == u"CFarbe3")
            wort << QStringLiteral("Palette 1, Farbe 3: %1 abgelegt")
                        .arg(MalFarbe(farbe, f.form->Systemfarben()).name().toUpper());
        else if (regler != u"7/8/9" || !geaendert.isEmpty())
            wort << QStringLiteral("Farbe übernommen: ") + aktuell;
        QCOMPARE(mitschrift.worte, wort);
        QVERIFY(!ui.Ziehen->Aktiv());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QVERIFY(f.meldungen.isEmpty());
    }

    void zeiger()
    {
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        auto form = [] {
            return QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                     : Qt::BitmapCursor;
        };
        QTest::mousePress(ui.CFarbe[4], Qt::LeftButton);
        QCOMPARE(form(), Qt::DragCopyCursor); // over itself at once
        QTest::mouseMove(ui.FeldBlau);
        QCOMPARE(form(), Qt::ForbiddenCursor);
        QTest::mouseMove(ui.AnzeigeFarbe);
        QCOMPARE(form(), Qt::DragCopyCursor);
        QTest::mouseMove(ui.Pal[0], QPoint(208, 30)); // right of the last column
        QCOMPARE(form(), Qt::ForbiddenCursor);
        QTest::mouseRelease(ui.Pal[0], Qt::LeftButton, {}, QPoint(208, 30));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void doppelklick()
    {
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.CFarbe[5]->FuellfarbeSetzen(FarbeC);
        QTest::mouseDClick(ui.CFarbe[5], Qt::LeftButton);
        QCOMPARE(f.Regler(), QStringLiteral("239/205/171"));
        QCOMPARE(ui.CFarbe[5]->Fuellfarbe(), FarbeC);
        QVERIFY(!ui.Ziehen->Aktiv());
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // Only the left button starts a drag; the middle button does not drop.
    void andereTasten()
    {
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.CFarbe[0]->FuellfarbeSetzen(FarbeA);
        QTest::mouseClick(ui.CFarbe[0], Qt::RightButton);
        QVERIFY(!ui.Ziehen->Aktiv());
        QCOMPARE(f.Regler(), QStringLiteral("0/0/0"));

        QTest::mousePress(ui.CFarbe[0], Qt::LeftButton);
        QTest::mouseMove(ui.CFarbe[2]);
        QTest::mousePress(ui.CFarbe[2], Qt::MiddleButton);
        QTest::mouseRelease(ui.CFarbe[2], Qt::MiddleButton);
        QVERIFY(ui.Ziehen->Aktiv());
        QTest::mouseRelease(ui.CFarbe[2], Qt::LeftButton);
        QCOMPARE(ui.CFarbe[2]->Fuellfarbe(), FarbeA);
    }

    void ladenUndSpeichern()
    {
        const QString pfad = Datei();
        {
            QFile datei(pfad);
            QVERIFY(datei.open(QIODevice::WriteOnly));
            datei.write("[Fremd]\r\nk=v\r\n[CFarben]\r\nCFarbe1=0x0000FF\r\nCFarbe2=-1\r\nCFarbe3=2147483648\r\n"
                        "CFarbe48=-16777201\r\n");
        }
        Fenster f(MitDatei());
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        QCOMPARE(ui.CFarbe[0]->Fuellfarbe(), 255);
        QCOMPARE(ui.CFarbe[1]->Fuellfarbe(), -1);
        QCOMPARE(ui.CFarbe[2]->Fuellfarbe(), 0);
        QCOMPARE(ui.CFarbe[47]->Fuellfarbe(), clBtnFace);
        // Loading touches the swatches only.
        QCOMPARE(f.Regler(), QStringLiteral("0/0/0"));
        QCOMPARE(ui.AnzeigeFarbe->Fuellfarbe(), clBlack);

        ui.CFarbe[2]->FuellfarbeSetzen(FarbeA);
        Ansagenmitschrift mitschrift;
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        QVERIFY(f.meldungen.isEmpty());
        QCOMPARE(mitschrift.worte, QStringList{QStringLiteral("Gespeichert")});
        const QByteArray inhalt = Lesen(pfad);
        QVERIFY(inhalt.startsWith("[Fremd]\r\nk=v\r\n[CFarben]\r\nCFarbe1=255\r\nCFarbe2=-1\r\nCFarbe3=1056816\r\n"
                                  "CFarbe48=-16777201\r\nCFarbe4=0\r\n"));
        QVERIFY(inhalt.endsWith("CFarbe47=0\r\n"));

        // A write-protected file: one box with the full path, nothing changes.
        QVERIFY(::chmod(QFile::encodeName(pfad).constData(), 0444) == 0);
        ui.CFarbe[3]->FuellfarbeSetzen(FarbeC);
        QTest::mouseClick(ui.Button1, Qt::LeftButton);
        QCOMPARE(f.meldungen, QStringList{QStringLiteral("In %1 kann nicht geschrieben werden.").arg(pfad)});
        // The box is all that is said.
        QCOMPARE(mitschrift.worte, QStringList{QStringLiteral("Gespeichert")});
        QCOMPARE(Lesen(pfad), inhalt);
        QCOMPARE(ui.CFarbe[3]->Fuellfarbe(), FarbeC);
        ::chmod(QFile::encodeName(pfad).constData(), 0644);
    }

private:
    QString Datei() const { return dir_.filePath(QStringLiteral("tintaro.ini")); }
    // No test reads or writes a palette file beside the test program.
    Dienste MitDatei() const
    {
        Dienste d = DesktopDienste();
        d.palettenOrte = [pfad = Datei()] { return EinePalettenDatei(pfad); };
        return d;
    }

    QTemporaryDir dir_;
};

QTEST_MAIN(TestPaletten)
#include "test_paletten.moc"

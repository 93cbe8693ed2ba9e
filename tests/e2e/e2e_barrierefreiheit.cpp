// SPDX-License-Identifier: GPL-3.0-or-later
// The window as a screen reader finds it: the real program on its own X
// server and session bus with the AT-SPI registry, its accessible tree read
// through pyatspi. Controls are found by where they sit on the screen, so a
// name on the wrong control fails as well as a missing one. The reader keeps
// what it was told, as screen readers do: a change the program does not
// announce reads stale.
#include "sitzung.h"
#include "zugangsbus.h"

#include "steuerelemente/farbliste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <utility>

namespace {

const QPoint HTMLFeld(100, 215);
const QPoint Vorschau(80, 30);
const QPoint HellPfeilRechts(38 + 126 - 6, 143 + 9);
const QPoint PalAuswahl(236 + 40, 244 + 10);
const QPoint ComboBox1(48 + 50, 180 + 10);
const QPoint Seite(7, 236); // the palette pages' corner

QVector<QJsonObject> Flach(const QJsonObject& knoten)
{
    QVector<QJsonObject> liste{knoten};
    for (const QJsonValue& kind : knoten.value(QLatin1String("kinder")).toArray())
        liste += Flach(kind.toObject());
    return liste;
}

QRect Flaeche(const QJsonObject& knoten)
{
    const QJsonArray f = knoten.value(QLatin1String("flaeche")).toArray();
    return f.size() == 4 ? QRect(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt()) : QRect();
}

QString Feld(const QJsonObject& knoten, const char* schluessel)
{
    return knoten.value(QLatin1String(schluessel)).toString();
}

// at-spi2-core 2.46 names the push-button role "push button", 2.56 names it
// "button"; its number (ATSPI_ROLE_PUSH_BUTTON) is the same in both.
const QString Knopf = QStringLiteral("push button");
const QStringList KnopfNamen{Knopf, QStringLiteral("button")};
constexpr int KnopfRolle = 43;

} // namespace

class E2eBarrierefreiheit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        bus = std::make_unique<ZugangsBus>(s.Anzeige());
        QVERIFY2(bus->Bereit(), "session bus or AT-SPI bus launcher did not start");
        // Two swatches with colours of their own: a plain one and a desktop
        // system colour, which shows in the desktop's live colour.
        QFile datei(s.PalettenDatei());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("[CFarben]\nCFarbe1=255\nCFarbe2=-16777201\nCFarbe38=16744448\n");
        datei.close();
        // A stand-in for the desktop's opener records the address it gets.
        QFile oeffner(werkzeuge.filePath(QStringLiteral("xdg-open")));
        QVERIFY(oeffner.open(QIODevice::WriteOnly));
        oeffner.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.tmp'\nmv '%1.tmp' '%1'\n")
                          .arg(werkzeuge.filePath(QStringLiteral("aufruf")))
                          .toUtf8());
        oeffner.close();
        oeffner.setPermissions(oeffner.permissions() | QFileDevice::ExeOwner);
        QVERIFY(LeserStarten());
    }

    // Each case finds the program as it starts: cases that only read leave
    // it so, after any other the next case gets a freshly started one.
    void init()
    {
        if (!unberuehrt) {
            s.Beenden();
            const QString pfad = werkzeuge.path() + u':' + qEnvironmentVariable("PATH");
            QVERIFY2(s.Starten(bus->Umgebung() << QStringLiteral("PATH=") + pfad),
                     "the program's window did not appear");
            QCOMPARE(Befehl(qPrintable(QStringLiteral("prozess %1").arg(s.Prozessnummer()))).toBool(), true);
            QTRY_VERIFY_WITH_TIMEOUT(!Baum().isEmpty(), 15000);
            Ereignisse();
            gehoert = {};
        }
        const QByteArray fall = QTest::currentTestFunction();
        unberuehrt = fall == "steuerelemente" || fall == "beschreibungenUndBeziehungen" || fall == "farbfelder"
            || fall == "farblistenEintraege";
    }

    void cleanupTestCase()
    {
        leser.closeWriteChannel();
        if (!leser.waitForFinished(3000))
            leser.kill();
        s.Beenden();
        bus.reset();
    }

    void steuerelemente_data()
    {
        QTest::addColumn<QRect>("platz");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rolle");
        auto zeile = [](const char* was, QRect platz, const char* name, const char* rolle) {
            QTest::newRow(was) << platz << QString::fromUtf8(name) << QString::fromLatin1(rolle);
        };
        // The window is a frame, where readers look for the active window.
        zeile("Form1", {0, 0, 328, 296}, "Ostrelund Tintaro " TINTARO_VERSION, "frame");
        zeile("ScrollBarRot", {38, 71, 155, 19}, "Rot", "slider");
        zeile("ScrollBarGruen", {38, 95, 155, 19}, "Grün", "slider");
        zeile("ScrollBarBlau", {38, 119, 155, 19}, "Blau", "slider");
        zeile("AnzeigeRGBRot", {196, 70, 26, 21}, "Rot, Zahl", "spin button");
        zeile("AnzeigeRGBGruen", {196, 94, 26, 21}, "Grün, Zahl", "spin button");
        zeile("AnzeigeRGBBlau", {196, 118, 26, 21}, "Blau, Zahl", "spin button");
        zeile("ScrollBarHell", {38, 143, 126, 19}, "Helligkeit", "slider");
        zeile("ComboBox1", {48, 180, 113, 21}, "Anzeige", "combo box");
        zeile("Label1", {6, 184, 38, 13}, "Anzeige", "label");
        zeile("AnzeigeHTMLVoll", {48, 205, 113, 21}, "HTML", "text");
        zeile("Zwischenablage", {164, 205, 25, 21}, "In die Zwischenablage kopieren", "push button");
        zeile("ZwischenablageEnde", {191, 205, 25, 21}, "In die Zwischenablage kopieren und Tintaro beenden",
              "push button");
        zeile("OeffnenWindowsDialog", {237, 180, 84, 21}, "Windows", "push button");
        zeile("ColorBox1", {237, 205, 85, 22}, "Systemfarbe", "combo box");
        zeile("PalAuswahl", {236, 244, 85, 21}, "Farbpalette", "combo box");
        zeile("Button1", {236, 269, 85, 21}, "Speichern", "push button");
        zeile("Image1", {239, 10, 81, 151}, "Ostrelund Tintaro im Web", "link");
        zeile("JvZoom1", {172, 9, 49, 44}, "Lupe", "image");
        zeile("AnzeigeFarbe", {8, 8, 146, 46}, "Farbvorschau", "image");
        zeile("AnzeigeHell", {197, 143, 24, 18}, "Helligkeitsvorschau", "image");
        zeile("CFarbe1", {Seite.x() + 1, Seite.y() + 2, 30, 21}, "Palette 1, Farbe 1", "image");
        zeile("CFarbe4", {Seite.x() + 36, Seite.y() + 27, 30, 21}, "Palette 1, Farbe 4", "image");
    }

    void steuerelemente()
    {
        QFETCH(QRect, platz);
        QFETCH(QString, name);
        QFETCH(QString, rolle);
        const QJsonObject knoten = KnotenAn(platz);
        QCOMPARE(Feld(knoten, "name"), name);
        if (rolle != Knopf) {
            QCOMPARE(Feld(knoten, "rolle"), rolle);
            return;
        }
        QVERIFY2(KnopfNamen.contains(Feld(knoten, "rolle")), qPrintable(Feld(knoten, "rolle")));
        QCOMPARE(knoten.value(QLatin1String("rollenwert")).toInt(-1), KnopfRolle);
    }

    void beschreibungenUndBeziehungen()
    {
        const QJsonObject lupe = KnotenAn({172, 9, 49, 44});
        QVERIFY2(Feld(lupe, "beschreibung").contains(QStringLiteral("Maustaste")),
                 qPrintable(Feld(lupe, "beschreibung")));
        QCOMPARE(Feld(KnotenAn({239, 10, 81, 151}), "beschreibung"), QStringLiteral(TINTARO_WEBADRESSE));
        // The notation list is labelled by "Anzeige" and says its entry as value.
        const QJsonObject liste = KnotenAn({48, 180, 113, 21});
        QCOMPARE(liste.value(QLatin1String("beschriftet_von")).toArray(), QJsonArray{QStringLiteral("Anzeige")});
        QCOMPARE(Feld(KnotenAn({48, 205, 113, 21}), "text"), QStringLiteral("#000000"));
        // The focus starts on the red slider.
        QVERIFY(KnotenAn({38, 71, 155, 19})
                    .value(QLatin1String("zustaende"))
                    .toArray()
                    .contains(QStringLiteral("focused")));
    }

    void logoFolgen()
    {
        QFile aufruf(werkzeuge.filePath(QStringLiteral("aufruf")));
        aufruf.remove();
        // A reader follows the link as its user would click the logo.
        QCOMPARE(Befehl("drücken Ostrelund Tintaro im Web").toString(), QStringLiteral("Press"));
        QTRY_VERIFY_WITH_TIMEOUT(aufruf.exists(), 5000);
        QVERIFY(aufruf.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(aufruf.readAll()), QStringLiteral(TINTARO_WEBADRESSE "\n"));
    }

    // A reader fills and empties the palette without a mouse, through the
    // swatches' own actions.
    void farbfelderPerAktion()
    {
        const QPoint feld1 = Seite + QPoint(1 + 15, 2 + 10);
        const QPoint feld3 = Seite + QPoint(36 + 15, 2 + 10);
        QCOMPARE(Befehl("drücken Palette 1, Farbe 1|Farbe übernehmen").toString(),
                 QStringLiteral("Farbe übernehmen"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0xFF, 0, 0));
        QCOMPARE(Feld(KnotenAn({48, 205, 113, 21}), "text"), QStringLiteral("#FF0000"));
        QCOMPARE(Befehl("drücken Palette 1, Farbe 3|Aktuelle Farbe hier ablegen").toString(),
                 QStringLiteral("Aktuelle Farbe hier ablegen"));
        QTRY_COMPARE(s.FensterPixel(feld3), QColor(0xFF, 0, 0));
        QCOMPARE(Feld(KnotenAn(QRect(Seite + QPoint(36, 2), QSize(30, 21))), "beschreibung"),
                 QStringLiteral("#FF0000"));
        QCOMPARE(s.FensterPixel(feld1), QColor(0xFF, 0, 0));
    }

    void notationsfelder_data()
    {
        QTest::addColumn<QString>("taste");
        QTest::addColumn<QString>("eintrag");
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::newRow("RGB") << "Down"
                             << "RGB-Farbwerte"
                             << "RGB"
                             << "RGB(0,0,0)";
        QTest::newRow("TColor") << "End"
                                << "TColor-Farbwerte"
                                << "TColor"
                                << "clBlack";
        QTest::newRow("HTML") << "Home"
                              << "HTML-Farbwerte"
                              << "HTML"
                              << "#000000";
    }

    void notationsfelder()
    {
        QFETCH(QString, taste);
        QFETCH(QString, eintrag);
        QFETCH(QString, feld);
        QFETCH(QString, text);
        s.Klicken(ComboBox1);
        s.Taste(taste);
        s.Taste(QStringLiteral("Return"));
        const QJsonObject liste = KnotenAn({48, 180, 113, 21});
        QCOMPARE(Feld(liste, "name"), QStringLiteral("Anzeige"));
        QCOMPARE(Feld(liste, "text").isEmpty() ? Wert(liste) : Feld(liste, "text"), eintrag);
        const QJsonObject sichtbar = KnotenAn({48, 205, 113, 21});
        QCOMPARE(Feld(sichtbar, "name"), feld);
        QCOMPARE(Feld(sichtbar, "rolle"), QStringLiteral("text"));
        QCOMPARE(Feld(sichtbar, "text"), text);
    }

    void wertFolgtDerFarbe()
    {
        Ereignisse(); // only what follows counts
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        s.Tippen(QStringLiteral("#12C0FF"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0xC0, 0xFF));

        const int werte[] = {0x12, 0xC0, 0xFF};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(KnotenAn({38, 71 + 24 * i, 155, 19}).value(QLatin1String("wert")).toDouble(), werte[i]);
            QCOMPARE(Feld(KnotenAn({196, 70 + 24 * i, 26, 21}), "text").trimmed(), QString::number(werte[i]));
        }
        QCOMPARE(Feld(KnotenAn({8, 8, 146, 46}), "beschreibung"), QStringLiteral("#12C0FF"));
        QCOMPARE(Feld(KnotenAn({197, 143, 24, 18}), "beschreibung"), QStringLiteral("#12C0FF"));

        // A listening reader heard both changes as they happened.
        QTRY_VERIFY_WITH_TIMEOUT(Gehoert(QStringLiteral("Farbvorschau"), QStringLiteral("#12C0FF")), 5000);
        QVERIFY(Gehoert(QStringLiteral("Rot"), 0x12));
    }

    void helligkeitsvorschauZeigtIhreFarbe()
    {
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        s.Tippen(QStringLiteral("#12C0FF"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0xC0, 0xFF));
        Ereignisse(); // only what follows counts
        for (int i = 0; i < 10; ++i)
            s.Klicken(HellPfeilRechts);
        const QJsonObject regler = KnotenAn({38, 143, 126, 19});
        QCOMPARE(regler.value(QLatin1String("wert")).toDouble(), 10.0);
        // The description names the colour the screen shows there.
        const QColor gezeigt = s.FensterPixel(QPoint(197 + 12, 143 + 9));
        QCOMPARE(Feld(KnotenAn({197, 143, 24, 18}), "beschreibung"), gezeigt.name().toUpper());
        QVERIFY(gezeigt != QColor(0x12, 0xC0, 0xFF));
        QTRY_VERIFY_WITH_TIMEOUT(Gehoert(QStringLiteral("Helligkeitsvorschau"), gezeigt.name().toUpper()), 5000);
    }

    void farbfelder()
    {
        // All 48 are there, numbered on their page, also those of hidden pages.
        QStringList erwartet;
        for (int seite = 1; seite <= 4; ++seite)
            for (int farbe = 1; farbe <= 12; ++farbe)
                erwartet << QStringLiteral("Palette %1, Farbe %2").arg(seite).arg(farbe);
        QStringList namen;
        for (const QJsonObject& knoten : Flach(Baum()))
            if (Feld(knoten, "name").startsWith(QStringLiteral("Palette ")) && Feld(knoten, "rolle") == "image")
                namen << Feld(knoten, "name");
        QCOMPARE(namen, erwartet);

        // Each shown swatch is described by the colour on the screen.
        for (const QPoint ecke : {QPoint(1, 2), QPoint(1, 27), QPoint(36, 2)}) {
            const QJsonObject feld = KnotenAn(QRect(Seite + ecke, QSize(30, 21)));
            const QColor gezeigt = s.FensterPixel(Seite + ecke + QPoint(15, 10));
            QCOMPARE(Feld(feld, "beschreibung"), gezeigt.name().toUpper());
        }
        QCOMPARE(Feld(KnotenAn(QRect(Seite + QPoint(1, 2), QSize(30, 21))), "beschreibung"),
                 QStringLiteral("#FF0000"));
    }

    void farbfelderDerViertenSeite()
    {
        s.Klicken(PalAuswahl);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("Return"));
        // CFarbe38 sits in the first column, bottom row; CFarbe39 beside CFarbe37.
        QCOMPARE(Feld(KnotenAn(QRect(Seite + QPoint(1, 27), QSize(30, 21))), "name"),
                 QStringLiteral("Palette 4, Farbe 2"));
        QCOMPARE(Feld(KnotenAn(QRect(Seite + QPoint(1, 27), QSize(30, 21))), "beschreibung"),
                 QStringLiteral("#0080FF"));
        QCOMPARE(Feld(KnotenAn(QRect(Seite + QPoint(36, 2), QSize(30, 21))), "name"),
                 QStringLiteral("Palette 4, Farbe 3"));
    }

    void farblistenEintraege()
    {
        const QJsonObject liste = KnotenAn({237, 205, 85, 22});
        QStringList namen;
        for (const QJsonObject& knoten : Flach(liste))
            if (Feld(knoten, "rolle") == "list item" || Feld(knoten, "rolle") == "table cell")
                namen << Feld(knoten, "name");
        QStringList erwartet;
        for (const FarblistenEintrag& eintrag : FarblistenEintraege())
            erwartet << eintrag.name;
        QCOMPARE(namen, erwartet);
        QVERIFY(namen.contains(QStringLiteral("Ohne")));
        QVERIFY(namen.contains(QStringLiteral("Schalterfläche")));
    }

private:
    bool LeserStarten()
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        for (const QString& eintrag : bus->Umgebung())
            u.insert(eintrag.section(u'=', 0, 0), eintrag.section(u'=', 1));
        u.insert(QStringLiteral("DISPLAY"), s.Anzeige());
        u.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
        leser.setProcessEnvironment(u);
        leser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        leser.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(ZUGANGSBAUM)});
        return leser.waitForStarted(5000) && Antwort().toVariant() == QStringLiteral("bereit");
    }

    QJsonValue Antwort()
    {
        const QDeadlineTimer frist(15000);
        while (!leser.canReadLine() && !frist.hasExpired())
            leser.waitForReadyRead(100);
        return QJsonDocument::fromJson("[" + leser.readLine() + "]").array().at(0);
    }

    QJsonValue Befehl(const char* befehl)
    {
        leser.write(QByteArray(befehl) + '\n'); // UTF-8, as the reader reads it
        leser.waitForBytesWritten(1000);
        return Antwort();
    }

    QJsonObject Baum() { return Befehl("baum").toObject(); }
    QJsonArray Ereignisse() { return Befehl("ereignisse").toArray(); }

    // The one node at a place of the window that is not a plain filler
    // (frames and decoration share places with controls).
    QJsonObject KnotenAn(const QRect& platz)
    {
        const QRect aufSchirm = platz.translated(s.FensterGeometrie().topLeft());
        QVector<QJsonObject> treffer;
        for (const QJsonObject& knoten : Flach(Baum()))
            if (Flaeche(knoten) == aufSchirm && Feld(knoten, "rolle") != "filler")
                treffer << knoten;
        if (treffer.size() != 1) {
            QTest::qFail(qPrintable(QStringLiteral("%1 nodes at %2,%3 %4x%5")
                                        .arg(treffer.size())
                                        .arg(platz.x())
                                        .arg(platz.y())
                                        .arg(platz.width())
                                        .arg(platz.height())),
                         __FILE__, __LINE__);
            return {};
        }
        return treffer.first();
    }

    static QString Wert(const QJsonObject& knoten)
    {
        return knoten.value(QLatin1String("wert")).toVariant().toString();
    }

    // Whether a reader heard, by an event, this description or value of the
    // named node.
    bool Gehoert(const QString& name, const QVariant& inhalt)
    {
        for (const QJsonValue& neu : Ereignisse())
            gehoert.append(neu);
        for (const QJsonValue& e : std::as_const(gehoert)) {
            const QJsonObject ereignis = e.toObject();
            if (Feld(ereignis, "name") != name)
                continue;
            if (ereignis.contains(QLatin1String("beschreibung"))
                    ? Feld(ereignis, "beschreibung") == inhalt.toString()
                    : ereignis.value(QLatin1String("wert")).toDouble() == inhalt.toDouble())
                return true;
        }
        return false;
    }

    QTemporaryDir werkzeuge;
    Sitzung s;
    std::unique_ptr<ZugangsBus> bus;
    QProcess leser;
    QJsonArray gehoert;
    bool unberuehrt = false; // the program is as it started
};

QTEST_GUILESS_MAIN(E2eBarrierefreiheit)
#include "e2e_barrierefreiheit.moc"

// SPDX-License-Identifier: GPL-3.0-or-later
// What the Orca screen reader says, read from its debug log while it runs
// beside the real program on a private X server and accessibility bus: each
// Tab stop by its own name (number fields with their value), a number
// field's new value, and a list's new entry after an arrow key, open or
// closed.
#include "sitzung.h"
#include "zugangsbus.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

class E2eVorlesen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!QFile::exists(QStringLiteral("/usr/bin/orca")))
            QSKIP("Orca is not installed (scripts/install-deps.sh installs it)");
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        bus = std::make_unique<ZugangsBus>(s.Anzeige());
        QVERIFY2(bus->Bereit(), "session bus or AT-SPI bus launcher did not start");
        QVERIFY2(s.Starten(bus->Umgebung()), "the program's window did not appear");
        QVERIFY(OrcaStarten());
        // Orca has found the window once it names it.
        s.Fokussieren();
        QVERIFY2(Gesagt(QStringLiteral("Ostrelund Tintaro"), 20000), qPrintable(gehoert.join(u'|')));
        Ruhe(gehoert);
    }

    void cleanupTestCase()
    {
        if (orca.state() != QProcess::NotRunning) {
            orca.terminate();
            if (!orca.waitForFinished(3000))
                orca.kill();
        }
        s.Beenden();
        bus.reset();
    }

    // Tab goes round all stops from the red slider and back to it.
    void tabulatorRunde_data()
    {
        QTest::addColumn<QStringList>("ansage"); // in this order
        auto zeile = [](const char* name, std::initializer_list<const char*> teile) {
            QStringList l;
            for (const char* t : teile)
                l << QString::fromUtf8(t);
            QTest::newRow(name) << l;
        };
        zeile("ScrollBarGruen", {"Grün", "slider", "0"});
        zeile("ScrollBarBlau", {"Blau", "slider", "0"});
        zeile("AnzeigeRGBRot", {"Rot, Zahl", "0", "spin button"});
        zeile("AnzeigeRGBGruen", {"Grün, Zahl", "0", "spin button"});
        zeile("AnzeigeRGBBlau", {"Blau, Zahl", "0", "spin button"});
        zeile("ScrollBarHell", {"Helligkeit", "slider", "0"});
        zeile("AnzeigeHell", {"Helligkeitsvorschau", "#FFFFFF"});
        zeile("JvZoom1", {"Lupe"});
        zeile("ComboBox1", {"Anzeige", "combo box", "HTML-Farbwerte"});
        zeile("AnzeigeHTMLVoll", {"#000000", "HTML", "text"});
        zeile("Zwischenablage", {"In die Zwischenablage kopieren", "button"});
        zeile("ZwischenablageEnde", {"In die Zwischenablage kopieren und Tintaro beenden", "button"});
        zeile("Image1", {"Ostrelund Tintaro im Web", "link"});
        zeile("OeffnenWindowsDialog", {"Windows", "button"});
        zeile("ColorBox1", {"Systemfarbe", "combo box", "Ohne"});
        zeile("PalAuswahl", {"Farbpalette", "combo box", "Palette 1"});
        zeile("Button1", {"Speichern", "button"});
        zeile("CFarbe1", {"Palette 1, Farbe 1", "#000000"});
    }

    void tabulatorRunde()
    {
        QFETCH(QStringList, ansage);
        NeueAnsagen();
        s.Taste(QStringLiteral("Tab"));
        QVERIFY2(Gesagt(ansage), qPrintable(gehoert.join(u'|')));
    }

    void zahlfeldSagtNeuenWert()
    {
        FokusAuf(QStringLiteral("Grün, Zahl"));
        if (QTest::currentTestFailed())
            return;
        s.Tippen(QStringLiteral("7"));
        QVERIFY2(Gesagt(QStringLiteral("7")), qPrintable(gehoert.join(u'|')));
        // A slider's move reaches the number field: Orca hears it there
        // when the field has the focus again.
        s.Taste(QStringLiteral("Escape"));
        s.Taste(QStringLiteral("shift+Tab"));
        QVERIFY2(Gesagt({QStringLiteral("Rot, Zahl"), QStringLiteral("0")}), qPrintable(gehoert.join(u'|')));
    }

    void listeSagtNeuenEintrag_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<bool>("offen");
        QTest::addColumn<QString>("eintrag");
        QTest::newRow("Anzeige zu") << "Anzeige" << false << "RGB-Farbwerte";
        QTest::newRow("Farbpalette zu") << "Farbpalette" << false << "Palette 2";
        QTest::newRow("Systemfarbe zu") << "Systemfarbe" << false << "Bildlaufleiste";
        QTest::newRow("Farbpalette offen") << "Farbpalette" << true << "Palette 3";
        QTest::newRow("Systemfarbe offen") << "Systemfarbe" << true << "3D Dunkler Schatten";
    }

    void listeSagtNeuenEintrag()
    {
        QFETCH(QString, liste);
        QFETCH(bool, offen);
        QFETCH(QString, eintrag);
        FokusAuf(liste);
        if (QTest::currentTestFailed())
            return;
        if (offen) {
            s.Taste(QStringLiteral("alt+Down"));
            QVERIFY2(Gesagt(QStringLiteral("List with")), qPrintable(gehoert.join(u'|')));
            Ruhe(gehoert);
        }
        NeueAnsagen();
        s.Taste(QStringLiteral("Down"));
        QVERIFY2(Gesagt(eintrag), qPrintable(gehoert.join(u'|')));
        // Said once: not again as the list's own value or focus.
        Ruhe(gehoert);
        QCOMPARE(gehoert.filter(eintrag).size(), 1);
        if (offen)
            s.Taste(QStringLiteral("Return"));
    }

    // Moving a slider rewrites the HTML field and selects its text (the
    // window's rule) while the slider has the focus: Orca stays with the
    // slider and says nothing of the field.
    void reglerBleibtBeiSich()
    {
        FokusAufZeile(QRegularExpression(QStringLiteral("^Grün( |\\.|$)")));
        if (QTest::currentTestFailed())
            return;
        // From a known value, whatever earlier cases left.
        s.Taste(QStringLiteral("Home"));
        Ruhe(gehoert);
        NeueAnsagen();
        s.Taste(QStringLiteral("Right"));
        QVERIFY2(Gesagt(QRegularExpression(QStringLiteral("^1\\.?$"))), qPrintable(gehoert.join(u'|')));
        Ruhe(gehoert);
        QVERIFY2(gehoert.filter(QStringLiteral("#00")).isEmpty()
                     && gehoert.filter(QStringLiteral("selected")).isEmpty(),
                 qPrintable(gehoert.join(u'|')));
        s.Taste(QStringLiteral("Left"));
        Ruhe(gehoert);
    }

    // The seventh character of a code typed into the HTML field makes the
    // window rewrite the field and select it: Orca says no word of a
    // deleted selection.
    void htmlFeldOhneGeloeschteAuswahl()
    {
        HTMLFeldZeigen();
        FokusAufZeile(QRegularExpression(QStringLiteral("(^|\\s)HTML(\\s|$)")));
        if (QTest::currentTestFailed())
            return;
        Ruhe(gehoert);
        s.Tippen(QStringLiteral("#12C0F"));
        Ruhe(gehoert);
        NeueAnsagen();
        // Orca judges a deletion by the last key: the seventh character's
        // events are met before the next key. What it says at the next stop
        // comes after all it made of them.
        s.Tippen(QStringLiteral("F"));
        QStringList gesagt;
        Warten([&] { return !(gesagt += NeueAnsagen()).isEmpty(); }, 8000);
        Ruhe(gesagt);
        s.Taste(QStringLiteral("Tab"));
        QVERIFY2(Gesagt(QStringLiteral("In die Zwischenablage kopieren")), qPrintable(gehoert.join(u'|')));
        gesagt += gehoert;
        QVERIFY2(gesagt.filter(QStringLiteral("deleted"), Qt::CaseInsensitive).isEmpty(),
                 qPrintable(gesagt.join(u'|')));
    }

    // The swatches' stop is entered through the palette, which has a name;
    // no name Orca says ends in a blank.
    void farbfeldStoppUndNamen()
    {
        FokusAufZeile(QRegularExpression(QStringLiteral("^Palette \\d, Farbe \\d+\\b")));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(gehoert.join(u' ').contains(QStringLiteral("Farbpaletten")), qPrintable(gehoert.join(u'|')));
        QVERIFY2(gehoert.filter(QStringLiteral("layered pane")).isEmpty()
                     && gehoert.filter(QStringLiteral("items")).isEmpty(),
                 qPrintable(gehoert.join(u'|')));
        HTMLFeldZeigen();
        FokusAufZeile(QRegularExpression(QStringLiteral("(^|\\s)HTML(\\s|$)")));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(gehoert.filter(QStringLiteral("  ")).isEmpty(), qPrintable(gehoert.join(u'|')));
    }

private:
    bool OrcaStarten()
    {
        QProcessEnvironment u = QProcessEnvironment::systemEnvironment();
        for (const QString& eintrag : bus->Umgebung())
            u.insert(eintrag.section(u'=', 0, 0), eintrag.section(u'=', 1));
        u.insert(QStringLiteral("DISPLAY"), s.Anzeige());
        u.insert(QStringLiteral("HOME"), ordner.path());
        u.insert(QStringLiteral("XDG_CONFIG_HOME"), ordner.filePath(QStringLiteral("config")));
        u.insert(QStringLiteral("XDG_DATA_HOME"), ordner.filePath(QStringLiteral("data")));
        u.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
        u.remove(QStringLiteral("LANGUAGE"));
        orca.setProcessEnvironment(u);
        orca.setStandardInputFile(QProcess::nullDevice());
        orca.setStandardOutputFile(QProcess::nullDevice());
        orca.setStandardErrorFile(ordner.filePath(QStringLiteral("orca.err")));
        protokoll = ordner.filePath(QStringLiteral("orca.log"));
        orca.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(ORCA_PROTOKOLL), QStringLiteral("-u"), ordner.filePath(QStringLiteral("prefs")),
                    QStringLiteral("--debug-file=") + protokoll});
        return orca.waitForStarted(5000);
    }

    // What Orca said since the last call, one entry per "SPEECH OUTPUT" line.
    QStringList NeueAnsagen()
    {
        QFile datei(protokoll);
        QStringList neu;
        if (!datei.open(QIODevice::ReadOnly))
            return neu;
        datei.seek(gelesen);
        QByteArray neuerText = datei.readAll();
        neuerText.truncate(neuerText.lastIndexOf('\n') + 1); // only whole lines
        gelesen += neuerText.size();
        static const QRegularExpression sprache(QStringLiteral("SPEECH OUTPUT: '(.*)'\\{"));
        for (const QByteArray& zeile : neuerText.split('\n')) {
            const auto treffer = sprache.match(QString::fromUtf8(zeile));
            if (treffer.hasMatch())
                neu << treffer.captured(1);
        }
        return neu;
    }

    // Waits until what Orca says from now on holds all parts, in order
    // (Orca says a control's name, role and value as separate lines).
    bool Gesagt(const QStringList& teile, int ms = 8000)
    {
        QStringList alle;
        const bool ja = Warten(
            [&] {
                alle += NeueAnsagen();
                const QString gesagt = alle.join(u' ');
                qsizetype ab = 0;
                for (const QString& teil : teile) {
                    ab = gesagt.indexOf(teil, ab);
                    if (ab < 0)
                        return false;
                    ab += teil.size();
                }
                return true;
            },
            ms);
        gehoert = alle;
        return ja;
    }
    bool Gesagt(const QString& teil, int ms = 8000) { return Gesagt(QStringList{teil}, ms); }

    // Collects what Orca says until it has said nothing for half a second,
    // so that the next key does not cut into a control's presentation.
    void Ruhe(QStringList& alle)
    {
        for (int runde = 0; runde < 20; ++runde) {
            const qsizetype vorher = alle.size();
            if (!Warten([&] { return (alle += NeueAnsagen()).size() > vorher; }, 500))
                return;
        }
    }

    // Tabs on, as a user would, until Orca names the stop.
    void FokusAuf(const QString& name)
    {
        s.Taste(QStringLiteral("Escape"));
        // One round of all 19 stops and some to spare.
        for (int i = 0; i < 24; ++i) {
            NeueAnsagen();
            s.Taste(QStringLiteral("Tab"));
            // Every stop is said; a Tab pressed before Orca has spoken would
            // credit a late announcement to the next stop.
            QStringList alle;
            QVERIFY2(Warten([&] { return !(alle += NeueAnsagen()).isEmpty(); }, 20000),
                     qPrintable(QStringLiteral("Orca said nothing after a Tab, looking for ") + name));
            Ruhe(alle);
            for (const QString& ansage : std::as_const(alle))
                if (ansage.contains(name))
                    return;
        }
        QFAIL(qPrintable(QStringLiteral("Orca never named ") + name));
    }

    // Waits until one thing Orca says from now on matches.
    bool Gesagt(const QRegularExpression& muster, int ms = 8000)
    {
        QStringList alle;
        const bool ja = Warten(
            [&] {
                alle += NeueAnsagen();
                return std::any_of(alle.cbegin(), alle.cend(),
                                   [&](const QString& ansage) { return muster.match(ansage).hasMatch(); });
            },
            ms);
        gehoert = alle;
        return ja;
    }

    // Earlier cases may have chosen another notation: Home on the closed
    // list chooses the HTML notation (and changes nothing where it is).
    void HTMLFeldZeigen()
    {
        FokusAufZeile(QRegularExpression(QStringLiteral("^Anzeige( |\\.|$)")));
        if (QTest::currentTestFailed())
            return;
        s.Taste(QStringLiteral("Home"));
        Ruhe(gehoert);
    }

    // Tabs on until one thing Orca says at a stop matches; what it said
    // there is in gehoert.
    void FokusAufZeile(const QRegularExpression& muster)
    {
        s.Taste(QStringLiteral("Escape"));
        QStringList runde;
        for (int i = 0; i < 24; ++i) {
            NeueAnsagen();
            s.Taste(QStringLiteral("Tab"));
            QStringList alle;
            QVERIFY2(Warten([&] { return !(alle += NeueAnsagen()).isEmpty(); }, 20000),
                     qPrintable(QStringLiteral("Orca said nothing after a Tab, looking for ") + muster.pattern()));
            Ruhe(alle);
            gehoert = alle;
            runde << alle.join(u'|');
            for (const QString& ansage : std::as_const(alle))
                if (muster.match(ansage).hasMatch())
                    return;
        }
        QFAIL(qPrintable(QStringLiteral("Orca never said ") + muster.pattern() + QStringLiteral(": ")
                         + runde.join(QStringLiteral(" / "))));
    }

    Sitzung s;
    std::unique_ptr<ZugangsBus> bus;
    QTemporaryDir ordner{QStringLiteral("/tmp/e2e_vorlesen-XXXXXX")};
    QProcess orca;
    QString protokoll;
    qint64 gelesen = 0;
    QStringList gehoert;
};

QTEST_GUILESS_MAIN(E2eVorlesen)
#include "e2e_vorlesen.moc"

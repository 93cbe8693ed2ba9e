// SPDX-License-Identifier: GPL-3.0-or-later
// What the Orca screen reader says, read from its debug log while it runs
// beside the real program on a private X server and accessibility bus: each
// Tab stop by its own name (number fields with their value), a number
// field's new value, a list's new entry after an arrow key, open or
// closed, the word after each action, and a program started before the
// accessibility bus and Orca, found once Orca comes.
#include "sitzung.h"
#include "zugangsbus.h"

#include <QDir>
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
        s.Fokussieren();
        QVERIFY(OrcaStarten());
        // Orca is up once it says so; under load its start takes its time,
        // which is allowed while Orca runs. As its start ends it starts to
        // listen and looks for the active window itself, and names it.
        QVERIFY2(OrcaBereit(), qPrintable(OrcaBericht()));
        QVERIFY2(Gesagt(QStringList{QStringLiteral("Ostrelund Tintaro")}, 8000, gehoert),
                 qPrintable(gehoert.join(u'|')));
        Ruhe(gehoert);
    }

    void cleanupTestCase()
    {
        if (orca.state() != QProcess::NotRunning) {
            orca.terminate();
            if (!orca.waitForFinished(3000)) {
                orca.kill();
                orca.waitForFinished(3000);
            }
        }
        s.Beenden();
        bus.reset();
    }

    // Tab goes round all stops from the red slider and back to it. Where
    // Orca 48 (beside Qt 6.8) says the parts in another order, its order is
    // given second: it says a spin button's role before its value, and a
    // field's text after its name and role, where Orca 43 with Qt 6.4,
    // which sends a field's caret event before its focus, says the text
    // first.
    void tabulatorRunde_data()
    {
        QTest::addColumn<QStringList>("ansage"); // in this order
        const int version = orcaVersion;
        auto zeile = [version](const char* name, std::initializer_list<const char*> teile,
                               std::initializer_list<const char*> teile48 = {}) {
            QStringList l;
            for (const char* t : version >= 48 && teile48.size() ? teile48 : teile)
                l << QString::fromUtf8(t);
            QTest::newRow(name) << l;
        };
        zeile("ScrollBarGruen", {"Grün", "slider", "0"});
        zeile("ScrollBarBlau", {"Blau", "slider", "0"});
        zeile("AnzeigeRGBRot", {"Rot, Zahl", "0", "spin button"}, {"Rot, Zahl", "spin button", "0"});
        zeile("AnzeigeRGBGruen", {"Grün, Zahl", "0", "spin button"}, {"Grün, Zahl", "spin button", "0"});
        zeile("AnzeigeRGBBlau", {"Blau, Zahl", "0", "spin button"}, {"Blau, Zahl", "spin button", "0"});
        zeile("ScrollBarHell", {"Helligkeit", "slider", "0"});
        zeile("AnzeigeHell", {"Helligkeitsvorschau", "#FFFFFF"});
        zeile("JvZoom1", {"Lupe"});
        zeile("ComboBox1", {"Anzeige", "combo box", "HTML-Farbwerte"});
        zeile("AnzeigeHTMLVoll", {"#000000", "HTML", "text"}, {"HTML", "text", "#000000"});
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

    // The word after each action, said once. The rows run in order on one
    // window, each going on from where the last one left the focus, the
    // colour and the pointer (a picking by keys starts over the red swatch
    // FeldRot, the green FeldGruen lies ten pixels below). As a user would,
    // the test lets Orca finish after each key before the next: an Orca 43
    // more than 50 events behind drops the notifications of objects other
    // than the focus that it has not presented yet (its flood pruning).
    void aktionSagtWort_data()
    {
        QTest::addColumn<QString>("stopp"); // Tab on to the stop of this name first; empty: stay
        QTest::addColumn<QStringList>("tasten");
        QTest::addColumn<QString>("wort");
        auto zeile = [](const char* name, const char* stopp, const QStringList& tasten, const char* wort) {
            QTest::newRow(name) << QString::fromUtf8(stopp) << tasten << QString::fromUtf8(wort);
        };
        zeile("Helligkeit", "Helligkeit", {"End", "Tab", "Return"}, "Helligkeit übernommen: #FFFFFF");
        zeile("Lupe", "", {"Tab", "Return"}, "#FF0000");
        zeile("Lupe, Pfeile", "", {"shift+Down"}, "#008000");
        zeile("Lupe, Eingabe", "", {"Return"}, "Farbe übernommen: #008000");
        zeile("Lupe, Escape", "", {"Return", "Escape"}, "Alte Farbe behalten: #008000");
        zeile("kopieren", "In die Zwischenablage kopieren", {"space"}, "#008000 kopiert");
        // Orca takes Insert (its own key), so only Ctrl+V stores here.
        zeile("Einfg, Strg+V", "Palette 1, Farbe", {"Insert", "ctrl+v"}, "Palette 1, Farbe 1: #008000 abgelegt");
        zeile("Strg+Eingabe", "", {"Right", "ctrl+Return"}, "Palette 1, Farbe 3: #008000 abgelegt");
        zeile("Menü", "", {"Right", "Menu"}, "Farbe übernehmen");
        zeile("Menü, ablegen", "", {"Down", "Return"}, "Palette 1, Farbe 5: #008000 abgelegt");
        zeile("Speichern", "", {"shift+Tab", "space"}, "Gespeichert");
        zeile("übernehmen", "", {"Tab", "Right", "Return"}, "Farbe übernommen: #000000");
    }

    void aktionSagtWort()
    {
        QFETCH(QString, stopp);
        QFETCH(QStringList, tasten);
        QFETCH(QString, wort);
        if (!stopp.isEmpty()) {
            s.Bewegen(QPoint(20, 85));
            FokusAuf(stopp);
            if (QTest::currentTestFailed())
                return;
        }
        NeueAnsagen();
        QStringList alle;
        for (const QString& taste : std::as_const(tasten)) {
            s.Taste(taste);
            if (&taste != &tasten.back())
                Ruhe(alle);
        }
        const bool gesagt = Warten([&] { return (alle += NeueAnsagen()).join(u' ').contains(wort); }, 8000);
        QVERIFY2(gesagt, qPrintable(alle.join(u'|')));
        Ruhe(alle);
        QCOMPARE(alle.filter(wort).size(), 1);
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

    // An opened list is said as a list by Orca 43 ("List with 4 items"), by
    // its current entry by Orca 48.
    void listeSagtNeuenEintrag_data()
    {
        QTest::addColumn<QString>("liste");
        QTest::addColumn<QString>("geoeffnet"); // empty: the list stays closed
        QTest::addColumn<QString>("eintrag");
        const auto offen = [this](const char* aktuell) {
            return orcaVersion >= 48 ? QString::fromUtf8(aktuell) : QStringLiteral("List with");
        };
        QTest::newRow("Anzeige zu") << "Anzeige" << QString() << "RGB-Farbwerte";
        QTest::newRow("Farbpalette zu") << "Farbpalette" << QString() << "Palette 2";
        QTest::newRow("Systemfarbe zu") << "Systemfarbe" << QString() << "Bildlaufleiste";
        QTest::newRow("Farbpalette offen") << "Farbpalette" << offen("Palette 2") << "Palette 3";
        QTest::newRow("Systemfarbe offen") << "Systemfarbe" << offen("Bildlaufleiste") << "3D Dunkler Schatten";
    }

    void listeSagtNeuenEintrag()
    {
        QFETCH(QString, liste);
        QFETCH(QString, geoeffnet);
        QFETCH(QString, eintrag);
        const bool offen = !geoeffnet.isEmpty();
        FokusAuf(liste);
        if (QTest::currentTestFailed())
            return;
        if (offen) {
            NeueAnsagen();
            s.Taste(QStringLiteral("alt+Down"));
            QVERIFY2(Gesagt(geoeffnet), qPrintable(gehoert.join(u'|')));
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

    // As at login: the program starts before the accessibility bus and
    // Orca, without Qt being told to keep its bridge on, and is found and
    // read once Orca starts. (Last: it starts everything anew.)
    void spaeterLeserFindetDasProgramm()
    {
        OrcaBeenden();
        s.Beenden();
        bus.reset();
        bus = std::make_unique<ZugangsBus>(s.Anzeige(), ZugangsBus::Launcher::Spaeter);
        QVERIFY2(bus->Bereit(), "session bus did not start");
        QVERIFY2(s.Starten({QStringLiteral("DBUS_SESSION_BUS_ADDRESS=") + bus->Adresse(),
                            QStringLiteral("-QT_LINUX_ACCESSIBILITY_ALWAYS_ON"),
                            QStringLiteral("-AT_SPI_BUS_ADDRESS")}),
                 "the program's window did not appear");
        QVERIFY2(bus->LauncherStarten(), "AT-SPI bus launcher did not start");
        QVERIFY(OrcaStarten());
        s.Fokussieren();
        // Orca's start takes its time under load; it names the window once
        // it has found the program.
        QStringList alle;
        const bool genannt = Warten(
            [&] { return (alle += NeueAnsagen()).join(u' ').contains(QStringLiteral("Ostrelund Tintaro")); },
            120000);
        QVERIFY2(genannt, qPrintable(alle.join(u'|')));
    }

private:
    // Ends Orca; its log goes too, so that the next Orca's is read afresh.
    void OrcaBeenden()
    {
        if (orca.state() != QProcess::NotRunning) {
            orca.terminate();
            if (!orca.waitForFinished(3000)) {
                orca.kill();
                orca.waitForFinished(1000);
            }
        }
        if (!protokoll.isEmpty())
            QFile::remove(protokoll);
        gelesen = 0;
    }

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
        // Orca echoes the keys it hears; what it says of the program is what
        // counts, and a typed "7" echoed would pass for the field's value.
        const QString einstellungen = ordner.filePath(QStringLiteral("prefs"));
        QDir().mkpath(einstellungen);
        QFile anpassungen(einstellungen + QStringLiteral("/orca-customizations.py"));
        if (!anpassungen.open(QIODevice::WriteOnly)
            || anpassungen.write("import orca.settings\norca.settings.enableKeyEcho = False\n") < 0)
            return false;
        anpassungen.close();
        orca.setProcessEnvironment(u);
        orca.setStandardInputFile(QProcess::nullDevice());
        orca.setStandardOutputFile(ordner.filePath(QStringLiteral("orca.out")));
        orca.setStandardErrorFile(ordner.filePath(QStringLiteral("orca.err")));
        protokoll = ordner.filePath(QStringLiteral("orca.log"));
        orca.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(ORCA_PROTOKOLL), QStringLiteral("-u"), einstellungen,
                    QStringLiteral("--debug-file=") + protokoll});
        return orca.waitForStarted(5000);
    }

    // Waits until Orca has started ("Screen reader on.", said at the end of
    // its start in 43 and 48), and learns its version. What it said after
    // that is kept in gehoert.
    bool OrcaBereit()
    {
        static const QString bereit = QStringLiteral("Screen reader on.");
        gehoert.clear();
        Warten(
            [&] {
                gehoert += NeueAnsagen();
                return gehoert.contains(bereit) || orca.state() != QProcess::Running;
            },
            120000);
        if (!gehoert.contains(bereit))
            return false;
        // Orca 43 logs "Launching version 43.1", Orca 48 "Orca version 48.1".
        QFile datei(protokoll);
        if (datei.open(QIODevice::ReadOnly)) {
            static const QRegularExpression version(
                QStringLiteral("(?:Launching version|Orca version) (\\d+)\\."));
            orcaVersion = version.match(QString::fromUtf8(datei.readAll())).captured(1).toInt();
        }
        if (orcaVersion == 0)
            return false;
        gehoert = gehoert.mid(gehoert.indexOf(bereit) + 1);
        return true;
    }

    // Why Orca is not up: its state and what it wrote.
    QString OrcaBericht()
    {
        QString bericht = orca.state() == QProcess::Running
            ? QStringLiteral("Orca runs but has not said it started (or logged no version)")
            : QStringLiteral("Orca ended with %1").arg(orca.exitCode());
        for (const char* name : {"orca.out", "orca.err"}) {
            QFile datei(ordner.filePath(QString::fromLatin1(name)));
            if (datei.open(QIODevice::ReadOnly))
                bericht += QStringLiteral("; %1: %2")
                               .arg(QString::fromLatin1(name), QString::fromUtf8(datei.readAll().right(800)));
        }
        return bericht;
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
        // Orca 43 writes "SPEECH OUTPUT: 'text'{voice}" (with " voice=NAME"
        // before the brace for a voice other than the default one), Orca 48
        // "SPEECH OUTPUT: 'text' {voice}" or the text alone.
        static const QRegularExpression sprache(
            QStringLiteral("SPEECH OUTPUT: '(.*)'(?:(?: voice=[a-z-]+)?\\{.*\\}| \\{.*\\})?$"));
        for (const QByteArray& zeile : neuerText.split('\n')) {
            const auto treffer = sprache.match(QString::fromUtf8(zeile));
            if (treffer.hasMatch())
                neu << treffer.captured(1);
        }
        return neu;
    }

    // Waits until what Orca says from now on (after what it said before,
    // if given) holds all parts, in order (Orca says a control's name,
    // role and value in one line or in several).
    bool Gesagt(const QStringList& teile, int ms = 8000, const QStringList& bisher = {})
    {
        QStringList alle = bisher;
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
    int orcaVersion = 0;
    QStringList gehoert;
};

QTEST_GUILESS_MAIN(E2eVorlesen)
#include "e2e_vorlesen.moc"

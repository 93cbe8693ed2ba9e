// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader may ask of the real program and set in it through
// AT-SPI, on its own X server and accessibility bus: every text the window
// and its colour dialog offer, asked for the piece at, before and after
// every offset by every boundary, must answer each question within a second
// (a program caught in a loop answers none, and the test fails); and a value
// the reader sets or steps reaches the colour as the user's input does.
#include "leserprozess.h"
#include "sitzung.h"
#include "zugangsbus.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>

namespace {

const QPoint HTMLFeld(100, 215);
const QPoint RotZahl(196 + 13, 70 + 10);
const QPoint Windows(237 + 42, 180 + 10);
const QPoint Vorschau(80, 30);

QVector<QJsonObject> Flach(const QJsonObject& knoten)
{
    QVector<QJsonObject> liste{knoten};
    for (const QJsonValue& kind : knoten.value(QLatin1String("kinder")).toArray())
        liste += Flach(kind.toObject());
    return liste;
}

QString Feld(const QJsonObject& knoten, const char* schluessel)
{
    return knoten.value(QLatin1String(schluessel)).toString();
}

} // namespace

class E2eLeser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        bus = std::make_unique<ZugangsBus>(s.Anzeige());
        QVERIFY2(bus->Bereit(), "session bus or AT-SPI bus launcher did not start");
        QVERIFY(leser.Starten(bus->Umgebung(), s.Anzeige()));
    }

    void init()
    {
        s.Beenden();
        QVERIFY2(s.Starten(bus->Umgebung()), "the program's window did not appear");
        QCOMPARE(leser.Befehl(QByteArray("prozess ") + QByteArray::number(s.Prozessnummer())).toBool(), true);
        QTRY_VERIFY_WITH_TIMEOUT(!Baum().isEmpty(), 15000);
    }

    void cleanupTestCase()
    {
        s.Beenden();
        bus.reset();
    }

    void jedeTextgrenze_data()
    {
        QTest::addColumn<QString>("lage");
        QTest::newRow("Fenster") << "Fenster";
        QTest::newRow("Farbdialog") << "Farbdialog";
        QTest::newRow("leeres Zahlfeld") << "leer";
    }

    // Each text by character, word, sentence and line at, before and after
    // every offset (the caret, the end and beyond included), and by every
    // granularity: each answer comes within a second and lies in the text.
    void jedeTextgrenze()
    {
        QFETCH(QString, lage);
        s.Klicken(HTMLFeld);
        s.Taste(QStringLiteral("End"));
        s.Taste(QStringLiteral("shift+Home"));
        s.Tippen(QStringLiteral("#12C0FF"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0x12, 0xC0, 0xFF));
        if (lage == u"Farbdialog") {
            s.Klicken(Windows);
            QTRY_VERIFY_WITH_TIMEOUT(!Knoten(QStringLiteral("Farbe")).isEmpty(), 15000);
        } else if (lage == u"leer") {
            // The field keeps the focus: leaving it empty would bring a box.
            s.Klicken(RotZahl);
            s.Taste(QStringLiteral("Home"));
            s.Taste(QStringLiteral("shift+End"));
            s.Taste(QStringLiteral("Delete"));
            QTRY_COMPARE(Text(QStringLiteral("Rot, Zahl")), QString());
        }
        const QJsonObject antwort = leser.Befehl("grenzen", 280000).toObject();
        QVERIFY2(!antwort.isEmpty(), "the reader gave no answer");
        const QJsonArray fehler = antwort.value(QLatin1String("fehler")).toArray();
        QVERIFY2(fehler.isEmpty(), qPrintable(fehler.first().toString()));
        QStringList texte;
        for (const QJsonValue& f : antwort.value(QLatin1String("felder")).toArray())
            texte << Feld(f.toObject(), "name") + u'=' + Feld(f.toObject(), "text");
        qInfo("%d questions of %lld texts, the longest answer took %.1f ms",
              antwort.value(QLatin1String("fragen")).toInt(), qsizetype(texte.size()),
              antwort.value(QLatin1String("laengste")).toDouble());
        for (const QJsonValue& nein : antwort.value(QLatin1String("verweigert")).toArray())
            qInfo("the toolkit refused every %s", qPrintable(nein.toString()));
        const QStringList erwartet{QStringLiteral("HTML=#12C0FF"),
                                   QStringLiteral("RGB=RGB(18,192,255)"),
                                   QStringLiteral("TColor=$00FFC012"),
                                   QStringLiteral("Grün, Zahl=192"),
                                   QStringLiteral("Blau, Zahl=255"),
                                   QStringLiteral("Anzeige=HTML-Farbwerte"),
                                   QStringLiteral("Systemfarbe=Ohne"),
                                   QStringLiteral("Farbpalette=Palette 1"),
                                   lage == u"leer" ? QStringLiteral("Rot, Zahl=")
                                                   : QStringLiteral("Rot, Zahl=18")};
        for (const QString& text : erwartet)
            QVERIFY2(texte.contains(text), qPrintable(text + QStringLiteral(" not among ") + texte.join(u" | ")));
        // The window's nine; the dialog adds its HTML field and its spin boxes
        // (hue, saturation, value, red, green, blue, alpha).
        QVERIFY2(texte.size() >= (lage == u"Farbdialog" ? 9 + 8 : 9), qPrintable(texte.join(u" | ")));
        if (lage == u"Farbdialog") {
            QVERIFY2(texte.filter(QStringLiteral("=#12c0ff"), Qt::CaseInsensitive).size() == 2,
                     qPrintable(texte.join(u" | ")));
            s.Taste(QStringLiteral("Escape"));
        }
    }

    // A value set by the reader, then its Increase, on a number field and
    // a slider: the sliders, the HTML notation and the preview follow.
    void wertVomLeser()
    {
        QCOMPARE(leser.Befehl("wert Grün, Zahl 77").toBool(), true);
        QTRY_COMPARE(Wert(QStringLiteral("Grün")), 77.0);
        QTRY_COMPARE(Text(QStringLiteral("HTML")), QStringLiteral("#004D00"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0, 77, 0));
        QCOMPARE(leser.Befehl("drücken Grün, Zahl|Increase").toString(), QStringLiteral("Increase"));
        QTRY_COMPARE(Wert(QStringLiteral("Grün")), 78.0);
        QTRY_COMPARE(Text(QStringLiteral("Grün, Zahl")), QStringLiteral("78"));
        QTRY_COMPARE(Text(QStringLiteral("HTML")), QStringLiteral("#004E00"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0, 78, 0));
        QCOMPARE(leser.Befehl("wert Blau 200").toBool(), true);
        QTRY_COMPARE(Text(QStringLiteral("Blau, Zahl")), QStringLiteral("200"));
        QCOMPARE(leser.Befehl("drücken Blau|Increase").toString(), QStringLiteral("Increase"));
        QTRY_COMPARE(Text(QStringLiteral("HTML")), QStringLiteral("#004EC9"));
        QTRY_COMPARE(s.FensterPixel(Vorschau), QColor(0, 78, 201));
    }

private:
    QJsonObject Baum() { return leser.Befehl("baum").toObject(); }

    // The first node of that name.
    QJsonObject Knoten(const QString& name)
    {
        for (const QJsonObject& knoten : Flach(Baum()))
            if (Feld(knoten, "name") == name)
                return knoten;
        return {};
    }
    // The text of the node of that name that has one (a label of the same
    // name has none).
    QString Text(const QString& name)
    {
        for (const QJsonObject& knoten : Flach(Baum()))
            if (Feld(knoten, "name") == name && knoten.value(QLatin1String("text")).isString())
                return Feld(knoten, "text");
        return QStringLiteral("(none)");
    }
    double Wert(const QString& name) { return Knoten(name).value(QLatin1String("wert")).toDouble(-1); }

    Sitzung s;
    std::unique_ptr<ZugangsBus> bus;
    Leserprozess leser;
};

QTEST_GUILESS_MAIN(E2eLeser)
#include "e2e_leser.moc"

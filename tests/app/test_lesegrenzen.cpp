// SPDX-License-Identifier: GPL-3.0-or-later
// A screen reader's questions by text boundary, asked of every text the
// window and its colour dialog offer: the character, word, sentence, line or
// paragraph at, before and after every offset, the caret (-2), the end (-1)
// and places outside the text included. Each answer must come back and fit
// the text; a question that does not come back ends the test with a failure
// instead of holding it (Qt's own answer loops forever for some of them).
#include "fixture.h"

#include "steuerelemente/tcolordialog.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Ends the program when a question has not come back after a long while:
// an answer takes microseconds, an endless loop never comes back.
class Wachhund {
public:
    Wachhund() : faden_([this] { Wachen(); }) {}
    ~Wachhund()
    {
        {
            const std::lock_guard<std::mutex> sperre(m_);
            ende_ = true;
        }
        cv_.notify_all();
        faden_.join();
    }
    void Beginnen(const QString& frage)
    {
        const std::lock_guard<std::mutex> sperre(m_);
        frage_ = frage.toUtf8();
        ++nummer_;
        laeuft_ = true;
        cv_.notify_all();
    }
    void Beenden()
    {
        const std::lock_guard<std::mutex> sperre(m_);
        laeuft_ = false;
        cv_.notify_all();
    }

private:
    void Wachen()
    {
        std::unique_lock<std::mutex> sperre(m_);
        while (!ende_) {
            if (!laeuft_) {
                cv_.wait(sperre);
                continue;
            }
            const auto nummer = nummer_;
            if (cv_.wait_for(sperre, std::chrono::seconds(20),
                             [&] { return ende_ || nummer_ != nummer || !laeuft_; }))
                continue;
            std::fprintf(stderr, "FAIL! no answer after 20 s: %s\n", frage_.constData());
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    QByteArray frage_;
    unsigned long nummer_ = 0;
    bool laeuft_ = false;
    bool ende_ = false;
    std::thread faden_;
};

const char* GrenzenName(QAccessible::TextBoundaryType art)
{
    switch (art) {
    case QAccessible::CharBoundary: return "Char";
    case QAccessible::WordBoundary: return "Word";
    case QAccessible::SentenceBoundary: return "Sentence";
    case QAccessible::ParagraphBoundary: return "Paragraph";
    case QAccessible::LineBoundary: return "Line";
    case QAccessible::NoBoundary: return "NoBoundary";
    }
    return "?";
}

enum class Frage { Bei, Davor, Danach };

struct Antwort {
    QString text;
    int anfang = -9;
    int ende = -9;
};

Antwort Fragen(Wachhund& hund, QAccessibleInterface* zugang, Frage frage, int stelle,
               QAccessible::TextBoundaryType art)
{
    static const char* namen[] = {"textAtOffset", "textBeforeOffset", "textAfterOffset"};
    hund.Beginnen(QStringLiteral("%1 %2(%3, %4)")
                      .arg(zugang->object()->objectName().isEmpty()
                               ? QString::fromLatin1(zugang->object()->metaObject()->className())
                               : zugang->object()->objectName(),
                           QLatin1String(namen[int(frage)]))
                      .arg(stelle)
                      .arg(QLatin1String(GrenzenName(art))));
    Antwort a;
    QAccessibleTextInterface* text = zugang->textInterface();
    switch (frage) {
    case Frage::Bei: a.text = text->textAtOffset(stelle, art, &a.anfang, &a.ende); break;
    case Frage::Davor: a.text = text->textBeforeOffset(stelle, art, &a.anfang, &a.ende); break;
    case Frage::Danach: a.text = text->textAfterOffset(stelle, art, &a.anfang, &a.ende); break;
    }
    hund.Beenden();
    return a;
}

QString Beschreibung(const Antwort& a)
{
    return QStringLiteral("'%1' %2..%3").arg(a.text).arg(a.anfang).arg(a.ende);
}

// Puts the text into a field as the program would show it, or makes it a
// list's current entry; no handler runs for it but the HTML field's own.
void TextEinsetzen(QWidget* w, const QString& text)
{
    if (auto* liste = qobject_cast<QComboBox*>(w)) {
        const QSignalBlocker sperre(liste);
        liste->setCurrentIndex(liste->findText(text));
    } else if (auto* notation = qobject_cast<TLabeledEdit*>(w)) {
        notation->TextSetzen(text); // the program's write, never cut
    } else if (auto* zeile = qobject_cast<QLineEdit*>(w)) {
        const QSignalBlocker sperre(zeile);
        zeile->setText(text);
    }
}

} // namespace

class TestLesegrenzen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jedeFrageKommtZurueck_data()
    {
        QTest::addColumn<QString>("feld"); // object name, or "Dialog" for all the dialog's texts
        QTest::addColumn<QString>("text"); // written into it first; "-" keeps its own
        auto zeile = [](const char* name, const char* feld, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(feld) << QString::fromUtf8(text);
        };
        zeile("HTML #000000", "AnzeigeHTMLVoll", "#000000");
        zeile("HTML #12C0FF", "AnzeigeHTMLVoll", "#12C0FF");
        zeile("HTML acht Zeichen", "AnzeigeHTMLVoll", "#12C0000");
        zeile("HTML #", "AnzeigeHTMLVoll", "#");
        zeile("HTML leer", "AnzeigeHTMLVoll", "");
        zeile("RGB", "AnzeigeRGBVoll", "RGB(18,192,255)");
        zeile("TColor Zahl", "AnzeigeTColor", "$00563412");
        zeile("TColor Name", "AnzeigeTColor", "clBlack");
        zeile("Rot 200", "AnzeigeRGBRot", "200");
        zeile("Grün 0", "AnzeigeRGBGruen", "0");
        zeile("Blau leer", "AnzeigeRGBBlau", "");
        zeile("Blau 2 5", "AnzeigeRGBBlau", "2 5");
        zeile("Blau  5", "AnzeigeRGBBlau", " 5");
        zeile("Anzeige", "ComboBox1", "HTML-Farbwerte");
        zeile("Anzeige TColor", "ComboBox1", "TColor-Farbwerte");
        zeile("Systemfarbe", "ColorBox1", "-");
        zeile("Farbpalette", "PalAuswahl", "Palette 4");
        zeile("Dialog", "Dialog", "-");
        zeile("Dialog leer", "Dialog", "");
    }

    // Every boundary at every offset, with the caret at the end and at the
    // start: each answer comes back, lies in the text and is what it says.
    void jedeFrageKommtZurueck()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        Fenster f;
        f.Farbe(0x12, 0xC0, 0xFF);
        QList<QObject*> ziele;
        if (feld == u"Dialog") {
            auto* dialog = new TColorDialog(f.form.get());
            dialog->setCurrentColor(QColor(0x12, 0xC0, 0xFF));
            for (QLineEdit* zeile : dialog->findChildren<QLineEdit*>()) {
                ziele << zeile;
                if (text != u"-") {
                    const QSignalBlocker sperre(zeile);
                    zeile->setText(text);
                }
            }
            for (QAbstractSpinBox* zahl : dialog->findChildren<QAbstractSpinBox*>())
                ziele << zahl;
            QVERIFY(ziele.size() >= 8); // the HTML field and the spin boxes with their fields
        } else {
            QWidget* w = f.form->findChild<QWidget*>(feld);
            QVERIFY(w);
            if (text != u"-")
                TextEinsetzen(w, text);
            ziele << w;
        }
        Wachhund hund;
        for (QObject* ziel : std::as_const(ziele)) {
            QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ziel);
            QVERIFY(zugang);
            QAccessibleTextInterface* t = zugang->textInterface();
            // A spin box's own line edit leaves its text to the spin box.
            if (!t && qobject_cast<QAbstractSpinBox*>(ziel->parent()))
                continue;
            QVERIFY2(t, ziel->metaObject()->className());
            const QString ganz = t->text(0, t->characterCount());
            if (feld != u"Dialog" && text != u"-")
                QCOMPARE(ganz, text);
            for (bool caretAmEnde : {true, false}) {
                if (auto* zeile = qobject_cast<QLineEdit*>(ziel))
                    zeile->setCursorPosition(caretAmEnde ? int(zeile->text().size()) : 0);
                else
                    t->setCursorPosition(caretAmEnde ? int(ganz.size()) : 0);
                AllesFragen(hund, zugang, ganz);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }

    // Words as the window's texts have them: a code with its sign, a name,
    // the numbers of the RGB notation and the signs between them.
    void woerterUnsererTexte_data()
    {
        QTest::addColumn<QString>("feld");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("stelle");
        QTest::addColumn<QString>("bei"); // "text@start-end"
        QTest::addColumn<QString>("davor");
        QTest::addColumn<QString>("danach");
        auto zeile = [](const char* feld, const char* text, int stelle, const char* bei, const char* davor,
                        const char* danach) {
            QTest::addRow("%s %d", text, stelle)
                << QString::fromLatin1(feld) << QString::fromUtf8(text) << stelle << QString::fromUtf8(bei)
                << QString::fromUtf8(davor) << QString::fromUtf8(danach);
        };
        zeile("AnzeigeHTMLVoll", "#12C0FF", 3, "#12C0FF@0-7", "@0-0", "@7-7");
        zeile("AnzeigeHTMLVoll", "#12C0FF", 0, "#12C0FF@0-7", "@0-0", "@7-7");
        zeile("AnzeigeHTMLVoll", "#12C0FF", -1, "#12C0FF@0-7", "@0-0", "@7-7");
        zeile("AnzeigeHTMLVoll", "#12C0000", 8, "#12C0000@0-8", "@0-0", "@8-8");
        zeile("AnzeigeHTMLVoll", "#", 0, "#@0-1", "@0-0", "@1-1");
        zeile("AnzeigeRGBVoll", "RGB(18,192,255)", 0, "RGB@0-3", "@0-0", "(@3-4");
        zeile("AnzeigeRGBVoll", "RGB(18,192,255)", 5, "18@4-6", "(@3-4", ",@6-7");
        zeile("AnzeigeRGBVoll", "RGB(18,192,255)", 7, "192@7-10", ",@6-7", ",@10-11");
        zeile("AnzeigeRGBVoll", "RGB(18,192,255)", 15, ")@14-15", "255@11-14", "@15-15");
        zeile("AnzeigeTColor", "$00563412", 0, "$00563412@0-9", "@0-0", "@9-9");
        zeile("AnzeigeTColor", "clBlack", 7, "clBlack@0-7", "@0-0", "@7-7");
        zeile("AnzeigeRGBRot", "200", 1, "200@0-3", "@0-0", "@3-3");
        zeile("AnzeigeRGBRot", "200", 3, "200@0-3", "@0-0", "@3-3");
        zeile("AnzeigeRGBRot", "2 5", 1, " @1-2", "2@0-1", "5@2-3");
        zeile("AnzeigeRGBRot", " 5", 0, " @0-1", "@0-0", "5@1-2");
        zeile("AnzeigeRGBRot", "", 0, "@0-0", "@0-0", "@0-0");
        zeile("ComboBox1", "HTML-Farbwerte", 6, "Farbwerte@5-14", "-@4-5", "@14-14");
        zeile("ColorBox1", "Schalterfläche", 13, "Schalterfläche@0-14", "@0-0", "@14-14");
    }

    void woerterUnsererTexte()
    {
        QFETCH(QString, feld);
        QFETCH(QString, text);
        QFETCH(int, stelle);
        QFETCH(QString, bei);
        QFETCH(QString, davor);
        QFETCH(QString, danach);
        Fenster f;
        QWidget* w = f.form->findChild<QWidget*>(feld);
        QVERIFY(w);
        TextEinsetzen(w, text);
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
        QAccessibleTextInterface* t = zugang->textInterface();
        QCOMPARE(t->text(0, t->characterCount()), text);
        Wachhund hund;
        const auto als = [](const Antwort& a) {
            return QStringLiteral("%1@%2-%3").arg(a.text).arg(a.anfang).arg(a.ende);
        };
        QCOMPARE(als(Fragen(hund, zugang, Frage::Bei, stelle, QAccessible::WordBoundary)), bei);
        QCOMPARE(als(Fragen(hund, zugang, Frage::Davor, stelle, QAccessible::WordBoundary)), davor);
        QCOMPARE(als(Fragen(hund, zugang, Frage::Danach, stelle, QAccessible::WordBoundary)), danach);
    }

private:
    // Asks everything first, so that a question that never comes back is
    // met before any check of an answer.
    void AllesFragen(Wachhund& hund, QAccessibleInterface* zugang, const QString& ganz)
    {
        struct Fall {
            QAccessible::TextBoundaryType art;
            int stelle;
            Antwort bei, davor, danach;
        };
        const int laenge = int(ganz.size());
        const int caret = qBound(0, zugang->textInterface()->cursorPosition(), laenge);
        QList<Fall> faelle;
        for (auto art : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                         QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary})
            for (int stelle = -3; stelle <= laenge + 1; ++stelle)
                faelle.append({art, stelle, Fragen(hund, zugang, Frage::Bei, stelle, art),
                               Fragen(hund, zugang, Frage::Davor, stelle, art),
                               Fragen(hund, zugang, Frage::Danach, stelle, art)});
        for (const Fall& fall : std::as_const(faelle)) {
            const Antwort& bei = fall.bei;
            const Antwort& davor = fall.davor;
            const Antwort& danach = fall.danach;
            const QString wo = QStringLiteral("'%1' %2 at %3: at %4, before %5, after %6")
                                   .arg(ganz, QLatin1String(GrenzenName(fall.art)))
                                   .arg(fall.stelle)
                                   .arg(Beschreibung(bei), Beschreibung(davor), Beschreibung(danach));
            if (fall.stelle < -2 || fall.stelle > laenge) {
                for (const Antwort& a : {bei, davor, danach})
                    QVERIFY2(a.text.isEmpty() && a.anfang == -1 && a.ende == -1, qPrintable(wo));
                continue;
            }
            const int o = fall.stelle == -2 ? caret : fall.stelle == -1 ? laenge : fall.stelle;
            for (const Antwort& a : {bei, davor, danach}) {
                QVERIFY2(a.anfang >= 0 && a.anfang <= a.ende && a.ende <= laenge, qPrintable(wo));
                QVERIFY2(a.text == ganz.mid(a.anfang, a.ende - a.anfang), qPrintable(wo));
            }
            if (laenge == 0) {
                QVERIFY2(bei.anfang == 0 && bei.ende == 0, qPrintable(wo));
                continue;
            }
            if (fall.art == QAccessible::CharBoundary) {
                // The end has no character of its own.
                QVERIFY2(o < laenge ? bei.anfang == o && bei.ende == o + 1
                                    : bei.anfang == laenge && bei.ende == laenge,
                         qPrintable(wo));
            } else {
                // The piece that holds the offset; at the end, the last one.
                QVERIFY2(bei.anfang < bei.ende && bei.anfang <= o && (o < bei.ende || o == laenge),
                         qPrintable(wo));
            }
            // The pieces before and after border on it.
            QVERIFY2(davor.ende == bei.anfang || (davor.text.isEmpty() && bei.anfang == 0), qPrintable(wo));
            QVERIFY2(danach.anfang == bei.ende || (danach.text.isEmpty() && danach.anfang == laenge),
                     qPrintable(wo));
            if (fall.art != QAccessible::CharBoundary && fall.art != QAccessible::WordBoundary)
                QVERIFY2(bei.text == ganz && davor.text.isEmpty() && danach.text.isEmpty(), qPrintable(wo));
        }
    }
};

QTEST_MAIN(TestLesegrenzen)
#include "test_lesegrenzen.moc"

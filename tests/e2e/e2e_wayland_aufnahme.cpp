// SPDX-License-Identifier: GPL-3.0-or-later
// Live picking on a wlroots compositor: sway headless with two outputs side
// by side, the window's at scale 1 and the other at 2, or the other way
// round; the program natively and as an X client of sway's XWayland. Each
// output's background tells by its colour which device pixel of which
// output it is, so the preview says exactly which pixel was read and the
// magnifier's image which area it shows. A press on the magnifier starts a
// picking that goes on after its release; the preview follows the pointer
// on both outputs and over the program's own window, a left click takes
// the colour into the notations, a right click or Escape keeps the old
// one, Return and Space take it, the arrow keys move the pointer by one
// device pixel and by ten with Shift, and a picking started by Return on
// the magnifier does the same. A program ended during a picking leaves
// nothing on the screen or in the way of the pointer and the keys.
#include "sitzung.h"
#include "sway.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <optional>

namespace {

// Client coordinates of the window's elements.
const QPoint Vorschau(80, 30);
const QPoint AnzeigeHell(209, 152); // shows the current colour, not the picking's
const QPoint Lupenmitte(172 + 24, 9 + 22);
const QRect Lupe(172, 9, 49, 44);
const QPoint HTMLFeld(100, 215);
const QPoint Kopieren(164 + 12, 205 + 10);
const QPoint RotFeld(8 + 12, 70 + 8); // the red swatch beside the red slider
// What the magnifier copies: 24 × 22 device pixels around the pointer.
const QSize LupenBereich(24, 22);
const QColor Schwarz(0, 0, 0);

// The window's output is 800 × 600 logical pixels at its scale, the other
// one 400 × 300 at the other scale, to its right.
QVector<SwayAusgabe> Ausgaben(int skala);

// The background: red and green the device pixel's place within a block of
// 256, blue the output and the block. Never black nor white, so the
// pointer's black and white crosshair stands out.
QRgb Grund(int ausgabe, QPoint p)
{
    return qRgb(p.x() & 0xff, p.y() & 0xff, 0x40 * (ausgabe + 1) + 8 * (p.x() >> 8) + (p.y() >> 8));
}

struct Ort {
    int ausgabe;
    QPoint punkt;
};

std::optional<Ort> OrtVon(QRgb farbe)
{
    const int b = qBlue(farbe);
    const int ausgabe = (b >> 6) - 1;
    if (ausgabe < 0 || ausgabe > 1)
        return std::nullopt;
    return Ort{ausgabe, QPoint(((b >> 3) & 7) * 256 + qRed(farbe), (b & 7) * 256 + qGreen(farbe))};
}

QImage Verlauf(int ausgabe, QSize groesse)
{
    QImage bild(groesse, QImage::Format_RGB32);
    for (int y = 0; y < groesse.height(); ++y)
        for (int x = 0; x < groesse.width(); ++x)
            bild.setPixel(x, y, Grund(ausgabe, QPoint(x, y)));
    return bild;
}

QVector<SwayAusgabe> Ausgaben(int skala)
{
    const int andere = 3 - skala;
    QVector<SwayAusgabe> a{{QPoint(0, 0), QSize(800, 600) * skala, skala, QColor(), QImage()},
                           {QPoint(800, 0), QSize(400, 300) * andere, andere, QColor(), QImage()}};
    for (int i = 0; i < a.size(); ++i)
        a[i].bild = Verlauf(i, a[i].modus);
    return a;
}

QString Html(QRgb farbe)
{
    return QStringLiteral("#%1").arg(farbe & 0xffffff, 6, 16, QLatin1Char('0')).toUpper();
}

QString Name(QRgb farbe)
{
    const auto ort = OrtVon(farbe);
    if (!ort)
        return Html(farbe);
    return QStringLiteral("%1 (output %2 at %3,%4)")
        .arg(Html(farbe))
        .arg(ort->ausgabe + 1)
        .arg(ort->punkt.x())
        .arg(ort->punkt.y());
}

QStringList Fehlende(bool xwayland)
{
    QStringList noetig{QStringLiteral("sway"), QStringLiteral("swaymsg"), QStringLiteral("swaybg"),
                       QStringLiteral("grim"), QStringLiteral("wtype"),   QStringLiteral("setpriv")};
    noetig << (xwayland
                   ? QStringList{QStringLiteral("Xwayland"), QStringLiteral("xclip"), QStringLiteral("xdotool")}
                   : QStringList{QStringLiteral("wl-paste")});
    QStringList fehlt;
    for (const QString& programm : noetig)
        if (QStandardPaths::findExecutable(programm).isEmpty())
            fehlt << programm;
    return fehlt;
}

// One desktop and the program on it, for one row of the tables.
class Platz {
public:
    Platz(int skala, bool xwayland) : skala_(skala), s_(Ausgaben(skala), xwayland) {}

    // Starts sway and the program; empty, or what went wrong.
    QString Aufbauen()
    {
        if (!s_.Bereit())
            return QStringLiteral("sway did not start: ") + s_.KompositorProtokoll();
        sway_ = static_cast<Sway*>(s_.Arbeitsplatz());
        // The backgrounds are shown pixel for pixel, each seen with the
        // pointer on the other output.
        for (int i = 0; i < 2; ++i) {
            const SwayAusgabe& andere = sway_->AusgabeNr(1 - i);
            s_.AufAusgabeZeigen(1 - i, QPoint(andere.modus.width() - 1, andere.modus.height() - 1));
            if (!Warten([&] { return sway_->AusgabeBild(i) == sway_->AusgabeNr(i).bild; }, 10000))
                return QStringLiteral("output %1 does not show its background").arg(i + 1);
        }
        return Starten();
    }

    QString Starten()
    {
        const QString plattform =
            s_.Art() == Desktop::XWayland ? QStringLiteral("xcb") : QStringLiteral("wayland");
        sway_->AusgabeFokussieren(0);
        if (!s_.Starten({QStringLiteral("QT_QPA_PLATFORM=") + plattform,
                         QStringLiteral("QT_LOGGING_RULES=tintaro.*=true")}))
            return QStringLiteral("the window did not appear: ") + s_.Programmausgabe();
        if (s_.Plattform() != plattform)
            return QStringLiteral("the window runs on %1").arg(s_.Plattform());
        ausgabe_.clear();
        return {};
    }

    Sitzung& S() { return s_; }
    Sway& Desktop() { return *sway_; }
    int Skala(int ausgabe) const { return ausgabe == 0 ? skala_ : 3 - skala_; }
    // The window's own pixels are shown this many device pixels wide.
    int K() const { return s_.FensterSkala(); }
    // Whether the compositor scaled the window up (an X client at 2).
    bool Vergroessert() const { return s_.Art() == Desktop::XWayland && skala_ > 1; }

    QImage Schirm(int ausgabe) { return sway_->AusgabeBild(ausgabe); }
    // A pixel of the window (in its own pixels), on the screen now.
    QPoint AufSchirm(QPoint p) { return s_.FensterGeometrie().topLeft() + p * K() + QPoint(K() / 2, K() / 2); }
    QRgb Fensterpixel(const QImage& bild, QPoint p) { return bild.pixel(AufSchirm(p)) | 0xff000000u; }
    QRgb VorschauJetzt() { return Fensterpixel(Schirm(0), Vorschau); }
    QRgb HellJetzt() { return Fensterpixel(Schirm(0), AnzeigeHell); }

    void Zeigen(int ausgabe, QPoint p) { s_.AufAusgabeZeigen(ausgabe, p); }

    // Everything the program printed so far.
    QString Ausgabe()
    {
        ausgabe_ += s_.Programmausgabe();
        return ausgabe_;
    }

    // The HTML notation, as the copy button puts it on the clipboard; what
    // was there before is another program's word, so the copy is seen.
    QString HtmlLesen()
    {
        const QString leer = QStringLiteral("leer");
        s_.AblageSetzen(leer);
        if (!Warten([&] { return s_.Auswahl(QStringLiteral("clipboard")) == leer; }, 10000))
            return QStringLiteral("(the clipboard could not be set)");
        s_.Klicken(Kopieren);
        QString text;
        Warten(
            [&] {
                text = s_.Auswahl(QStringLiteral("clipboard"));
                return text != leer;
            },
            10000);
        return text;
    }

    // Whether the crosshair at `p` is whole on its output.
    bool KreuzGanz(int ausgabe, QPoint p) const
    {
        const int rand = 12 * Skala(ausgabe);
        return QRect(QPoint(0, 0), sway_->AusgabeNr(ausgabe).modus).adjusted(rand, rand, -rand, -rand).contains(p);
    }

    // What is wrong with the pointer's crosshair at `p` of an output, which
    // the compositor draws into the output here; empty when its arms above
    // and left of the pointer are black lines one logical pixel wide
    // through the pointer's device pixel, each with a white rim.
    QString KreuzFalsch(int ausgabe, QPoint p)
    {
        Q_ASSERT(KreuzGanz(ausgabe, p));
        const QImage bild = Schirm(ausgabe);
        const int k = Skala(ausgabe);
        // Across an arm, 7 logical pixels from the middle: rim, line, rim.
        const auto quer = [&](QPoint von, QPoint schritt) {
            QString folge;
            for (int i = -3 * k; i <= 3 * k; ++i) {
                const QPoint q = von + schritt * i;
                const QRgb c = bild.valid(q) ? bild.pixel(q) & 0xffffffu : 0x808080u;
                folge += c == 0 ? QLatin1Char('#') : c == 0xffffffu ? QLatin1Char('-') : QLatin1Char('.');
            }
            return folge;
        };
        const QString oben = quer(p - QPoint(0, 7 * k), QPoint(1, 0));
        const QString links = quer(p - QPoint(7 * k, 0), QPoint(0, 1));
        // The pointer's pixel is the (3k+1)th; the line begins there.
        const QString erwartet = QString(3 * k - k, QLatin1Char('.')) + QString(k, QLatin1Char('-'))
            + QString(k, QLatin1Char('#')) + QString(k, QLatin1Char('-'))
            + QString(3 * k + 1 - 2 * k, QLatin1Char('.'));
        if (oben != erwartet || links != erwartet)
            return QStringLiteral("across the arms at output %1, %2,%3: above %4, left %5, not %6")
                .arg(ausgabe + 1)
                .arg(p.x())
                .arg(p.y())
                .arg(oben, links, erwartet);
        return {};
    }

    // What is wrong with the magnifier's image for the pointer at `p` of an
    // output; empty when it shows the 24 × 22 device pixels around it.
    QString LupeFalsch(int ausgabe, QPoint p)
    {
        const QImage bild = Schirm(0);
        const QSize modus = sway_->AusgabeNr(ausgabe).modus;
        // The area moves inward at the output's edges.
        const QPoint anfang(qBound(0, p.x() - LupenBereich.width() / 2, modus.width() - LupenBereich.width()),
                            qBound(0, p.y() - LupenBereich.height() / 2, modus.height() - LupenBereich.height()));
        // The compositor draws the cursor into the output, so the copy
        // holds its crosshair around the pointer: the columns and rows next
        // to the pointer's may show its lines (one logical pixel wide with
        // a rim of one on each side).
        const int kreuz = 3 * Skala(ausgabe);
        int gesehen = 0;
        for (int j = 0; j < LupenBereich.height(); ++j) {
            for (int i = 0; i < LupenBereich.width(); ++i) {
                const QPoint soll = anfang + QPoint(i, j);
                // The middle of the cell that shows pixel (i, j), in the
                // magnifier's own pixels.
                const QPointF mitte((i + 0.5) * Lupe.width() / LupenBereich.width(),
                                    (j + 0.5) * Lupe.height() / LupenBereich.height());
                const QPoint schirm =
                    s_.FensterGeometrie().topLeft() + LupenPunkt(QPointF(Lupe.topLeft()) + mitte);
                const QRgb farbe = bild.pixel(schirm);
                const auto ort = OrtVon(farbe);
                const bool passt = ort && ort->ausgabe == ausgabe && ort->punkt == soll;
                if (passt) {
                    ++gesehen;
                    continue;
                }
                // The magnifier's own crosshair runs through the middle too.
                const bool amKreuz = qAbs(soll.x() - p.x()) <= kreuz || qAbs(soll.y() - p.y()) <= kreuz;
                if (!amKreuz || soll == p)
                    return QStringLiteral("pixel %1,%2 of the magnifier shows %3, not output %4 at %5,%6")
                        .arg(i)
                        .arg(j)
                        .arg(Name(farbe))
                        .arg(ausgabe + 1)
                        .arg(soll.x())
                        .arg(soll.y());
            }
        }
        if (gesehen < LupenBereich.width() * LupenBereich.height() / 3)
            return QStringLiteral("only %1 pixels of the magnifier show the desktop").arg(gesehen);
        return {};
    }

    // The device pixel that shows a point of the window. Where the
    // compositor enlarged the window, its filter mixes in a quarter of a
    // neighbour: the right and lower half of a window pixel, whose
    // neighbour there shows the same screen pixel or the next one, which
    // differs by 1 in red or green and is rounded away.
    QPoint LupenPunkt(QPointF fenster) const
    {
        if (Vergroessert())
            return QPoint(int(fenster.x()), int(fenster.y())) * K() + QPoint(K() / 2, K() / 2);
        return QPoint(int(fenster.x() * K()), int(fenster.y() * K()));
    }

    // Presses on the magnifier and lets go: the picking goes on.
    void Beginnen()
    {
        s_.Druecken(Lupenmitte);
        s_.Loslassen();
    }

private:
    int skala_;
    Sitzung s_;
    Sway* sway_ = nullptr;
    QString ausgabe_;
};

// The rows of every table: the window's output at 1 or 2, natively or as
// an X client.
void Zeilen()
{
    QTest::addColumn<int>("skala");
    QTest::addColumn<bool>("xwayland");
    for (const bool xwayland : {false, true})
        for (const int skala : {1, 2})
            QTest::newRow(qPrintable(QStringLiteral("%1, window at %2")
                                         .arg(xwayland ? QStringLiteral("XWayland") : QStringLiteral("native"))
                                         .arg(skala)))
                << skala << xwayland;
}

} // namespace

#define PLATZ_AUFBAUEN(p)                                                                                         \
    QFETCH(int, skala);                                                                                           \
    QFETCH(bool, xwayland);                                                                                       \
    if (const QStringList fehlt = Fehlende(xwayland); !fehlt.isEmpty())                                           \
        QSKIP(qPrintable(QStringLiteral("not installed: ") + fehlt.join(QStringLiteral(", "))));                  \
    Platz p(skala, xwayland);                                                                                     \
    const QString aufbau = p.Aufbauen();                                                                          \
    QVERIFY2(aufbau.isEmpty(), qPrintable(aufbau))

// The preview at a pointer on a device pixel of an output: the background's
// colour there, once the program has read it.
#define VORSCHAU_AN(p, ausgabe, punkt)                                                                            \
    do {                                                                                                          \
        (p).Zeigen((ausgabe), (punkt));                                                                           \
        QTRY_COMPARE_WITH_TIMEOUT(Name((p).VorschauJetzt()), Name(Grund((ausgabe), (punkt))), 10000);             \
    } while (false)

class E2eWaylandAufnahme : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folgen_data() { Zeilen(); }

    // The preview follows the device pixel under the pointer on both
    // outputs, odd places at scale 2 too, and over the window; the
    // magnifier shows the area around it, moved inward at an output's
    // corner; a left click takes the colour.
    void folgen()
    {
        PLATZ_AUFBAUEN(p);
        const QRgb vorher = p.HellJetzt();
        p.Beginnen();
        const struct {
            int ausgabe;
            QPoint punkt;
        } orte[] = {
            {0, QPoint(61 * skala + 1, 47 * skala + 1)},
            {1, QPoint(101 * (3 - skala) + 1, 201 * (3 - skala) + 1)},
            {1, QPoint(101 * (3 - skala) + 2, 201 * (3 - skala) + 2)},
            {1, QPoint(400 * (3 - skala) - 1, 300 * (3 - skala) - 1)},
            {0, QPoint(0, 0)},
        };
        for (const auto& o : orte) {
            VORSCHAU_AN(p, o.ausgabe, o.punkt);
            QTRY_COMPARE_WITH_TIMEOUT(p.LupeFalsch(o.ausgabe, o.punkt), QString(), 10000);
            if (p.KreuzGanz(o.ausgabe, o.punkt))
                QTRY_COMPARE_WITH_TIMEOUT(p.KreuzFalsch(o.ausgabe, o.punkt), QString(), 10000);
            // Only the preview follows: the colour is still the old one.
            QCOMPARE(Name(p.HellJetzt()), Name(vorher));
        }
        QVERIFY2(QRegularExpression(
                     QStringLiteral("picking through \"wayland:(wlr-screencopy|ext-image-copy-capture)\""))
                     .match(p.Ausgabe())
                     .hasMatch(),
                 qPrintable(p.Ausgabe()));
        qInfo("%s",
              qPrintable(QRegularExpression(QStringLiteral("picking through \"wayland:[^\"]*\""))
                             .match(p.Ausgabe())
                             .captured()));

        // Over the window's red swatch: the colour it shows, also in the
        // middle of the magnifier.
        const QImage fenster = p.Schirm(0);
        const QRgb rot = p.Fensterpixel(fenster, RotFeld);
        QCOMPARE(Html(rot), QStringLiteral("#FF0000"));
        p.S().Bewegen(RotFeld);
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.VorschauJetzt()), Html(rot), 10000);
        const QPoint lupenMitte = Lupe.topLeft()
            + QPoint(int(12.5 * Lupe.width() / LupenBereich.width()),
                     11 * Lupe.height() / LupenBereich.height() + 1);
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.Fensterpixel(p.Schirm(0), lupenMitte)), Html(rot), 10000);

        // A left click on the other output takes its pixel.
        const QPoint ziel(57 * (3 - skala) + 1, 33 * (3 - skala) + 1);
        VORSCHAU_AN(p, 1, ziel);
        p.Desktop().Klicken(1);
        QTRY_COMPARE_WITH_TIMEOUT(Name(p.HellJetzt()), Name(Grund(1, ziel)), 10000);
        QCOMPARE(p.HtmlLesen(), Html(Grund(1, ziel)));
        QCOMPARE(Name(p.VorschauJetzt()), Name(Grund(1, ziel)));
    }

    void gesten_data() { Zeilen(); }

    // The release of the press that began it, elsewhere, ends nothing; a
    // right click and Escape keep the old colour, Space and Return take
    // the new one.
    void gesten()
    {
        PLATZ_AUFBAUEN(p);
        const int t = 3 - skala;
        const QPoint a(71 * t + 1, 131 * t + 1);
        const QPoint b(211 * t + 1, 29 * t + 1);
        const QRgb hell = p.HellJetzt();

        // Pressed on the magnifier, let go on the other output.
        p.S().Druecken(Lupenmitte);
        p.Zeigen(1, a);
        p.Desktop().Maustaste(1, false);
        VORSCHAU_AN(p, 1, b);
        p.S().Taste(QStringLiteral("Escape"));
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.VorschauJetzt()), Html(Schwarz.rgb()), 10000);
        QCOMPARE(Html(p.HellJetzt()), Html(hell));

        p.Beginnen();
        VORSCHAU_AN(p, 1, a);
        p.Desktop().Klicken(3);
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.VorschauJetzt()), Html(Schwarz.rgb()), 10000);
        QCOMPARE(p.HtmlLesen(), Html(Schwarz.rgb()));

        p.Beginnen();
        VORSCHAU_AN(p, 1, a);
        p.S().Taste(QStringLiteral("space"));
        QTRY_COMPARE_WITH_TIMEOUT(Name(p.HellJetzt()), Name(Grund(1, a)), 10000);
        QCOMPARE(p.HtmlLesen(), Html(Grund(1, a)));

        p.Beginnen();
        VORSCHAU_AN(p, 0, b);
        p.S().Taste(QStringLiteral("Return"));
        QTRY_COMPARE_WITH_TIMEOUT(Name(p.HellJetzt()), Name(Grund(0, b)), 10000);
        QCOMPARE(p.HtmlLesen(), Html(Grund(0, b)));
    }

    void pfeile_data() { Zeilen(); }

    // The arrow keys move the pointer itself by one device pixel, by ten
    // with Shift, on either output, in a picking started by the mouse and
    // in one started by Return on the magnifier.
    void pfeile()
    {
        PLATZ_AUFBAUEN(p);
        for (const int ausgabe : {1, 0}) {
            const int t = p.Skala(ausgabe);
            QPoint ort(151 * t + 1, 47 * t + 1);
            if (ausgabe == 1) {
                p.Beginnen();
                VORSCHAU_AN(p, ausgabe, ort);
            } else {
                // From the HTML field back over the notation list to the
                // magnifier, with the pointer away from the window: the
                // preview shows the pixel under it before it moves.
                p.S().Klicken(HTMLFeld);
                p.Zeigen(ausgabe, ort);
                p.S().Taste(QStringLiteral("shift+Tab"));
                p.S().Taste(QStringLiteral("shift+Tab"));
                p.S().Taste(QStringLiteral("Return"));
                QTRY_COMPARE_WITH_TIMEOUT(Name(p.VorschauJetzt()), Name(Grund(ausgabe, ort)), 10000);
            }
            const struct {
                const char* taste;
                QPoint schritt;
            } schritte[] = {
                {"Right", {1, 0}},        {"Down", {0, 1}},       {"shift+Right", {10, 0}},
                {"shift+Down", {0, 10}},  {"Left", {-1, 0}},      {"Up", {0, -1}},
                {"shift+Left", {-10, 0}}, {"shift+Up", {0, -10}}, {"Right", {1, 0}},
            };
            for (const auto& schritt : schritte) {
                p.S().Taste(QString::fromLatin1(schritt.taste));
                ort += schritt.schritt;
                QTRY_COMPARE_WITH_TIMEOUT(Name(p.VorschauJetzt()), Name(Grund(ausgabe, ort)), 10000);
            }
            QTRY_COMPARE_WITH_TIMEOUT(p.LupeFalsch(ausgabe, ort), QString(), 10000);
            // The compositor's pointer went along: a move from where it is
            // now lands one logical pixel further.
            p.Desktop().ZeigerSchieben(QPoint(1, 0));
            ort += QPoint(t, 0);
            QTRY_COMPARE_WITH_TIMEOUT(Name(p.VorschauJetzt()), Name(Grund(ausgabe, ort)), 10000);
            p.S().Taste(QStringLiteral("Return"));
            QTRY_COMPARE_WITH_TIMEOUT(Name(p.HellJetzt()), Name(Grund(ausgabe, ort)), 10000);
            QCOMPARE(p.HtmlLesen(), Html(Grund(ausgabe, ort)));
        }
    }

    void beendet_data()
    {
        QTest::addColumn<int>("skala");
        QTest::addColumn<bool>("xwayland");
        QTest::addColumn<int>("signal");
        for (const bool xwayland : {false, true})
            for (const int skala : {1, 2})
                for (const int signal : {SIGTERM, SIGKILL})
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1, window at %2, %3")
                            .arg(xwayland ? QStringLiteral("XWayland") : QStringLiteral("native"))
                            .arg(skala)
                            .arg(signal == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("SIGKILL"))))
                        << skala << xwayland << signal;
    }

    // Ended during a picking: nothing stays on the screen, and the pointer
    // and the keys reach the next window.
    void beendet()
    {
        PLATZ_AUFBAUEN(p);
        QFETCH(int, signal);
        const int t = 3 - skala;
        const QPoint ort(191 * t + 1, 101 * t + 1);
        p.Beginnen();
        VORSCHAU_AN(p, 1, ort);
        QVERIFY(Signalisieren(p.S().Prozessnummer(), signal));
        QVERIFY(Warten([&] { return !p.S().ProgrammLaeuft(); }, 10000));

        // Both outputs show their backgrounds, the pointer's output with
        // the plain cursor: no crosshair left and no overlay.
        QString fehler;
        const auto unberuehrt = [&](int ausgabe, QRect frei) {
            const QImage bild = p.Schirm(ausgabe);
            const QImage& grund = p.Desktop().AusgabeNr(ausgabe).bild;
            if (bild.size() != grund.size()) {
                fehler = QStringLiteral("no screenshot of output %1").arg(ausgabe + 1);
                return false;
            }
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (!frei.contains(x, y) && bild.pixel(x, y) != grund.pixel(x, y)) {
                        fehler = QStringLiteral("output %1 at %2,%3 shows %4, not %5")
                                     .arg(ausgabe + 1)
                                     .arg(x)
                                     .arg(y)
                                     .arg(Name(bild.pixel(x, y)), Name(grund.pixel(x, y)));
                        return false;
                    }
            fehler.clear();
            return true;
        };
        // A plain cursor stands right of and below its tip, with a rim of a
        // few pixels; the crosshair's arms reach farther left and up.
        const QRect zeiger(ort - QPoint(3, 3) * t, QSize(40, 40) * t);
        QVERIFY2(Warten([&] { return unberuehrt(0, QRect()) && unberuehrt(1, zeiger); }, 10000),
                 qPrintable(fehler));

        // The next window gets the pointer and the keys.
        QCOMPARE(p.Starten(), QString());
        p.S().Klicken(HTMLFeld);
        p.S().Taste(QStringLiteral("End"));
        p.S().Taste(QStringLiteral("shift+Home"));
        p.S().Tippen(QStringLiteral("#123456"));
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.VorschauJetzt()), QStringLiteral("#123456"), 10000);
        p.Beginnen();
        VORSCHAU_AN(p, 1, ort);
        p.S().Taste(QStringLiteral("Escape"));
        QTRY_COMPARE_WITH_TIMEOUT(Html(p.VorschauJetzt()), QStringLiteral("#123456"), 10000);
    }
};

QTEST_GUILESS_MAIN(E2eWaylandAufnahme)
#include "e2e_wayland_aufnahme.moc"

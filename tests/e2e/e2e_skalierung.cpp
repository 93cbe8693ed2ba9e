// SPDX-License-Identifier: GPL-3.0-or-later
// The window on scaled screens and in a dark palette, measured on real
// screenshots: captions drawn at the scaled size (the ink of a caption is
// s times as high and as wide at scale s as at 100 %), numbers centred in
// their fields as at 100 %, and the logo's wordmark readable on a dark face.
#include "sitzung.h"

#include "colour/farbe.h"

#include <QImage>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <cmath>

namespace {

// Dark pixels (text on the light face) inside a rectangle given in logical
// pixels; the bounding box in logical pixels.
QRectF Tinte(const QImage& bild, const QRectF& logisch, qreal skala)
{
    const QRect r = QRectF(logisch.topLeft() * skala, logisch.size() * skala).toRect();
    int links = INT_MAX, oben = INT_MAX, rechts = -1, unten = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(bild.pixel(x, y)) < 110) {
                links = qMin(links, x);
                rechts = qMax(rechts, x);
                oben = qMin(oben, y);
                unten = qMax(unten, y);
            }
    if (rechts < 0)
        return {};
    return QRectF(links / skala, oben / skala, (rechts - links + 1) / skala, (unten - oben + 1) / skala);
}

// An image pixel as the colour library's contrast arithmetic takes it.
TColor Pixelfarbe(QRgb p)
{
    return FarbeBilden(qRed(p), qGreen(p), qBlue(p));
}

// Frames {left, top, width, height, raised} of the window's bevels.
struct Rahmen {
    const char* name;
    int l, t, w, h;
    bool erhaben;
};
const Rahmen Rahmenliste[] = {
    {"Bevel1", 0, 0, 162, 62, true},      {"Bevel6", 162, 0, 67, 62, true},
    {"Bevel16", 229, 0, 101, 172, true},  {"Bevel3", 0, 62, 229, 110, true},
    {"Bevel5", 0, 172, 229, 62, true},    {"Bevel14", 229, 172, 101, 62, true},
    {"Bevel2", 0, 234, 229, 64, true},    {"Bevel13", 229, 234, 101, 64, true},
    {"Bevel12", 171, 8, 51, 46, false},   {"Bevel4", 237, 8, 85, 156, false},
    {"Bevel7", 8, 70, 26, 20, false},     {"Bevel8", 8, 94, 26, 20, false},
    {"Bevel9", 8, 118, 26, 20, false},    {"Bevel10", 8, 142, 26, 20, false},
    {"Bevel11", 167, 142, 26, 20, false}, {"Bevel15", 196, 142, 26, 20, false},
};

// Short stretches across one edge of a control each (logical pixels at
// 100 %, clear of captions and pictures): the edge, its strongest pixel,
// shows the control's bounds.
struct Kantenstrecke {
    const char* name;
    QPoint von, bis;
};
const Kantenstrecke Steuerkanten[] = {
    {"red slider's thumb, right edge", {62, 80}, {100, 80}},
    {"red slider's left arrow, left edge", {35, 80}, {40, 80}},
    {"red number field, top edge", {215, 67}, {215, 75}},
    {"notation list, top edge", {140, 177}, {140, 185}},
    {"notation field, top edge", {140, 200}, {140, 208}},
    {"Speichern, left edge", {233, 280}, {241, 280}},
};

// Edges that Fusion draws in shades of the face and a high-contrast
// palette's black or white all but hides: the slider's track and the
// colour list's swatch.
const Kantenstrecke Kontrastkanten[] = {
    {"red slider's track, top edge", {150, 68}, {150, 74}},
    {"red slider's track, bottom edge", {150, 86}, {150, 92}},
    {"colour list's swatch, left edge", {240, 214}, {246, 214}},
};

// Each edge at 3:1 or more against the face.
template <std::size_t N>
void SteuerkantenPruefen(const QImage& bild, QRgb flaeche, const Kantenstrecke (&kanten)[N])
{
    for (const Kantenstrecke& k : kanten) {
        double staerkste = 0;
        for (int y = k.von.y(); y <= k.bis.y(); ++y)
            for (int x = k.von.x(); x <= k.bis.x(); ++x)
                staerkste =
                    qMax(staerkste, Kontrastverhaeltnis(Pixelfarbe(bild.pixel(x, y)), Pixelfarbe(flaeche)));
        QVERIFY2(staerkste >= 3.0,
                 qPrintable(QStringLiteral("%1: %2:1 on %3")
                                .arg(QLatin1String(k.name))
                                .arg(staerkste, 0, 'f', 2)
                                .arg(QColor(flaeche).name())));
    }
}

// The window's Tab stops in their order (logical pixels at 100 %): the part
// that shows the focus is the control itself, for a slider its thumb.
struct Fokusstopp {
    const char* name;
    QRect teil;
    int regelMin = 0, regelMax = 0, seite = 0; // a slider's range and page step
};
const Fokusstopp Fokusstopps[] = {
    {"red slider", {38, 71, 155, 19}, 0, 255, 20},
    {"green slider", {38, 95, 155, 19}, 0, 255, 20},
    {"blue slider", {38, 119, 155, 19}, 0, 255, 20},
    {"red number field", {196, 70, 26, 21}},
    {"green number field", {196, 94, 26, 21}},
    {"blue number field", {196, 118, 26, 21}},
    {"brightness slider", {38, 143, 126, 19}, -100, 100, 5},
    {"brightness preview", {197, 143, 24, 18}},
    {"magnifier", {172, 9, 49, 44}},
    {"Anzeige list", {48, 180, 113, 21}},
    {"HTML field", {48, 205, 113, 21}},
    {"copy button", {164, 205, 25, 21}},
    {"copy-and-close button", {191, 205, 25, 21}},
    {"logo", {239, 10, 81, 151}},
    {"Windows", {237, 180, 84, 21}},
    {"colour list", {237, 205, 85, 22}},
    {"palette list", {236, 244, 85, 21}},
    {"Speichern", {236, 269, 85, 21}},
};

// The first page's swatches as the arrow keys visit them from the first,
// each with the colour the palette file gives it: black and white, the
// primaries and their mixtures, and greys around where black and white
// stand alike against them.
struct Farbfeld {
    int spalte, zeile;
    QRgb farbe;
};
const Farbfeld Farbfelder[] = {
    {0, 0, 0x000000}, {1, 0, 0xffffff}, {2, 0, 0x767676}, {3, 0, 0xff0000}, {4, 0, 0x00ff00}, {5, 0, 0x0000ff},
    {5, 1, 0xffff00}, {4, 1, 0x00ffff}, {3, 1, 0xff00ff}, {2, 1, 0x595959}, {1, 1, 0xa0a0a0}, {0, 1, 0x12c0ff},
};

// A slider's thumb where Fusion, the program's style, puts it.
QRect Griff(const Fokusstopp& stopp, int wert)
{
    static QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    QScrollBar regler(Qt::Horizontal);
    regler.setStyle(fusion);
    regler.setRange(stopp.regelMin, stopp.regelMax);
    regler.setPageStep(stopp.seite);
    regler.setValue(wert);
    regler.resize(stopp.teil.size());
    QStyleOptionSlider option;
    option.initFrom(&regler);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = regler.minimum();
    option.maximum = regler.maximum();
    option.sliderPosition = option.sliderValue = wert;
    option.singleStep = regler.singleStep();
    option.pageStep = regler.pageStep();
    return fusion->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &regler)
        .translated(stopp.teil.topLeft());
}

// A logical rectangle in device pixels at a whole scale.
QRect Geraetepixel(const QRect& r, int skala)
{
    return QRect(r.topLeft() * skala, r.size() * skala);
}

// The area of a two-pixel ring along the inside of r (device pixels).
int Ringflaeche(const QRect& r, int skala)
{
    const int d = 2 * skala;
    return r.width() * r.height() - qMax(0, r.width() - 2 * d) * qMax(0, r.height() - 2 * d);
}

// Pixels of r that differ between the two images at 3:1 or more.
int Geaendert(const QImage& ohne, const QImage& mit, const QRect& r)
{
    int anzahl = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            anzahl += Kontrastverhaeltnis(Pixelfarbe(ohne.pixel(x, y)), Pixelfarbe(mit.pixel(x, y))) >= 3.0;
    return anzahl;
}

QString PalettenText()
{
    QString text = QStringLiteral("[CFarben]\n");
    for (const Farbfeld& f : Farbfelder) {
        const int nummer = 2 * f.spalte + f.zeile + 1;
        const int wert = qRed(f.farbe) + qGreen(f.farbe) * 256 + qBlue(f.farbe) * 65536;
        text += QStringLiteral("CFarbe%1=%2\n").arg(nummer).arg(wert);
    }
    return text;
}

} // namespace

class E2eSkalierung : public QObject {
    Q_OBJECT
private:
    QImage Aufnahme(const QStringList& umgebung)
    {
        s.Beenden();
        if (!s.Starten(umgebung))
            return {};
        const QString datei = s.Ordner() + QStringLiteral("/aufnahme.png");
        s.Befehl(QStringLiteral("import"),
                 {QStringLiteral("-silent"), QStringLiteral("-window"), s.Fenster(), datei});
        return QImage(datei).convertToFormat(QImage::Format_RGB32);
    }

    // Captions (logical rectangles around their text, clear of pictures and
    // arrows) and a number field.
    const QVector<QPair<const char*, QRectF>> bereiche{
        {"Anzeige", QRectF(5, 183, 40, 15)},     {"HTML", QRectF(11, 207, 36, 17)},
        {"Windows", QRectF(266, 182, 52, 17)},   {"Palette 1", QRectF(238, 246, 60, 17)},
        {"Speichern", QRectF(263, 271, 56, 17)}, {"Rot 0", QRectF(198, 72, 22, 17)},
    };
    QVector<QRectF> bei100_;
    Sitzung s;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(s.Bereit(), "Xvfb did not start");
        const QImage bild = Aufnahme({});
        QVERIFY2(!bild.isNull(), "no screenshot at 100 %");
        QCOMPARE(bild.size(), QSize(328, 296));
        for (const auto& [name, bereich] : bereiche) {
            bei100_ << Tinte(bild, bereich, 1.0);
            QVERIFY2(!bei100_.last().isEmpty(), name);
        }
    }

    void beschriftungenSkaliert_data()
    {
        QTest::addColumn<QString>("umgebung");
        QTest::addColumn<int>("xftDpi"); // 0: the server's resources untouched
        QTest::addColumn<qreal>("skala");
        QTest::newRow("QT_SCALE_FACTOR 1.5") << "QT_SCALE_FACTOR=1.5" << 0 << 1.5;
        QTest::newRow("QT_SCALE_FACTOR 2") << "QT_SCALE_FACTOR=2" << 0 << 2.0;
        QTest::newRow("QT_SCREEN_SCALE_FACTORS 1.75") << "QT_SCREEN_SCALE_FACTORS=1.75" << 0 << 1.75;
        QTest::newRow("Xft.dpi 144") << "" << 144 << 1.5;
        QTest::newRow("Xft.dpi 192") << "" << 192 << 2.0;
    }

    void beschriftungenSkaliert()
    {
        QFETCH(QString, umgebung);
        QFETCH(int, xftDpi);
        QFETCH(qreal, skala);
        if (xftDpi)
            s.Befehl(QStringLiteral("xrdb"), {QStringLiteral("-merge")}, nullptr,
                     QStringLiteral("Xft.dpi: %1\n").arg(xftDpi).toLatin1());
        const QImage bild = Aufnahme(umgebung.isEmpty() ? QStringList() : QStringList{umgebung});
        if (xftDpi)
            s.Befehl(QStringLiteral("xrdb"), {QStringLiteral("-load"), QStringLiteral("/dev/null")});
        QVERIFY2(!bild.isNull(), "no screenshot");
        QCOMPARE(bild.width(), qRound(328 * skala));
        for (int i = 0; i < bereiche.size(); ++i) {
            const QRectF tinte = Tinte(bild, bereiche[i].second, skala);
            const QRectF alt = bei100_[i];
            const QString was = QStringLiteral("%1: %2x%3 at %4, %5x%6 at 100 %, middle %7 / %8")
                                    .arg(QLatin1String(bereiche[i].first))
                                    .arg(tinte.width() * skala)
                                    .arg(tinte.height() * skala)
                                    .arg(skala)
                                    .arg(alt.width())
                                    .arg(alt.height())
                                    .arg(tinte.center().y())
                                    .arg(alt.center().y());
            qInfo("%s", qPrintable(was));
            // In logical pixels the ink keeps its size within a fifth: another
            // font draws it (Tahoma, narrowed to the bitmap font's widths),
            // and edges round to device pixels.
            // The bitmap font's glyphs drawn small at scaled advances stay
            // about as high in device pixels as at 100 %.
            QVERIFY2(tinte.width() >= 0.8 * alt.width() && tinte.width() <= 1.2 * alt.width() + 1,
                     qPrintable(was));
            QVERIFY2(tinte.height() >= 0.8 * alt.height() && tinte.height() <= 1.2 * alt.height() + 1,
                     qPrintable(was));
            // Centred as at 100 %: the ink's middle within a pixel of its place.
            QVERIFY2(qAbs(tinte.center().y() - alt.center().y()) <= 1.0, qPrintable(was));
        }
        // "HTML" has capitals only: its ink is their height, which stands
        // within 10 % of the 100 % text scaled.
        const int html = 1;
        const double hoehe = Tinte(bild, bereiche[html].second, skala).height() * skala;
        QVERIFY2(hoehe >= 0.9 * skala * bei100_[html].height(),
                 qPrintable(QStringLiteral("capitals %1 px at %2, %3 px at 100 %")
                                .arg(hoehe)
                                .arg(skala)
                                .arg(bei100_[html].height())));
    }

    // Every frame line and swatch edge against the face, in the desktop's
    // light palette (as it always was) and in a dark one (at least 3:1).
    void kantenGegenFlaeche_data()
    {
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("light") << false;
        QTest::newRow("Adwaita:dark") << true;
    }

    void kantenGegenFlaeche()
    {
        QFETCH(bool, dunkel);
        const QImage bild = Aufnahme(dunkel ? QStringList{QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"),
                                                          QStringLiteral("GTK_THEME=Adwaita:dark")}
                                            : QStringList());
        QVERIFY2(!bild.isNull(), "no screenshot");
        const QRgb flaeche = bild.pixel(120, 176);
        QCOMPARE(Leuchtdichte(Pixelfarbe(flaeche)) < 0.1, dunkel);
        // The middle of each side that lies inside the window.
        double schwaechste = 99;
        QRgb hellLicht = 0, dunkelLicht = 0;
        for (const Rahmen& r : Rahmenliste) {
            const QPoint oben(r.l + r.w / 2, r.t), links(r.l, r.t + r.h / 2);
            const QPoint unten(r.l + r.w / 2, r.t + r.h - 1), rechts(r.l + r.w - 1, r.t + r.h / 2);
            for (const QPoint& p : {oben, links, unten, rechts}) {
                if (!bild.rect().contains(p))
                    continue;
                const QRgb linie = bild.pixel(p);
                const bool hell = (p == oben || p == links) == r.erhaben;
                const QString was =
                    QStringLiteral("%1 at %2,%3: %4 on %5, %6:1")
                        .arg(QLatin1String(r.name))
                        .arg(p.x())
                        .arg(p.y())
                        .arg(QColor(linie).name(), QColor(flaeche).name())
                        .arg(Kontrastverhaeltnis(Pixelfarbe(linie), Pixelfarbe(flaeche)), 0, 'f', 2);
                schwaechste = qMin(schwaechste, Kontrastverhaeltnis(Pixelfarbe(linie), Pixelfarbe(flaeche)));
                if (dunkel) {
                    QVERIFY2(Kontrastverhaeltnis(Pixelfarbe(linie), Pixelfarbe(flaeche)) >= 3.0, qPrintable(was));
                } else {
                    // The desktop's own highlight and shadow, as they always were.
                    QCOMPARE(QColor(linie).name(), hell ? QStringLiteral("#ffffff") : QStringLiteral("#9f9f9f"));
                }
                // Every highlight alike, every shadow alike, the highlight the lighter.
                QRgb& gleich = hell ? hellLicht : dunkelLicht;
                if (!gleich)
                    gleich = linie;
                QVERIFY2(linie == gleich, qPrintable(was));
            }
        }
        QVERIFY(Leuchtdichte(Pixelfarbe(hellLicht)) > Leuchtdichte(Pixelfarbe(dunkelLicht)));
        // The outlines of the preview (black at the start) and of a palette
        // swatch (the third on the first page).
        for (const QPoint& p : {QPoint(81, 8), QPoint(8, 31), QPoint(81, 53), QPoint(153, 31), QPoint(58, 238),
                                QPoint(43, 248), QPoint(58, 258), QPoint(72, 248)}) {
            const QRgb kante = bild.pixel(p);
            const QString was = QStringLiteral("outline at %1,%2: %3 on %4, %5:1")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(QColor(kante).name(), QColor(flaeche).name())
                                    .arg(Kontrastverhaeltnis(Pixelfarbe(kante), Pixelfarbe(flaeche)), 0, 'f', 2);
            schwaechste = qMin(schwaechste, Kontrastverhaeltnis(Pixelfarbe(kante), Pixelfarbe(flaeche)));
            if (dunkel)
                QVERIFY2(Kontrastverhaeltnis(Pixelfarbe(kante), Pixelfarbe(flaeche)) >= 3.0, qPrintable(was));
            else
                QCOMPARE(QColor(kante).name(), QStringLiteral("#000000"));
        }
        if (dunkel)
            SteuerkantenPruefen(bild, flaeche, Steuerkanten);
        qInfo("weakest edge %.2f:1, highlight %s, shadow %s on %s", schwaechste,
              qPrintable(QColor(hellLicht).name()), qPrintable(QColor(dunkelLicht).name()),
              qPrintable(QColor(flaeche).name()));
    }

    // A high-contrast desktop, asked for by GTK's theme in the environment or
    // by the X settings manager (GNOME's switch): the face and the captions
    // take its black and white, every frame shows its bounds on all four
    // sides at 3:1 or more, and so do the controls' edges, the sliders'
    // tracks among them.
    void hoherKontrast_data()
    {
        QTest::addColumn<QString>("gtkThema"); // GTK_THEME, or none
        QTest::addColumn<QString>("xThema");   // Net/ThemeName from xsettingsd, or none
        QTest::addColumn<bool>("dunkel");
        QTest::newRow("GTK_THEME=HighContrast:dark") << "HighContrast:dark"
                                                     << "" << true;
        QTest::newRow("xsettingsd HighContrast") << ""
                                                 << "HighContrast" << false;
        QTest::newRow("xsettingsd HighContrastInverse") << ""
                                                        << "HighContrastInverse" << true;
    }

    void hoherKontrast()
    {
        QFETCH(QString, gtkThema);
        QFETCH(QString, xThema);
        QFETCH(bool, dunkel);
        if (!xThema.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("xsettingsd")).isEmpty())
            QSKIP("xsettingsd not installed (scripts/install-deps.sh installs it)");
        Sitzung k;
        QVERIFY2(k.Bereit(), "Xvfb did not start");
        if (!xThema.isEmpty()) {
            const QString datei = k.Ordner() + QStringLiteral("/xsettingsd.conf");
            QFile konf(datei);
            QVERIFY(konf.open(QIODevice::WriteOnly));
            konf.write(QStringLiteral("Net/ThemeName \"%1\"\nNet/DoubleClickTime 400\n").arg(xThema).toUtf8());
            konf.close();
            QVERIFY(k.Nebenprogramm(QStringLiteral("xsettingsd"), {QStringLiteral("-c"), datei}));
            QVERIFY2(Warten([&] { return k.AuswahlBesitzer("_XSETTINGS_S0") != Sitzung::Besitzer::Keiner; }),
                     "xsettingsd did not take the screen's settings");
        }
        QStringList umgebung{QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3")};
        if (!gtkThema.isEmpty())
            umgebung << QStringLiteral("GTK_THEME=") + gtkThema;
        QVERIFY2(k.Starten(umgebung), "the program's window did not appear");
        const QString datei = k.Ordner() + QStringLiteral("/aufnahme.png");
        k.Befehl(QStringLiteral("import"),
                 {QStringLiteral("-silent"), QStringLiteral("-window"), k.Fenster(), datei});
        const QImage bild = QImage(datei).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!bild.isNull(), "no screenshot");
        const QRgb flaeche = bild.pixel(120, 176);
        const QRgb schrift = dunkel ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        QCOMPARE(QColor(flaeche), dunkel ? QColor(Qt::black) : QColor(Qt::white));
        // Each caption is written in the text colour.
        for (const auto& [name, bereich] : bereiche) {
            bool tinte = false;
            for (int y = int(bereich.top()); y <= int(bereich.bottom()) && !tinte; ++y)
                for (int x = int(bereich.left()); x <= int(bereich.right()) && !tinte; ++x)
                    tinte = bild.pixel(x, y) == schrift;
            QVERIFY2(tinte, name);
        }
        double schwaechste = 99;
        for (const Rahmen& r : Rahmenliste) {
            // Every side, the highlight sides too: a sunken frame's lower
            // and right edges bound a white swatch in it.
            const QPoint oben(r.l + r.w / 2, r.t), links(r.l, r.t + r.h / 2);
            const QPoint unten(r.l + r.w / 2, r.t + r.h - 1), rechts(r.l + r.w - 1, r.t + r.h / 2);
            for (const QPoint& p : {oben, links, unten, rechts}) {
                if (!bild.rect().contains(p))
                    continue;
                const double k = Kontrastverhaeltnis(Pixelfarbe(bild.pixel(p)), Pixelfarbe(flaeche));
                schwaechste = qMin(schwaechste, k);
                QVERIFY2(k >= 3.0,
                         qPrintable(QStringLiteral("%1 at %2,%3: %4:1")
                                        .arg(QLatin1String(r.name))
                                        .arg(p.x())
                                        .arg(p.y())
                                        .arg(k, 0, 'f', 2)));
            }
        }
        SteuerkantenPruefen(bild, flaeche, Steuerkanten);
        SteuerkantenPruefen(bild, flaeche, Kontrastkanten);
        qInfo("weakest frame side %.2f:1 on %s", schwaechste, qPrintable(QColor(flaeche).name()));
    }

    // Every Tab stop's focus mark, measured as on the screen: the pixels of
    // the stop that change when it takes the focus and stand at 3:1 or more
    // against their colour without it cover at least the area of a
    // two-pixel ring along its edge (a slider's along its thumb), in each
    // palette and on every swatch colour.
    void fokusMarken_data()
    {
        QTest::addColumn<QStringList>("umgebung");
        QTest::addColumn<int>("skala");
        const QString gtk = QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3");
        const QList<QPair<const char*, QStringList>> paletten{
            {"light", {}},
            {"Adwaita:dark", {gtk, QStringLiteral("GTK_THEME=Adwaita:dark")}},
            {"HighContrast", {gtk, QStringLiteral("GTK_THEME=HighContrast")}},
            {"HighContrastInverse", {gtk, QStringLiteral("GTK_THEME=HighContrastInverse")}},
        };
        for (int skala : {1, 2})
            for (const auto& [name, umgebung] : paletten)
                QTest::addRow("%s, %d %%", name, skala * 100)
                    << (skala == 1 ? umgebung : umgebung + QStringList{QStringLiteral("QT_SCALE_FACTOR=2")})
                    << skala;
    }

    void fokusMarken()
    {
        QFETCH(QStringList, umgebung);
        QFETCH(int, skala);
        Sitzung k;
        QVERIFY2(k.Bereit(), "Xvfb did not start");
        QFile datei(k.PalettenDatei());
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(PalettenText().toLatin1());
        datei.close();
        QVERIFY2(k.Starten(umgebung), "the program's window did not appear");
        // No tool tip or hover look: the pointer away from the window.
        k.Xdotool({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        const QRect fenster = k.FensterGeometrie();
        QCOMPARE(fenster.size(), QSize(328, 296) * skala);
        // One picture per stop with the focus on it, from the red slider
        // (focused at start) on; a stop without focus is seen in the next one.
        QStringList tasten;
        for (int i = 1; i < int(std::size(Fokusstopps)); ++i)
            tasten << QStringLiteral("Tab");
        tasten << QStringLiteral("Tab") << QStringLiteral("Right") << QStringLiteral("Right")
               << QStringLiteral("Right") << QStringLiteral("Right") << QStringLiteral("Right")
               << QStringLiteral("Down") << QStringLiteral("Left") << QStringLiteral("Left")
               << QStringLiteral("Left") << QStringLiteral("Left") << QStringLiteral("Left")
               << QStringLiteral("Tab");
        k.Abwarten();
        QVector<QImage> bilder{k.Bildschirmausschnitt(fenster)};
        for (const QString& taste : tasten) {
            k.Taste(taste);
            k.Abwarten();
            bilder << k.Bildschirmausschnitt(fenster);
            QVERIFY2(!bilder.last().isNull(), "no screenshot");
        }
        QStringList zuKlein;
        for (int i = 0; i + 1 < bilder.size(); ++i) {
            QString name;
            QRect teil;
            if (i < int(std::size(Fokusstopps))) {
                const Fokusstopp& stopp = Fokusstopps[i];
                name = QLatin1String(stopp.name);
                teil = stopp.seite ? Griff(stopp, 0) : stopp.teil;
            } else {
                const Farbfeld& f = Farbfelder[i - int(std::size(Fokusstopps))];
                name = QStringLiteral("swatch %1").arg(QColor(f.farbe).name());
                teil = QRect(8 + 35 * f.spalte, f.zeile == 0 ? 238 : 263, 30, 21);
            }
            const QRect r = Geraetepixel(teil, skala);
            const int geaendert = Geaendert(bilder[i + 1], bilder[i], r);
            const int noetig = Ringflaeche(r, skala);
            const QString zeile = QStringLiteral("%1 (%2x%3): %4 of %5")
                                      .arg(name)
                                      .arg(teil.width())
                                      .arg(teil.height())
                                      .arg(geaendert)
                                      .arg(noetig);
            qInfo("%s", qPrintable(zeile));
            if (geaendert < noetig)
                zuKlein << zeile;
        }
        QVERIFY2(zuKlein.isEmpty(),
                 qPrintable(QStringLiteral("marks too small: ") + zuKlein.join(QStringLiteral("; "))));
    }

    void dunklePaletteLogoLesbar()
    {
        const QImage bild =
            Aufnahme({QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"), QStringLiteral("GTK_THEME=Adwaita:dark")});
        QVERIFY2(!bild.isNull(), "no screenshot");
        // The palette is dark indeed: the face beside the notation list.
        QVERIFY2(Leuchtdichte(Pixelfarbe(bild.pixel(120, 176))) < 0.1, "the dark palette was not applied");
        // The wordmark "Tintaro": its darkest ink against the most common
        // colour around it.
        const QRect wort(241, 99, 77, 22);
        QHash<QRgb, int> anzahl;
        QRgb tinte = bild.pixel(wort.topLeft());
        for (int y = wort.top(); y <= wort.bottom(); ++y)
            for (int x = wort.left(); x <= wort.right(); ++x) {
                const QRgb p = bild.pixel(x, y);
                ++anzahl[p];
                if (Leuchtdichte(Pixelfarbe(p)) < Leuchtdichte(Pixelfarbe(tinte)))
                    tinte = p;
            }
        QRgb grund = anzahl.begin().key();
        for (auto it = anzahl.begin(); it != anzahl.end(); ++it)
            if (it.value() > anzahl.value(grund))
                grund = it.key();
        const double kontrast = Kontrastverhaeltnis(Pixelfarbe(tinte), Pixelfarbe(grund));
        qInfo("wordmark contrast %.1f:1", kontrast);
        QVERIFY2(kontrast >= 3.0, qPrintable(QStringLiteral("wordmark contrast %1:1").arg(kontrast)));
    }
};

QTEST_MAIN(E2eSkalierung)
#include "e2e_skalierung.moc"

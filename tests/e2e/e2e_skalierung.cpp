// SPDX-License-Identifier: GPL-3.0-or-later
// The window on scaled screens and in a dark palette, measured on real
// screenshots: captions drawn at the scaled size (the ink of a caption is
// s times as high and as wide at scale s as at 100 %), numbers centred in
// their fields as at 100 %, and the logo's wordmark readable on a dark face.
#include "sitzung.h"

#include <QImage>
#include <QtTest>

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

double Leuchtdichte(QRgb farbe)
{
    auto kanal = [](int wert) {
        const double c = wert / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(qRed(farbe)) + 0.7152 * kanal(qGreen(farbe)) + 0.0722 * kanal(qBlue(farbe));
}

double Kontrast(QRgb a, QRgb b)
{
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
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
            const QString was = QStringLiteral("%1: %2x%3 at %4, %5x%6 at 100 %")
                                    .arg(QLatin1String(bereiche[i].first))
                                    .arg(tinte.width() * skala)
                                    .arg(tinte.height() * skala)
                                    .arg(skala)
                                    .arg(alt.width())
                                    .arg(alt.height());
            qInfo("%s", qPrintable(was));
            // In logical pixels the ink keeps its size within a fifth: another
            // font draws it (Liberation Sans' capitals stand 8 px high where
            // the bitmap font's stand 9), and edges round to device pixels.
            // The bitmap font's glyphs drawn small at scaled advances stay
            // about as high in device pixels as at 100 %.
            QVERIFY2(tinte.width() >= 0.8 * alt.width() && tinte.width() <= 1.2 * alt.width() + 1,
                     qPrintable(was));
            QVERIFY2(tinte.height() >= 0.8 * alt.height() && tinte.height() <= 1.2 * alt.height() + 1,
                     qPrintable(was));
            // Centred as at 100 %: the ink's middle within a pixel of its place.
            QVERIFY2(qAbs(tinte.center().y() - alt.center().y()) <= 1.0, qPrintable(was));
        }
    }

    void dunklePaletteLogoLesbar()
    {
        const QImage bild =
            Aufnahme({QStringLiteral("QT_QPA_PLATFORMTHEME=gtk3"), QStringLiteral("GTK_THEME=Adwaita:dark")});
        QVERIFY2(!bild.isNull(), "no screenshot");
        // The palette is dark indeed: the face beside the notation list.
        QVERIFY2(Leuchtdichte(bild.pixel(120, 176)) < 0.1, "the dark palette was not applied");
        // The wordmark "Tintaro": its darkest ink against the most common
        // colour around it.
        const QRect wort(241, 99, 77, 22);
        QHash<QRgb, int> anzahl;
        QRgb tinte = bild.pixel(wort.topLeft());
        for (int y = wort.top(); y <= wort.bottom(); ++y)
            for (int x = wort.left(); x <= wort.right(); ++x) {
                const QRgb p = bild.pixel(x, y);
                ++anzahl[p];
                if (Leuchtdichte(p) < Leuchtdichte(tinte))
                    tinte = p;
            }
        QRgb grund = anzahl.begin().key();
        for (auto it = anzahl.begin(); it != anzahl.end(); ++it)
            if (it.value() > anzahl.value(grund))
                grund = it.key();
        const double kontrast = Kontrast(tinte, grund);
        qInfo("wordmark contrast %.1f:1", kontrast);
        QVERIFY2(kontrast >= 3.0, qPrintable(QStringLiteral("wordmark contrast %1:1").arg(kontrast)));
    }
};

QTEST_GUILESS_MAIN(E2eSkalierung)
#include "e2e_skalierung.moc"

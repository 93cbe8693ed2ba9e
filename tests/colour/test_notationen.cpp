// SPDX-License-Identifier: GPL-3.0-or-later
// The notation table: each row complete for its kind, each editable row
// reading back what it writes, the HTML row's reads in the fields' order,
// and list indices that map to their own row only.
#include "colour/notationen.h"

#include <QSet>
#include <QTest>

#include <stdexcept>

Q_DECLARE_METATYPE(const Notation*)

namespace {

NotationsEingabe Eingabe(int rot, int gruen, int blau)
{
    return {QString::number(rot), QString::number(gruen), QString::number(blau), FarbeBilden(rot, gruen, blau)};
}

void JedeZeile()
{
    QTest::addColumn<const Notation*>("art");
    for (const Notation& art : Notationen)
        QTest::newRow(art.eintrag) << &art;
}

} // namespace

class TestNotationen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zeilenSindVollstaendig_data() { JedeZeile(); }

    // An editable row needs its reader, its key filter and its length; a
    // read-only row with any of them would be half editable.
    void zeilenSindVollstaendig()
    {
        QFETCH(const Notation*, art);
        QVERIFY(art->schreiben);
        QVERIFY(art->beschriftungsBreite > 0);
        QVERIFY2(QString::fromLatin1(art->beschriftung).endsWith(u' '), art->beschriftung);
        QCOMPARE(art->zeichenErlaubt != nullptr, !art->NurLesen());
        QCOMPARE(art->laenge > 0, !art->NurLesen());
        // The refresh writes a row from the number fields only before the
        // preview; it must not read the preview's stale colour there.
        if (art->zeitpunkt == NotationsZeitpunkt::VorDerVorschau) {
            NotationsEingabe eingabe = Eingabe(18, 52, 86);
            const QString richtig = art->schreiben(eingabe);
            eingabe.vorschau = clWhite;
            QCOMPARE(art->schreiben(eingabe), richtig);
        }
    }

    // Names and entries tell the rows apart: the window finds fields by
    // name and a reader hears the entries.
    void namenUndEintraegeEinmalig()
    {
        QSet<QString> felder, eintraege, beschriftungen;
        for (const Notation& art : Notationen) {
            felder << QString::fromLatin1(art.feld);
            eintraege << QString::fromLatin1(art.eintrag);
            beschriftungen << QString::fromLatin1(art.beschriftung).trimmed();
        }
        QCOMPARE(felder.size(), qsizetype(Notationen.size()));
        QCOMPARE(eintraege.size(), qsizetype(Notationen.size()));
        QCOMPARE(beschriftungen.size(), qsizetype(Notationen.size()));
    }

    void liestZurueckWasSieSchreibt_data()
    {
        QTest::addColumn<const Notation*>("art");
        QTest::addColumn<int>("rot");
        QTest::addColumn<int>("gruen");
        QTest::addColumn<int>("blau");
        for (const Notation& art : Notationen) {
            if (art.NurLesen())
                continue;
            QTest::addRow("%s schwarz", art.eintrag) << &art << 0 << 0 << 0;
            QTest::addRow("%s weiss", art.eintrag) << &art << 255 << 255 << 255;
            QTest::addRow("%s 18/52/86", art.eintrag) << &art << 18 << 52 << 86;
            QTest::addRow("%s 171/205/239", art.eintrag) << &art << 171 << 205 << 239;
        }
    }

    // The refresh rewrites an editable field and runs its reader nested; a
    // reader that took the text for another colour would move the sliders.
    void liestZurueckWasSieSchreibt()
    {
        QFETCH(const Notation*, art);
        QFETCH(int, rot);
        QFETCH(int, gruen);
        QFETCH(int, blau);
        const QString text = art->schreiben(Eingabe(rot, gruen, blau));
        QCOMPARE(text.size(), art->laenge);
        QCOMPARE(art->lesen(text, FarbeBilden(1, 2, 3)), FarbeBilden(rot, gruen, blau));
        for (QChar zeichen : text)
            QVERIFY2(art->zeichenErlaubt(zeichen), qPrintable(text));
    }

    // A failing number field is reported by its text; with several, red's
    // before green's before blue's.
    void htmlLiestRotZuerst_data()
    {
        QTest::addColumn<QString>("rot");
        QTest::addColumn<QString>("gruen");
        QTest::addColumn<QString>("blau");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("rot und blau") << ""
                                      << "2"
                                      << "2 5"
                                      << "'' ist kein gültiger Integerwert";
        QTest::newRow("gruen und blau") << "1"
                                        << "2 5"
                                        << ""
                                        << "'2 5' ist kein gültiger Integerwert";
        QTest::newRow("nur blau") << "1"
                                  << "2"
                                  << "x"
                                  << "'x' ist kein gültiger Integerwert";
    }

    void htmlLiestRotZuerst()
    {
        QFETCH(QString, rot);
        QFETCH(QString, gruen);
        QFETCH(QString, blau);
        QFETCH(QString, meldung);
        const Notation& html = NotationAn(0);
        QCOMPARE(html.feld, "AnzeigeHTMLVoll");
        try {
            html.schreiben({rot, gruen, blau, clBlack});
            QFAIL("no error");
        } catch (const EConvertError& fehler) {
            QCOMPARE(fehler.Meldung(), meldung);
        }
    }

    // Each index of the list is its own row; no chosen entry is the last
    // row's, as it has always been; any other index is an error, not a
    // notation.
    void listenindex()
    {
        for (std::size_t i = 0; i < Notationen.size(); ++i) {
            QCOMPARE(&NotationAn(int(i)), &Notationen[i]);
            QCOMPARE(NotationsNummer(Notationen[i]), i);
        }
        QCOMPARE(&NotationAn(-1), &Notationen.back());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, NotationAn(int(Notationen.size())));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, NotationAn(-2));
    }
};

QTEST_APPLESS_MAIN(TestNotationen)
#include "test_notationen.moc"

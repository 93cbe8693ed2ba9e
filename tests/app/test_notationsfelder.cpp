// SPDX-License-Identifier: GPL-3.0-or-later
// The window built from the notation table, row by row: the list's entry at
// the row's place, its field alone shown when chosen, on the shared place,
// editable or read-only as the row says, named for readers, the Tab stop
// after the list, written by each refresh and copied by the copy button.
#include "fixture.h"

#include <QAccessible>
#include <QClipboard>

Q_DECLARE_METATYPE(const Notation*)

class TestNotationsfelder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listeHatJedeZeile()
    {
        Fenster f;
        QCOMPARE(f.ui->ComboBox1->count(), int(Notationen.size()));
        for (const Notation& art : Notationen)
            QCOMPARE(f.ui->ComboBox1->itemText(int(NotationsNummer(art))), QString::fromLatin1(art.eintrag));
    }

    void jedeZeile_data()
    {
        QTest::addColumn<const Notation*>("art");
        for (const Notation& art : Notationen)
            QTest::newRow(art.eintrag) << &art;
    }

    void jedeZeile()
    {
        QFETCH(const Notation*, art);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* w = f.form.get();
        auto* feld = w->findChild<TLabeledEdit*>(QString::fromLatin1(art->feld), Qt::FindDirectChildrenOnly);
        QVERIFY(feld);
        QCOMPARE(w->Notationsfeld(*art), feld);
        QCOMPARE(feld->isReadOnly(), art->NurLesen());
        QCOMPARE(feld->geometry(), f.ui->AnzeigeHTMLVoll->geometry());
        QCOMPARE(feld->Beschriftung()->text(), QString::fromLatin1(art->beschriftung));
        const QString name = QString::fromLatin1(art->beschriftung).trimmed();
        QCOMPARE(QAccessible::queryAccessibleInterface(feld)->text(QAccessible::Name), name);

        f.ui->ComboBox1->setCurrentIndex(int(NotationsNummer(*art)));
        for (TLabeledEdit* anderes : w->findChildren<TLabeledEdit*>())
            QCOMPARE(anderes->isVisibleTo(w), anderes == feld);

        // The refresh writes the row's own notation of the colour.
        f.Farbe(18, 52, 86);
        QCOMPARE(feld->text(),
                 art->schreiben(
                     {QStringLiteral("18"), QStringLiteral("52"), QStringLiteral("86"), FarbeBilden(18, 52, 86)}));

        f.ui->ComboBox1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.ui->ComboBox1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), feld);
        QTest::keyClick(feld, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.ui->Zwischenablage);

        QGuiApplication::clipboard()->setText(QStringLiteral("alt"));
        f.ui->Zwischenablage->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), feld->text());
        QVERIFY2(f.meldungen.isEmpty(), qPrintable(f.meldungen.join(u'|')));
    }
};

QTEST_MAIN(TestNotationsfelder)
#include "test_notationsfelder.moc"

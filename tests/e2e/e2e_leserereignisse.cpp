// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told while the user works, recorded where Qt hands
// its accessibility events to the platform's bridge (the window in the
// test's own process, on a private X server with an accessibility bus, for
// Qt sends its events only while a bridge is active): a field the user is not in
// moves its selection and caret unheard (the window still selects the HTML
// field's text at each refresh); what the window writes into the HTML field
// while the user types into it reaches readers as one change at the end,
// never as the deletion of a selected text; and every name a reader hears
// is free of blanks at its ends.
#include "../app/fixture.h"
#include "sitzung.h"
#include "zugangsbus.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QStackedWidget>

namespace {

// The events of the fields, as "objectName:kind".
QStringList& Mitschrift()
{
    static QStringList mitschrift;
    return mitschrift;
}

QString Art(QAccessible::Event typ)
{
    switch (typ) {
    case QAccessible::TextSelectionChanged: return QStringLiteral("Auswahl");
    case QAccessible::TextCaretMoved: return QStringLiteral("Caret");
    case QAccessible::TextInserted: return QStringLiteral("Eingefuegt");
    case QAccessible::TextRemoved: return QStringLiteral("Entfernt");
    case QAccessible::TextUpdated: return QStringLiteral("Ersetzt");
    default: return {};
    }
}

void Aufnehmen(QAccessibleEvent* ereignis)
{
    const QString art = Art(ereignis->type());
    if (art.isEmpty() || !qobject_cast<QLineEdit*>(ereignis->object()))
        return;
    QString eintrag = ereignis->object()->objectName() + u':' + art;
    if (ereignis->type() == QAccessible::TextUpdated) {
        const auto* ersetzt = static_cast<QAccessibleTextUpdateEvent*>(ereignis);
        eintrag += QStringLiteral(" %1>%2").arg(ersetzt->textRemoved(), ersetzt->textInserted());
    } else if (ereignis->type() == QAccessible::TextSelectionChanged) {
        const auto* auswahl = static_cast<QAccessibleTextSelectionEvent*>(ereignis);
        eintrag += QStringLiteral(" %1-%2").arg(auswahl->selectionStart()).arg(auswahl->selectionEnd());
    }
    Mitschrift() << eintrag;
}

// Records what reaches the platform while it lives.
struct Aufnahme {
    Aufnahme()
    {
        Mitschrift().clear();
        QAccessible::installUpdateHandler(Aufnehmen);
    }
    ~Aufnahme() { QAccessible::installUpdateHandler(nullptr); }
};

void NamenSammeln(QAccessibleInterface* zugang, QStringList& namen, int tiefe = 0)
{
    if (!zugang || tiefe > 12)
        return;
    namen << zugang->text(QAccessible::Name);
    for (int i = 0; i < zugang->childCount(); ++i)
        NamenSammeln(zugang->child(i), namen, tiefe + 1);
}

} // namespace

class E2eLeserereignisse : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 15000); }

    // A slider moved by the user rewrites every notation and number field
    // and selects the HTML field's text: readers hear the new texts, but no
    // selection or caret of a field the user is not in.
    void felderOhneFokusBleibenStill()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.ScrollBarGruen->setFocus();
        QStringList gehoert;
        {
            const Aufnahme aufnahme;
            QTest::keyClick(ui.ScrollBarGruen, Qt::Key_Right);
            gehoert = Mitschrift();
        }
        QCOMPARE(ui.AnzeigeHTMLVoll->Text(), QStringLiteral("#000100"));
        QCOMPARE(ui.AnzeigeHTMLVoll->selectedText(), QStringLiteral("#000100"));
        QVERIFY2(gehoert.contains(QStringLiteral("AnzeigeHTMLVoll:Ersetzt #000000>#000100")),
                 qPrintable(gehoert.join(u'|')));
        QVERIFY2(gehoert.filter(QStringLiteral(":Auswahl")).isEmpty()
                     && gehoert.filter(QStringLiteral(":Caret")).isEmpty(),
                 qPrintable(gehoert.join(u'|')));
    }

    // Leaving the HTML field drops its selection unheard.
    void verlassenesFeldBleibtStill()
    {
        Fenster f;
        QVERIFY(f.Zeigen());
        const Elemente& ui = *f.ui;
        ui.AnzeigeHTMLVoll->setFocus(Qt::TabFocusReason);
        ui.AnzeigeHTMLVoll->selectAll();
        QStringList gehoert;
        {
            const Aufnahme aufnahme;
            ui.Zwischenablage->setFocus(Qt::TabFocusReason);
            gehoert = Mitschrift();
        }
        QVERIFY(!ui.AnzeigeHTMLVoll->hasSelectedText());
        QVERIFY2(gehoert.filter(QStringLiteral("AnzeigeHTMLVoll:")).isEmpty(), qPrintable(gehoert.join(u'|')));
    }

    // The last character of a code typed into the focused HTML field: the
    // window sets the sliders, which rewrite the field three times, and
    // selects its text. Readers hear the typed character, the field's text
    // where the window changed it, and the selection: no deletion of what
    // the field held when it was selected.
    void getipptesZeichen_data()
    {
        QTest::addColumn<QString>("vorher");  // typed before
        QTest::addColumn<QString>("zeichen"); // the character typed last
        QTest::addColumn<QString>("ersetzt"); // the one change of the text readers hear besides it
        QTest::addColumn<bool>("ausgewaehlt");
        QTest::newRow("siebtes") << "#12C0F"
                                 << "F"
                                 << "" << true;
        QTest::newRow("klein geschrieben") << "#12c0f"
                                           << "f"
                                           << "#12c0ff>#12C0FF" << true;
        QTest::newRow("die Farbe, die schon gilt") << "#00000"
                                                   << "0"
                                                   << "" << true;
        QTest::newRow("sechstes") << "#12C0"
                                  << "F"
                                  << "" << false;
    }

    void getipptesZeichen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, zeichen);
        QFETCH(QString, ersetzt);
        QFETCH(bool, ausgewaehlt);
        Fenster f;
        QVERIFY(f.Zeigen());
        auto* feld = f.ui->AnzeigeHTMLVoll;
        feld->setFocus(Qt::TabFocusReason);
        feld->selectAll();
        QTest::keyClicks(feld, vorher);
        QCOMPARE(feld->Text(), vorher);
        QStringList gehoert;
        {
            const Aufnahme aufnahme;
            QTest::keyClicks(feld, zeichen);
            gehoert = Mitschrift().filter(QStringLiteral("AnzeigeHTMLVoll:"));
        }
        const QString alles = gehoert.join(u'|');
        QVERIFY2(gehoert.value(0) == u"AnzeigeHTMLVoll:Eingefuegt", qPrintable(alles));
        QVERIFY2(gehoert.filter(QStringLiteral(":Entfernt")).isEmpty(), qPrintable(alles));
        QCOMPARE(gehoert.filter(QStringLiteral(":Ersetzt")),
                 ersetzt.isEmpty() ? QStringList()
                                   : QStringList{QStringLiteral("AnzeigeHTMLVoll:Ersetzt ") + ersetzt});
        QCOMPARE(gehoert.filter(QStringLiteral(":Auswahl")),
                 ausgewaehlt ? QStringList{QStringLiteral("AnzeigeHTMLVoll:Auswahl 0-7")} : QStringList());
        QVERIFY2(gehoert.filter(QStringLiteral(":Caret")).size() <= 1, qPrintable(alles));
        QCOMPARE(feld->hasSelectedText(), ausgewaehlt);
        if (ausgewaehlt)
            QCOMPARE(feld->selectedText(), feld->Text());
    }

    // Names as readers hear them: the captions "HTML ", "RGB " and
    // "TColor " keep their blank on screen only; the swatches' stop is
    // entered through a named group.
    void namenOhneRandleerzeichen()
    {
        Fenster f;
        QStringList namen;
        NamenSammeln(QAccessible::queryAccessibleInterface(f.form.get()), namen);
        QVERIFY(namen.contains(QStringLiteral("HTML")));
        for (const QString& name : std::as_const(namen))
            QVERIFY2(name == name.trimmed(), qPrintable(u'\'' + name + u'\''));
        QCOMPARE(f.ui->AnzeigeHTMLVoll->Beschriftung()->text(), QStringLiteral("HTML "));
        QCOMPARE(
            QAccessible::queryAccessibleInterface(f.ui->AnzeigeHTMLVoll->Beschriftung())->text(QAccessible::Name),
            QStringLiteral("HTML"));
        // A named group of its four pages, in their order.
        QAccessibleInterface* paletten = QAccessible::queryAccessibleInterface(f.ui->Farbpaletten);
        QCOMPARE(paletten->text(QAccessible::Name), QStringLiteral("Farbpaletten"));
        QCOMPARE(paletten->role(), QAccessible::Grouping);
        QCOMPARE(paletten->childCount(), 4);
        for (int seite = 0; seite < 4; ++seite) {
            QCOMPARE(paletten->child(seite)->object(), static_cast<QObject*>(f.ui->Pal[seite]));
            QCOMPARE(paletten->indexOfChild(paletten->child(seite)), seite);
        }
    }
};

int main(int argc, char** argv)
{
    XServer x;
    if (!x.Laeuft())
        return 1;
    ZugangsBus bus(x.Anzeige());
    if (!bus.Bereit())
        return 1;
    for (const QString& eintrag : bus.Umgebung())
        qputenv(eintrag.section(u'=', 0, 0).toLatin1(), eintrag.section(u'=', 1).toUtf8());
    qputenv("DISPLAY", x.Anzeige().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("WAYLAND_DISPLAY");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    E2eLeserereignisse test;
    return QTest::qExec(&test, argc, argv);
}

#include "e2e_leserereignisse.moc"

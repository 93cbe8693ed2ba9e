// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lesegrenzen.h"

#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

// The places between characters as the user sees them (a letter with its
// accents is one), from 0 to the length. The finder only moves forward
// here, so the walk ends.
QList<int> Zeichengrenzen(const QString& text)
{
    QList<int> grenzen{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype stelle = finder.toNextBoundary(); stelle > grenzen.back() && stelle <= text.size();
         stelle = finder.toNextBoundary())
        grenzen << int(stelle);
    if (grenzen.back() != text.size())
        grenzen << int(text.size());
    return grenzen;
}

bool Wortzeichen(const QString& text, int stelle)
{
    char32_t zeichen = text.at(stelle).unicode();
    if (QChar::isHighSurrogate(zeichen) && stelle + 1 < text.size() && text.at(stelle + 1).isLowSurrogate())
        zeichen = QChar::surrogateToUcs4(text.at(stelle), text.at(stelle + 1));
    return QChar::isLetterOrNumber(zeichen);
}

// Where words and what stands between them begin, and the end.
QList<int> Wortgrenzen(const QString& text)
{
    const QList<int> zeichen = Zeichengrenzen(text);
    QList<int> grenzen{0};
    bool voriges = false; // the character before belongs to a word
    for (int i = 0; i + 1 < zeichen.size(); ++i) {
        const int von = zeichen[i];
        // "#" and "$" lead the number they introduce.
        const bool fuehrt = (text.at(von) == u'#' || text.at(von) == u'$') && zeichen[i + 1] == von + 1
            && i + 2 < zeichen.size() && Wortzeichen(text, zeichen[i + 1]);
        const bool wort = fuehrt || Wortzeichen(text, von);
        if (i > 0 && (wort != voriges || fuehrt))
            grenzen << von;
        voriges = wort;
    }
    grenzen << int(text.size());
    return grenzen;
}

QString Antworten(const Textstueck& stueck, int* anfang, int* ende)
{
    *anfang = stueck.anfang;
    *ende = stueck.ende;
    return stueck.text;
}

// Qt's interface of a line edit or spin box: everything goes to it but the
// boundary questions, which TextgrenzenSicher answers from its text.
class Textfeldhuelle : public QAccessibleInterface, public TextgrenzenSicher {
public:
    explicit Textfeldhuelle(QAccessibleInterface* qt)
        : qt_(qt), qtNummer_(QAccessible::uniqueId(qt)), qtText_(qt->textInterface())
    {}
    // Qt's interface goes with this one; it may be gone already when the
    // object's end took both.
    ~Textfeldhuelle() override { QAccessible::deleteAccessibleInterface(qtNummer_); }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation art) const override
    {
        return qt_->relations(art);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* kind) const override { return qt_->indexOfChild(kind); }
    QString text(QAccessible::Text art) const override { return qt_->text(art); }
    void setText(QAccessible::Text art, const QString& text) override { qt_->setText(art, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void virtual_hook(int id, void* daten) override { qt_->virtual_hook(id, daten); }
    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return qtText_ ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
        return qt_->interface_cast(art);
    }

    void selection(int index, int* anfang, int* ende) const override { qtText_->selection(index, anfang, ende); }
    int selectionCount() const override { return qtText_->selectionCount(); }
    void addSelection(int anfang, int ende) override { qtText_->addSelection(anfang, ende); }
    void removeSelection(int index) override { qtText_->removeSelection(index); }
    void setSelection(int index, int anfang, int ende) override { qtText_->setSelection(index, anfang, ende); }
    int cursorPosition() const override { return qtText_->cursorPosition(); }
    void setCursorPosition(int stelle) override { qtText_->setCursorPosition(stelle); }
    QString text(int anfang, int ende) const override { return qtText_->text(anfang, ende); }
    int characterCount() const override { return qtText_->characterCount(); }
    QRect characterRect(int stelle) const override { return qtText_->characterRect(stelle); }
    int offsetAtPoint(const QPoint& punkt) const override { return qtText_->offsetAtPoint(punkt); }
    void scrollToSubstring(int anfang, int ende) override { qtText_->scrollToSubstring(anfang, ende); }
    QString attributes(int stelle, int* anfang, int* ende) const override
    {
        return qtText_->attributes(stelle, anfang, ende);
    }

private:
    QAccessibleInterface* qt_;
    QAccessible::Id qtNummer_;
    QAccessibleTextInterface* qtText_;
};

} // namespace

Textstueck TextstueckSuchen(const QString& text, int stelle, int caret, QAccessible::TextBoundaryType art,
                            Textlage lage)
{
    const int laenge = int(text.size());
    if (stelle == -2)
        stelle = qBound(0, caret, laenge);
    else if (stelle == -1)
        stelle = laenge;
    if (stelle < 0 || stelle > laenge)
        return {};
    if (laenge == 0)
        return {QString(), 0, 0};
    QList<int> grenzen;
    switch (art) {
    case QAccessible::CharBoundary: grenzen = Zeichengrenzen(text); break;
    case QAccessible::WordBoundary: grenzen = Wortgrenzen(text); break;
    default: grenzen = {0, laenge}; break; // one line, one sentence
    }
    const int stuecke = int(grenzen.size()) - 1;
    int index = int(std::upper_bound(grenzen.cbegin(), grenzen.cend(), stelle) - grenzen.cbegin()) - 1;
    if (stelle == laenge && art != QAccessible::CharBoundary)
        index = stuecke - 1;
    index += lage == Textlage::Davor ? -1 : lage == Textlage::Danach ? 1 : 0;
    if (index < 0)
        return {QString(), 0, 0};
    if (index >= stuecke)
        return {QString(), laenge, laenge};
    return {text.mid(grenzen[index], grenzen[index + 1] - grenzen[index]), grenzen[index], grenzen[index + 1]};
}

QString TextgrenzenSicher::textBeforeOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                                            int* ende) const
{
    return Antworten(TextstueckSuchen(text(0, characterCount()), stelle, cursorPosition(), art, Textlage::Davor),
                     anfang, ende);
}

QString TextgrenzenSicher::textAtOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                                        int* ende) const
{
    return Antworten(TextstueckSuchen(text(0, characterCount()), stelle, cursorPosition(), art, Textlage::Bei),
                     anfang, ende);
}

QString TextgrenzenSicher::textAfterOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang,
                                           int* ende) const
{
    return Antworten(TextstueckSuchen(text(0, characterCount()), stelle, cursorPosition(), art, Textlage::Danach),
                     anfang, ende);
}

QAccessibleInterface* TextfeldZugang(QObject* objekt)
{
    static QObject* inArbeit = nullptr;
    if (objekt == inArbeit || !(qobject_cast<QLineEdit*>(objekt) || qobject_cast<QAbstractSpinBox*>(objekt)))
        return nullptr;
    // Qt makes its own interface while this factory steps aside, and keeps
    // it; Qt then keeps the one made here for the object, which is the one
    // every later question finds.
    inArbeit = objekt;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(objekt);
    inArbeit = nullptr;
    if (!qt || qt->object() != objekt)
        return nullptr;
    return new Textfeldhuelle(qt);
}

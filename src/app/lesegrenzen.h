// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears when it asks a one-line text of the window or
// of its colour dialog for the character, word, sentence, line or paragraph
// at, before or after an offset (as Orca does on Ctrl+Left).
//
// Qt's own answer (QAccessibleTextInterface::textAtOffset, Qt 6.4 to 6.8)
// never returns for a word or sentence at the end of a text, nor for a word
// at the start of a text that begins with a sign ("#000000", "$00563412",
// " 5"): it walks to the end, or before the start, where
// QTextBoundaryFinder::toNextBoundary answers -1 from then on, and waits for
// an answer of at least the text's length. Here the questions are answered
// without it.
#pragma once

#include <QAccessibleInterface>

class QObject;

// A piece of a text and its place in it; ("", -1, -1) where the offset is
// no place in the text.
struct Textstueck {
    QString text;
    int anfang = -1;
    int ende = -1;
};

enum class Textlage { Davor, Bei, Danach };

// The piece of the kind asked for at, before or after the offset; -2 is the
// caret, -1 the end. A line, sentence or paragraph is the whole text. A word
// is a run of letters and digits with the "#" or "$" that leads it
// ("#12C0FF", "$00563412", "RGB", "18"), or a run of what stands between
// words ("(", ","). The end holds no character; for the other kinds it
// belongs to the last piece.
Textstueck TextstueckSuchen(const QString& text, int stelle, int caret, QAccessible::TextBoundaryType art,
                            Textlage lage);

// A text whose boundary questions are answered from text() and
// cursorPosition() by TextstueckSuchen.
class TextgrenzenSicher : public QAccessibleTextInterface {
public:
    QString textBeforeOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang, int* ende) const override;
    QString textAtOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang, int* ende) const override;
    QString textAfterOffset(int stelle, QAccessible::TextBoundaryType art, int* anfang, int* ende) const override;
};

// The text of a control that has no character places or formats to offer
// (readers ask for them all the same).
class TextOhneLage : public TextgrenzenSicher {
public:
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* anfang, int* ende) const override
    {
        *anfang = 0;
        *ende = characterCount();
        return {};
    }
};

// For the accessible factory: Qt's own interface of a line edit or spin box
// (those of Qt's dialogs too), which answers everything as Qt does but the
// boundary questions of its text. Null for any other object.
QAccessibleInterface* TextfeldZugang(QObject* objekt);

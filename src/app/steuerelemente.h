// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls on top of Qt widgets, with the event rules the
// program relies on: a program write that changes a value runs the bound
// handler at once, nested and without a Qt signal; writing the same value
// runs nothing. User actions come in through Qt signals and reach the same
// handler through the default error handler.
#pragma once

#include "colour/farbe.h"

#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include <array>
#include <functional>

class QPainter;
class QPushButton;
class QKeyEvent;
class QInputMethodEvent;

using Handler = std::function<void()>;
// Sees each typed character before the field does; setting it to 0 discards it.
using KeyPressHandler = std::function<void(QChar& zeichen)>;

class TScrollBar : public QScrollBar {
    Q_OBJECT
public:
    TScrollBar(int min, int max, int kleinerSchritt, int grosserSchritt, QWidget* parent);

    Handler OnChange;

    int Position() const { return value(); }
    // Clamps to the range; runs OnChange only when the position changes.
    void PositionSetzen(int wert);

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    // Adds the focus mark while the slider has the keyboard focus.
    void paintEvent(QPaintEvent* ereignis) override;
};

// Number field: three positions, each a digit or a blank. Refused characters
// beep; deleting leaves a blank; Escape restores what the field held when it
// got the focus or was last written by the program.
class TMaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TMaskEdit(QWidget* parent);

    Handler OnExit;

    // The content with trailing blanks removed.
    QString Text() const;
    void TextSetzen(const QString& text);

protected:
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;

private:
    QString gemerkt_;
};

// One-line text field with a caption 3 px to its left, centred on it
// vertically; the caption is shown and hidden with the field.
class TLabeledEdit : public QLineEdit {
    Q_OBJECT
public:
    TLabeledEdit(const QString& beschriftung, int beschriftungsBreite, QWidget* parent);

    Handler OnChange;
    // Only typed characters reach it: keys that type none (Delete, arrows,
    // Home, End) and the context menu's paste pass by.
    KeyPressHandler OnKeyPress;

    QString Text() const { return text(); }
    // Runs OnChange only when the text differs, letter case counting.
    // Not limited by MaxLength.
    void TextSetzen(const QString& text);
    // Limits typing and pasting: an edit that inserts anything may not
    // leave the text longer than this. Program writes are never cut.
    void MaxLengthSetzen(int laenge);
    QLabel* Beschriftung() const { return beschriftung_; }
    void setVisible(bool sichtbar) override;
    // Places the caption by the field; also called after the field is placed
    // while hidden.
    void BeschriftungPlatzieren();

protected:
    bool event(QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void focusOutEvent(QFocusEvent* ereignis) override;
    void moveEvent(QMoveEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    class Laengengrenze;
    void AuswahlZeigen(bool zeigen);

    QLabel* beschriftung_;
    int beschriftungsBreite_;
    QString letzterText_;
    Laengengrenze* grenze_ = nullptr;
    bool programmSchreibt_ = false;
};

// The character a key event types, as a desktop edit field sees it: Ctrl
// with a letter types its control character (Ctrl+V is 22), Enter types 13,
// Escape 27; Delete, the arrows, Home and End type none (0).
QChar GetipptesZeichen(const QKeyEvent& ereignis);

// Raised or lowered one-pixel box in the desktop's button highlight and
// shadow colours.
class TBevel : public QWidget {
    Q_OBJECT
public:
    enum class Stil { Erhaben, Vertieft };
    TBevel(Stil stil, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* ereignis) override;

private:
    Stil stil_;
};

// A picture that reports a click.
class TImage : public QLabel {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent);
    Handler OnClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* ereignis) override;
    void mouseReleaseEvent(QMouseEvent* ereignis) override;

private:
    bool doppelklick_ = false; // the release ends a double click's second press
};

// Drop-down list of the desktop's system colours and "Ohne". A key that
// moves the selection in the open list selects the entry at once.
class TColorBox : public QComboBox {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* parent);

    Handler OnChange;
    Handler OnDropDown;

    TColor Selected() const;
    TColor EintragsWert(int index) const;
    TColor NoneColorColor() const { return ohneFarbe_; }
    // Repaints only when the colour differs.
    void NoneColorColorSetzen(TColor farbe);
    void showPopup() override;

    // Draws one entry: the swatch 1 px inside the row's height, the name
    // 5 px to its right; the selected entry in the highlight colours.
    void EintragMalen(QPainter& maler, const QRect& zeile, int index, bool gewaehlt) const;
    static constexpr int ItemHeight = 16;

protected:
    void paintEvent(QPaintEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    bool eventFilter(QObject* ziel, QEvent* ereignis) override;

private:
    void DarstellungEinrichten();

    TColor ohneFarbe_ = clBlack;
    bool listenTaste_ = false; // a key is being passed on to the open list
};

// The colour dialog. Color is the preset going in and, after OK, the chosen
// colour. The 16 custom colour slots belong to this dialog: empty when it is
// made, kept after OK, restored after Cancel and never saved anywhere.
class TColorDialog : public QColorDialog {
    Q_OBJECT
public:
    explicit TColorDialog(QWidget* parent);

    TColor Color = clBlack;
    // Shows the dialog modally; true for OK.
    bool Execute();

private:
    std::array<QRgb, 16> eigeneFarben_;
};

// Opens a drop-down list below its control, as a desktop list does,
// whatever the application's style prefers.
void ListeUntenOeffnen(QComboBox* liste);
// Puts a button's picture 5 px left of the first ink of its caption.
void BildAbstandSetzen(QPushButton* knopf);

// Reports every mouse press on a widget, whatever the button, the second
// press of a double click included.
void BeiMausdruck(QWidget* widget, Handler handler);

// The entries of the colour list: display name and value, in order.
struct FarblistenEintrag {
    QString name;
    TColor wert;
};
const QVector<FarblistenEintrag>& FarblistenEintraege();

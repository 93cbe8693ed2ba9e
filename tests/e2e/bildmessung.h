// SPDX-License-Identifier: GPL-3.0-or-later
// Measures on screenshots of the window: how sharp its text is drawn, and
// what its own title bars show.
#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QVector>

#include <optional>

// Of the pixels in `kasten` that belong to dark text on a plain face, the
// share in between the face and the ink: 0 for a bitmap font drawn 1:1,
// about a half for antialiased outlines at 200 %, near 1 where a compositor
// scaled the window up with a filter. The face is the box's most frequent
// grey; a pixel counts as text when it is more than a tenth of the way from
// the face towards black, and as ink beyond 85 % of the way. -1 when the box
// holds no text.
double Zwischengrauanteil(const QImage& bild, const QRect& kasten);

// Of the k × k blocks of `kasten` (from its top left) that hold text, the
// share whose pixels are all alike: 1 where the window was drawn at 100 %
// and its pixels were enlarged k times, well below that where the text was
// drawn at the scale. -1 when the box holds no text.
double Blockanteil(const QImage& bild, const QRect& kasten, int k);

// One of the program's own title bars as a screenshot shows it: where it
// lies and, for each of its columns, whether anything (a letter of the
// title, a button's sign) is drawn there on the bar's colour, which is that
// of its top left pixel.
struct Leistenbild {
    QRect feld;
    QRgb farbe = 0;
    QVector<bool> tinte;
};
Leistenbild LeisteLesen(const QImage& bild, const QRect& feld);
// Looks for such a bar, `hoehe` rows high in one of the colours, outside
// `ausser`: the first place, from the top, where a plain column of the bar's
// height starts a plain top row, of three times its height or more.
std::optional<Leistenbild> LeisteFinden(const QImage& bild, const QList<QRgb>& farben, int hoehe,
                                        const QRect& ausser);
// A box's own title bar against the main window's, `knopf` device pixels a
// button: the same sign in the last button's place and nothing else beside
// the title. With `woerter` above 0 the title is drawn as the main window's
// begins, up to the gap after its first `woerter` words (gaps between words
// are wider than `luecke`, those between letters are not), where a cut or
// elided one would differ or end inside a word; without, the title is short
// and leaves a button's place free. Empty when it holds, else what differs.
QString LeistenVergleich(const Leistenbild& box, const Leistenbild& haupt, int knopf, int luecke, int woerter);

#pragma once

#include "PPTData/PPTText.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QStringList>

class MyTextItem;
class QGraphicsItem;
class QTextCharFormat;
class QTextDocument;

namespace TextFixture {

using PPTText = Bralen::Kesh_Desktop::PPTData::PPTText;
using PPTParagraph = Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using PPTInline = Bralen::Kesh_Desktop::PPTData::PPTInline;
using PPTTextStyle = Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

// A run style of the given size in a font every machine has, filled black.
PPTTextStyle runStyle(double fontSize = 20);
// A courseware text with one run per paragraph, all in style.
PPTText paragraphs(const QStringList &texts, const PPTTextStyle &style = runStyle());

// The item painted alone into an image, on transparent unless told otherwise.
QImage render(QGraphicsItem *item, const QSize &size, const QColor &background = Qt::transparent);
// Pixels at least half opaque whose colour lies within tolerance of colour.
int countPixels(const QImage &image, const QColor &colour, int tolerance = 16, const QRect &area = QRect());
// Pixels that are not fully transparent.
int countOpaque(const QImage &image, const QRect &area = QRect());

// Character format of character `index` of the item's plain text.
QTextCharFormat formatAt(MyTextItem &item, int index);
// Makes the item's cursor select from anchor to position.
void select(MyTextItem &item, int anchor, int position);

// The layout height of a block and the height of its last line.
double blockHeight(QTextDocument *doc, int block);
double lastLineHeight(QTextDocument *doc, int block);

// The screen width the board is laid out for, restored when the guard ends.
class ScreenWidth
{
public:
    explicit ScreenWidth(int width);
    ~ScreenWidth();
};

} // namespace TextFixture

/*
 * Builds courseware texts for the text tests and reads formats, heights and pixels back from the
 * items that show them. Tests hand the built text to a MyTextItem, then pass the item or its
 * document to the helpers here. ScreenWidth changes the shared SizeControl, so it affects whatever
 * asks for sizes while it is alive.
 */
#include "TextFixture.h"

#include "BoardTestHelpers.h"
#include "ItemPictures.h"
#include "canvas/SizeControl.h"
#include "shapes/MyTextItem.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace TextFixture {

PPTTextStyle runStyle(double fontSize)
{
    PPTTextStyle style;
    style.fontName = QStringLiteral("WenQuanYi Micro Hei");
    style.fontSize = fontSize;
    style.fill.isWorking = true;
    style.fill.type = QStringLiteral("solid");
    style.fill.color = QStringLiteral("#FF000000");
    return style;
}

PPTText paragraphs(const QStringList &texts, const PPTTextStyle &style)
{
    PPTText text;
    for (const QString &line : texts) {
        PPTParagraph paragraph;
        paragraph.style.align = QStringLiteral("Left");
        PPTInline run;
        run.text = line;
        run.style = style;
        paragraph.inlines << run;
        text.paragraphs << paragraph;
    }
    return text;
}

QImage render(QGraphicsItem *item, const QSize &size, const QColor &background)
{
    // Once the pictures the item asked for (its fills) have arrived.
    return paintedSettled([&] { return TestSupport::renderItem(item, size, background); });
}

int countPixels(const QImage &image, const QColor &colour, int tolerance, const QRect &area)
{
    return TestSupport::countPixels(image, colour, tolerance, area);
}

QTextCharFormat formatAt(MyTextItem &item, int index)
{
    QTextCursor cursor(item.document());
    // charFormat() describes the character before the cursor, so character 0 is read from position
    // 1.
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

void select(MyTextItem &item, int anchor, int position)
{
    QTextCursor cursor(item.document());
    // The first call moves anchor and position together; the second leaves the anchor behind,
    // which makes the selection. An anchor after the position selects backwards.
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    item.setTextCursor(cursor);
}

int countOpaque(const QImage &image, const QRect &area)
{
    // A null area means the whole image; clipping any other area keeps pixel() within range.
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++count;
        }
    }
    return count;
}

double blockHeight(QTextDocument *doc, int block)
{
    // Asking for the size makes Qt finish the layout, so the block's lines are in place before
    // they are measured.
    doc->documentLayout()->documentSize();
    return doc->findBlockByNumber(block).layout()->boundingRect().height();
}

double lastLineHeight(QTextDocument *doc, int block)
{
    doc->documentLayout()->documentSize();
    QTextLayout *layout = doc->findBlockByNumber(block).layout();
    // The block must have at least one line, or the index would be -1.
    return layout->lineAt(layout->lineCount() - 1).height();
}

ScreenWidth::ScreenWidth(int width)
{
    // The height follows as 16:9 in whole numbers: 1280 gives 720.
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    // Later tests find 1920 by 1080, whatever was set before the guard.
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

} // namespace TextFixture

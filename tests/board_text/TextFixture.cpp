#include "TextFixture.h"

#include "SizeControl.h"

#include <QAbstractTextDocumentLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QTextBlock>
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

PPTText paragraphs(const QStringList& texts, const PPTTextStyle& style)
{
    PPTText text;
    for (const QString& line : texts) {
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

QImage render(QGraphicsItem* item, const QSize& size, const QColor& background)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QGraphicsScene scene(QRectF(QPointF(0, 0), size));
    scene.addItem(item);
    {
        QPainter painter(&image);
        scene.render(&painter, QRectF(QPointF(0, 0), size), scene.sceneRect());
    }
    scene.removeItem(item);
    return image;
}

int countPixels(const QImage& image, const QColor& colour, int tolerance, const QRect& area)
{
    const QRect r = area.isNull() ? image.rect() : area.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() >= 128 && qAbs(c.red() - colour.red()) <= tolerance
                && qAbs(c.green() - colour.green()) <= tolerance && qAbs(c.blue() - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

int countOpaque(const QImage& image, const QRect& area)
{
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

double blockHeight(QTextDocument* doc, int block)
{
    doc->documentLayout()->documentSize();
    return doc->findBlockByNumber(block).layout()->boundingRect().height();
}

double lastLineHeight(QTextDocument* doc, int block)
{
    doc->documentLayout()->documentSize();
    QTextLayout* layout = doc->findBlockByNumber(block).layout();
    return layout->lineAt(layout->lineCount() - 1).height();
}

ScreenWidth::ScreenWidth(int width)
{
    SizeControl::getInstance()->InitSize(QSize(width, width * 9 / 16));
}

ScreenWidth::~ScreenWidth()
{
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

}

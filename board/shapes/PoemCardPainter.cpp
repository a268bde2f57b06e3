/*
 * Draws a poem card straight into an image from its data. paint lays the theme's background on a
 * transparent canvas, then carries a running top coordinate through drawLine, which draws one line
 * of text and returns where the next may start. Lines are not wrapped: one wider than the band
 * between the margins ends in an ellipsis.
 */
#include "shapes/PoemCardPainter.h"

#include "canvas/SizeControl.h"
#include "shapes/PoemTheme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace PoemCardPainter {

namespace {

const char *const PoemFontFamily = "楷体";

QFont poemFont(int designPixels, double scale)
{
    QFont font(QString::fromUtf8(PoemFontFamily));
    // Qt refuses pixel sizes of 0 or less, hence the floor: 72 at scale 0.01 would be cut to 0.
    font.setPixelSize(qMax(1, int(designPixels * scale)));
    return font;
}

// Draws one centred line in the band and returns the band's remaining top.
double drawLine(QPainter &painter, const QString &text, const QFont &font, double top, double left, double width)
{
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRectF(left, top, width, metrics.height()),
                     Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    return top + metrics.height();
}

} // namespace

QImage paint(const PoemData &poem, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty size gives a null image, which cannot be painted on, so callers must expect one
    // back.
    if (size.isEmpty())
        return image;

    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QImage background(PoemTheme::backgroundPath(poem.theme));
    if (!background.isNull())
        painter.drawImage(QRect(QPoint(0, 0), size), background);

    // The same design lengths as the card widget, at the board's scale.
    const double scale = SizeControl::getInstance()->getNewSize(1000) / 1000.0;
    const double margin = 70 * scale;
    const double left = margin;
    // Keeps the band positive on narrow cards: 100 wide at scale 1 leaves 100 - 140 = -40, which
    // becomes 1.
    const double width = qMax(1.0, size.width() - 2 * margin);
    double top = margin + 40 * scale;
    const QColor accent = PoemTheme::accentColour(poem.theme);

    painter.setPen(accent);
    top = drawLine(painter, poem.title, poemFont(72, scale), top, left, width) + 20 * scale;
    top = drawLine(painter, poem.author, poemFont(40, scale), top, left, width) + 20 * scale;
    painter.setPen(Qt::black);
    const QFont lineFont = poemFont(46, scale);
    for (const auto &paragraph : poem.paragraphs) {
        // Lines starting below the bottom edge could not be seen.
        if (top >= size.height())
            break;
        QString line;
        for (const PeomInlineData &run : paragraph)
            line += run.Text;
        top = drawLine(painter, line, lineFont, top, left, width);
    }
    return image;
}

} // namespace PoemCardPainter

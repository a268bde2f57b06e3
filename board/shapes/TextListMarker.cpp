/*
 * Builds the marker of a list paragraph as a path and the position to draw it at. Discs, circles
 * and squares take their size from the height of the anchor box, while numbered styles take their
 * text from label, which gets its Roman digits from lowerRoman, and turn it into a filled path.
 * Nothing changeable is kept between calls.
 */
#include "shapes/TextListMarker.h"

#include "canvas/SizeControl.h"
#include "shapes/TextConstants.h"

#include <QFont>
#include <QFontMetricsF>

namespace TextListMarker {

// Zero or a negative n passes through the loops untouched and gives an empty string.
QString lowerRoman(int n)
{
    // The subtractive pairs stand among the plain digits in falling order, so the greedy loop
    // needs no special case: 14 takes "x", then "iv". Another order would break this.
    static const struct
    {
        int value;
        const char *digits;
    } numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                    {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString text;
    for (const auto &numeral : numerals) {
        while (n >= numeral.value) {
            text += QLatin1String(numeral.digits);
            n -= numeral.value;
        }
    }
    return text;
}

QString label(QTextListFormat::Style style, int paragraph)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return QString::number(paragraph + 1) + QLatin1Char('.');
    case QTextListFormat::ListLowerAlpha:
        return QString(QChar(ushort('a' + paragraph))) + QLatin1Char('.');
    case QTextListFormat::ListUpperAlpha:
        return QString(QChar(ushort('A' + paragraph))) + QLatin1Char('.');
    case QTextListFormat::ListLowerRoman:
        return lowerRoman(paragraph + 1) + QLatin1Char('.');
    default:
        return QString();
    }
}

Marker marker(QTextListFormat::Style style, bool filledSquares, int paragraph, const QRectF &anchor, int pixelSize)
{
    const double x = anchor.x();
    const double y = anchor.y();
    const double h = anchor.height();
    const SizeControl *size = SizeControl::getInstance();
    Marker made;
    // Shapes are a third of the box high and start a third down, so they fill its middle third:
    // with h = 30, from y + 10 to y + 20.
    const QPointF shapePosition(x - size->getNewSize(TextConstants::ShapeMarkerDistance), y + h / 3);
    switch (style) {
    case QTextListFormat::ListDisc:
    case QTextListFormat::ListCircle:
        made.path.addEllipse(QRectF(0, 0, h / 3, h / 3));
        made.filled = style == QTextListFormat::ListDisc;
        made.position = shapePosition;
        break;
    case QTextListFormat::ListSquare:
        made.path.addRect(QRectF(0, 0, h / 3, h / 3));
        made.filled = filledSquares;
        made.position = shapePosition;
        break;
    case QTextListFormat::ListDecimal:
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha:
    case QTextListFormat::ListLowerRoman: {
        QFont font;
        // QFont takes only pixel sizes above 0, so anything lower becomes 1.
        font.setPixelSize(qMax(1, pixelSize));
        const QString text = label(style, paragraph);
        const QFontMetricsF metrics(font);
        made.path.addText(QPointF(0, 0), font, text);
        made.filled = true;
        // The path starts on the text's baseline, hence one descent above the bottom of the box.
        // Taking off the label's width makes longer labels grow to the left, with the same gap
        // before the text.
        made.position =
            QPointF(x - size->getNewSize(TextConstants::LabelMarkerDistance) - metrics.horizontalAdvance(text),
                    y + h - metrics.descent());
        break;
    }
    default:
        break;
    }
    return made;
}

QPen pen()
{
    return QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace TextListMarker

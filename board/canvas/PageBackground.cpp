/*
 * Turns a page's background description into a brush and paints with it. Whatever yields no usable
 * colour or gradient ends as plain paper, so brush() has a fill to return in each case.
 */
#include "canvas/PageBackground.h"

#include "canvas/ElementTool.h"

#include "PPTData/PPTBrush.h"

#include <QPainter>

namespace {

QBrush plainPaper()
{
    return QBrush(QColor::fromRgba(PageBackground::PlainColour), Qt::SolidPattern);
}

// The colour of a solid background; invalid for a text that gives none.
QColor solidColour(QString const &text)
{
    // "#FF8800" has 7 characters and "#80FF8800" has 9.
    const bool hexForm = text.size() == 7 || text.size() == 9;
    return hexForm ? ElementTool::ToColor(text) : QColor();
}

} // namespace

QBrush PageBackground::brush(PPTBrush const &background, QRectF const &rect)
{
    if (background.type == QLatin1String("solid")) {
        const QColor colour = solidColour(background.color);
        return colour.isValid() ? QBrush(colour, Qt::SolidPattern) : plainPaper();
    }
    if (background.type == QLatin1String("gradient")) {
        const QBrush gradient = ElementTool::GetSolidOrGradBrush(background, rect);
        return gradient.style() == Qt::NoBrush ? plainPaper() : gradient;
    }
    return plainPaper();
}

void PageBackground::fill(QPainter &painter, QRectF const &rect, QBrush const &brush)
{
    // A translucent colour or gradient stop would otherwise mix with whatever the painter already
    // holds there.
    if (!brush.isOpaque())
        painter.fillRect(rect, plainPaper());
    painter.fillRect(rect, brush);
}

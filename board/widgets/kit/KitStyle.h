#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QString>

// The kit's common look and the small drawing helpers its widgets share.
namespace KitStyle {

inline QColor accentBlue()
{
    return QColor(20, 134, 250);
} // "#1486FA"
inline QColor hoverGrey()
{
    return QColor(238, 238, 238);
} // "#EEEEEE"
inline QColor dotGrey()
{
    return QColor(136, 136, 136);
} // "#888888"
inline QColor swatchFrame()
{
    return QColor(224, 224, 224);
} // "#E0E0E0"
inline QColor labelGrey()
{
    return QColor(102, 102, 102);
} // "#666666"
inline QColor menuText()
{
    return QColor(68, 68, 68);
}
inline QColor disabledText()
{
    return QColor(170, 170, 170);
}

// A solid pen of the given colour and width with square cap and bevel join.
inline QPen strokePen(QColor const &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

// A solid pen with round cap and round join.
inline QPen roundPen(QColor const &color, qreal width)
{
    return QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// "QLabel{color: rgba(r, g, b, a);}" for a text label.
QString labelColorStyle(QColor const &color);

// A colour swatch without colour: fully transparent, painted white with a slash.
inline bool isNoColor(QColor const &color)
{
    return color.isValid() && color.alpha() == 0;
}

// Loads a picture from a resource path or file; a missing picture is logged and
// gives a null pixmap.
QPixmap loadPicture(QString const &path);

} // namespace KitStyle

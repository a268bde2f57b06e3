/*
 * Paints a picture-and-text button in one of two looks. The picture setters load and store, the
 * enter and leave events keep the hover flag and request a repaint, and paintEvent chooses the
 * look from the type. Both looks share the same background and picture-and-text helpers, and fill
 * the background first so that picture and text land on top of it.
 */
#include "CheckStatusButton.h"

#include "CommonUITool.h"

#include <QPainter>
#include <QPainterPath>

namespace LibMagnifier {

CheckStatusButton::CheckStatusButton(QWidget *parent)
    : QPushButton(parent)
    , m_textFont(QStringLiteral("Microsoft YaHei"), 14)
{
    setFont(m_textFont);
}

// Stores without calling update(), so whoever swaps the picture of a visible button has to repaint
// it.
void CheckStatusButton::setNormalImage(QString const &path, int width, int height)
{
    if (!path.isEmpty())
        m_normalImage = QPixmap(path);
    m_normalImageWidth = width;
    m_normalImageHeight = height;
}

void CheckStatusButton::setCheckedImage(QString const &path, int width, int height)
{
    if (!path.isEmpty())
        m_checkedImage = QPixmap(path);
    m_checkedImageWidth = width;
    m_checkedImageHeight = height;
}

void CheckStatusButton::setTxtFont(QFont const &font)
{
    m_textFont = font;
    setFont(font);
}

// QWidget's default would handle the second press like an ordinary press, and its release would
// click again.
void CheckStatusButton::mouseDoubleClickEvent(QMouseEvent *)
{
}

void CheckStatusButton::enterEvent(QEvent *)
{
    m_hovered = true;
    update();
}

void CheckStatusButton::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void CheckStatusButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (m_type == ButtonShow_ImageAboveTextHighlight)
        paintHighlightLook(painter);
    else
        paintCheckedLook(painter);
}

void CheckStatusButton::paintCheckedLook(QPainter &painter)
{
    // A checked button under the pointer gets both backgrounds; the checked one comes second, so
    // an opaque checked colour hides the hover colour.
    if (m_hovered)
        fillBackground(painter, m_hoverBgColor);
    if (!isChecked()) {
        paintImageAndText(painter, m_normalImage, QSize(m_normalImageWidth, m_normalImageHeight), m_normalTextColor);
        return;
    }
    fillBackground(painter, m_checkBgColor);
    paintImageAndText(painter, m_checkedImage, QSize(m_checkedImageWidth, m_checkedImageHeight), m_checkTextColor);
}

void CheckStatusButton::paintHighlightLook(QPainter &painter)
{
    // This look highlights hover with the checked background colour; m_hoverBgColor plays no part
    // in it.
    if (isEnabled() && m_hovered)
        fillBackground(painter, m_checkBgColor);
    paintImageAndText(painter, m_normalImage, QSize(m_normalImageWidth, m_normalImageHeight), m_normalTextColor);
}

void CheckStatusButton::fillBackground(QPainter &painter, QColor const &color)
{
    QPainterPath path;
    CommonUITool::GetRadiusRectPath(path, m_borderRadius, 0, 0, width(), height());
    painter.fillPath(path, color);
}

void CheckStatusButton::paintImageAndText(QPainter &painter, QPixmap const &image, QSize const &imageSize,
                                          QColor const &textColor)
{
    // Every look places its picture by the normal picture's drawn size.
    const int imageWidth = m_normalImageWidth;
    const int imageHeight = m_normalImageHeight;
    const int x = int((width() - imageWidth) * 0.5);
    // With text, 40% of the spare height goes above the picture. A 60-pixel button with a 34-pixel
    // picture and a 12-pixel font gives (60 - 34 - 10) * 0.4 = 6.4, so y is 6. The font should be
    // sized in pixels, since pixelSize() is -1 for one sized in points.
    const int y = text().isEmpty() ? int((height() - imageHeight) * 0.5)
                                   : int((height() - imageHeight - (m_textFont.pixelSize() - 2)) * 0.4);
    if (!image.isNull())
        painter.drawPixmap(x, y, imageSize.width(), imageSize.height(), image);
    if (text().isEmpty())
        return;
    painter.setPen(textColor);
    painter.setFont(m_textFont);
    painter.drawText(QRect(QPoint(0, y + imageHeight), rect().bottomRight()), Qt::AlignCenter, text());
}

} // namespace LibMagnifier

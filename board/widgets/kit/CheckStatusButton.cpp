/*
 * Paints an image-and-text button in one of seven layouts and keeps its own checked and hovered
 * flags, which the painting code reads. Clicks reach onGroupClicked or go straight out as
 * CheckClicked, depending on which enable method connected them. In group mode, clicking an
 * unchecked button calls setChecked on the CheckStatusButtons under its parent, true for itself
 * and false for the rest. paintEvent hands over to one helper per layout, and several of these
 * treat hover like the checked state.
 */
#include "widgets/kit/CheckStatusButton.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont defaultTextFont()
{
    QFont font(QStringLiteral("Microsoft YaHei"));
    font.setPointSize(14);
    return font;
}

// Draws a pixmap scaled into the target rectangle; nothing for a null pixmap.
void drawScaled(QPainter &painter, QRect const &target, QPixmap const &pixmap)
{
    // Image sizes start at -1, so a button whose size was not set draws no picture.
    if (!pixmap.isNull() && target.width() > 0 && target.height() > 0)
        painter.drawPixmap(target, pixmap);
}

void fillIfSet(QPainter &painter, QPainterPath const &path, QColor const &color)
{
    // A default-constructed QColor is invalid and stands for a colour the owner has not set.
    if (color.isValid())
        painter.fillPath(path, color);
}

void fillIfSet(QPainter &painter, QRect const &rect, QColor const &color)
{
    if (color.isValid())
        painter.fillRect(rect, color);
}

} // namespace

CheckStatusButton::CheckStatusButton(QWidget *parent)
    : QPushButton(parent)
    , m_ringRadius(KitHost::size(8))
    , m_borderPadding(KitHost::size(2))
    , m_textFont(defaultTextFont())
{
    setFont(m_textFont);
}

void CheckStatusButton::setEnableCheck(bool on)
{
    m_checkable = on;
    if (on)
        connect(this, &QPushButton::clicked, this, &CheckStatusButton::onGroupClicked);
}

void CheckStatusButton::setEnableCheckTransparent()
{
    // Signal to signal: the click is passed on without touching m_checked.
    connect(this, &QPushButton::clicked, this, &CheckStatusButton::CheckClicked);
}

void CheckStatusButton::setChecked(bool checked)
{
    // This hides QAbstractButton::setChecked, which is not virtual; a call through a Qt base
    // pointer reaches Qt's own state instead of m_checked.
    if (!m_checkable)
        return;
    m_checked = checked;
    emit toggleCheck(checked);
    update();
}

void CheckStatusButton::setCheckedStatus(bool checked)
{
    m_checked = checked;
    // An owner may have held the hover flag on while a pop-up was open; left set, it would keep
    // the button highlighted.
    if (!checked)
        m_hovered = false;
    update();
}

void CheckStatusButton::setNormalImage(QString const &path, int width, int height)
{
    // An empty path keeps the current picture, while the size below is still replaced.
    if (!path.isEmpty())
        m_normalImage = KitStyle::loadPicture(path);
    m_normalImageWidth = width;
    m_normalImageHeight = height;
}

void CheckStatusButton::setNormalImage(QPixmap &pixmap, int width, int height)
{
    m_normalImage = pixmap;
    m_normalImageWidth = width;
    m_normalImageHeight = height;
}

void CheckStatusButton::setCheckedImage(QString const &path, int width, int height)
{
    if (!path.isEmpty())
        m_checkedImage = KitStyle::loadPicture(path);
    m_checkedImageWidth = width;
    m_checkedImageHeight = height;
}

void CheckStatusButton::setNormalColor(QColor const &color, int radius)
{
    m_normalColor = color;
    m_borderRadius = radius;
}

void CheckStatusButton::setTxtFont(QFont const &font)
{
    // paintEvent draws with m_textFont, but paintRingedImageAboveText measures with font(), so
    // both must stay the same.
    m_textFont = font;
    setFont(font);
}

void CheckStatusButton::onGroupClicked()
{
    // Clicking the checked button does not uncheck it; the owner is told through CheckClicked and
    // can, for example, open a pop-up.
    if (m_checked) {
        emit CheckClicked();
        return;
    }
    if (m_manualCheck)
        return;
    QObject *owner = parent();
    if (!owner)
        return;
    // findChildren searches recursively, so buttons nested inside the parent's other child widgets
    // belong to the group too.
    const QList<CheckStatusButton *> group = owner->findChildren<CheckStatusButton *>();
    // Each checkable button emits toggleCheck here, true for the clicked one and false for the
    // others; buttons without group mode ignore the call.
    for (CheckStatusButton *button : group)
        button->setChecked(button == this);
    if (auto *ownerWidget = qobject_cast<QWidget *>(owner))
        ownerWidget->update();
}

void CheckStatusButton::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is swallowed: one click only.
}

void CheckStatusButton::enterEvent(QEvent *event)
{
    m_hovered = true;
    setCursor(Qt::PointingHandCursor);
    update();
    QPushButton::enterEvent(event);
}

void CheckStatusButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    setCursor(Qt::ArrowCursor);
    update();
    QPushButton::leaveEvent(event);
}

QColor CheckStatusButton::textColor() const
{
    // The checked colour is tested first, so a button that is both checked and disabled keeps it
    // when it is set.
    if (m_checked && m_checkTextColor.isValid())
        return m_checkTextColor;
    if (!isEnabled() && m_disableTextColor.isValid())
        return m_disableTextColor;
    return m_normalTextColor;
}

void CheckStatusButton::paintEvent(QPaintEvent *)
{
    if (m_type < ButtonShow_ImageAboveText || m_type > ButtonShow_ImageOnly)
        return;

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setFont(m_textFont);

    const int p = m_normalPadding;
    QPainterPath frame;
    // The last four arguments are edges, not a size: padding 4 on a button 60 wide puts the sides
    // at 4 and 55.
    KitHost::appendRoundedRect(frame, m_borderRadius, p, p, width() - 1 - p, height() - 1 - p);

    switch (m_type) {
    case ButtonShow_ImageAboveText:
    case ButtonShow_ImageAboveTextHover:
        paintImageAboveText(painter, frame);
        break;
    case ButtonShow_FramedPlate:
        paintFramedPlate(painter, frame);
        break;
    case ButtonShow_RingedImageAboveText:
        paintRingedImageAboveText(painter);
        break;
    case ButtonShow_Disc:
        paintDisc(painter);
        break;
    case ButtonShow_ImageLeftOfText:
        paintImageLeftOfText(painter);
        break;
    case ButtonShow_ImageOnly:
        paintImageOnly(painter);
        break;
    default:
        break;
    }
}

void CheckStatusButton::paintImageAboveText(QPainter &painter, QPainterPath const &frame)
{
    const int w = width();
    const int h = height();
    const int nw = m_normalImageWidth;
    const int nh = m_normalImageHeight;
    // Without text the height counts as 0, which centres the picture in the whole button.
    const int textHeight = text().isEmpty() ? 0 : QFontMetrics(m_textFont).height();

    // This hover fill is what separates the two layouts sharing this method; disabled and checked
    // buttons go without it.
    if (m_type == ButtonShow_ImageAboveTextHover && isEnabled() && m_hovered && !m_checked)
        fillIfSet(painter, frame, m_hoverBgColor);

    // Picture and text are centred as one block: height 70, text 20 and picture 30 put the
    // picture's top at 10.
    const QRect imageRect(int((w - nw) * 0.5), int((h - textHeight - nh) * 0.5), nw, nh);
    if (!m_checked) {
        drawScaled(painter, imageRect, m_normalImage);
    } else {
        fillIfSet(painter, frame, m_checkBgColor);
        // The checked picture falls back to the normal one and is drawn in the normal picture's
        // rectangle, so the checked size has no effect here.
        drawScaled(painter, imageRect, m_checkedImage.isNull() ? m_normalImage : m_checkedImage);
        if (m_checkBorderColor.isValid()) {
            painter.setBrush(Qt::NoBrush);
            painter.strokePath(frame, KitStyle::strokePen(m_checkBorderColor, KitHost::size(1)));
        }
    }

    if (!text().isEmpty()) {
        painter.setPen(textColor());
        // The text area starts at the picture's height, not at its lower edge: with height 70 and
        // picture 30 the label is centred between rows 30 and 69.
        painter.drawText(QRect(QPoint(0, nh), QPoint(w - 1, h - 1)), Qt::AlignCenter, text());
    }
}

void CheckStatusButton::paintFramedPlate(QPainter &painter, QPainterPath const &frame)
{
    const int w = width();
    const int h = height();
    // The ring has its own radius and follows the button's edge, so the padding decides the gap
    // between ring and plate.
    if ((m_checked || m_hovered) && m_checkBorderColor.isValid()) {
        QPainterPath ring;
        KitHost::appendRoundedRect(ring, m_ringRadius, 1, 1, w - 3, h - 3);
        painter.strokePath(ring, KitStyle::strokePen(m_checkBorderColor, m_penSize));
    }

    // An unset colour leaves the plate hollow, with just its border.
    painter.setBrush(m_normalColor.isValid() ? QBrush(m_normalColor) : QBrush(Qt::NoBrush));
    painter.setPen(KitStyle::strokePen(m_normalBorderColor, m_penSize));
    const int p = m_normalPadding;
    if (m_borderRadius > 0)
        painter.drawPath(frame);
    else
        painter.drawRect(p, p, w - 1 - 2 * p, h - 1 - 2 * p);
}

void CheckStatusButton::paintRingedImageAboveText(QPainter &painter)
{
    const int w = width();
    const int h = height();
    const int p = m_normalPadding;
    const int nw = m_normalImageWidth;
    const int nh = m_normalImageHeight;
    const int textHeight = text().isEmpty() ? 0 : QFontMetrics(font()).boundingRect(text()).height();

    if (m_checked || m_hovered) {
        // The pen chosen in this branch also draws the label further down, so a checked or hovered
        // button's text takes the border colour.
        painter.setPen(KitStyle::roundPen(m_checkBorderColor, m_penSize));
        painter.setBrush(Qt::NoBrush);
        if (m_checkBorderColor.isValid())
            painter.drawRoundedRect(QRect(1, 1, w - 3, h - 3), m_ringRadius + 1, m_ringRadius, Qt::AbsoluteSize);
    } else {
        painter.setPen(m_normalTextColor);
    }

    // Height 71, text 20, picture 30 and no padding give 10; the label then gets the rows from 40
    // to 69.
    const int y = int((h - 1 - textHeight - 2 * p - nh) * 0.5 + p);
    drawScaled(painter, QRect(int((w - 1 - 2 * p - nw) * 0.5 + p), y, nw, nh), m_normalImage);
    if (!text().isEmpty())
        painter.drawText(QRect(QPoint(0, y + nh), QPoint(w - 1, h - 2)), Qt::AlignCenter, text());
}

void CheckStatusButton::paintDisc(QPainter &painter)
{
    const int w = width();
    const int h = height();
    const QPointF centre(int((w - 1) * 0.5), int((h - 1) * 0.5));
    // A 41 pixel square with padding 4 gives 20 - 1 - 4 = 15; a border padding of 2 then puts the
    // ring at radius 17.
    const int radius = int(qMin(w - 1, h - 1) * 0.5 - 1.0) - m_normalPadding;

    if ((m_checked || m_hovered) && m_checkBorderColor.isValid()) {
        painter.setPen(KitStyle::roundPen(m_checkBorderColor, m_penSize));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, radius + m_borderPadding, radius + m_borderPadding);
    }
    if (m_normalColor.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_normalColor);
        painter.drawEllipse(centre, radius, radius);
    }
}

void CheckStatusButton::paintImageLeftOfText(QPainter &painter)
{
    const int w = width();
    const int h = height();
    const int p = m_normalPadding;
    const int nw = m_normalImageWidth;
    const int nh = m_normalImageHeight;
    const int y = int((h - 1 - nh) * 0.5);

    if (m_checked || m_hovered) {
        fillIfSet(painter, rect(), m_checkBgColor);
        // There is no fallback to the normal picture in this layout, so a checked picture has to
        // be set for one to show on hover.
        drawScaled(painter, QRect(p, y, nw, nh), m_checkedImage);
        painter.setPen(m_checkTextColor);
    } else {
        fillIfSet(painter, rect(), m_normalColor);
        drawScaled(painter, QRect(p, y, nw, nh), m_normalImage);
        painter.setPen(m_normalTextColor);
    }
    // Padding 8 and a picture 20 wide start the text at 12 + 20 + 10 = 42, which is 14 pixels past
    // the picture.
    painter.drawText(QRect(QPoint(int(1.5 * p + nw + 10.0), 0), QPoint(w - 2, h - 2)), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

void CheckStatusButton::paintImageOnly(QPainter &painter)
{
    if (m_checked || m_hovered)
        fillIfSet(painter, rect(), m_checkBgColor);
    // One offset serves both axes, so the gap above the picture equals the gap at its left: width
    // 40 and picture 24 give 8.
    const int offset = int((width() - m_normalImageWidth) * 0.5);
    drawScaled(painter, QRect(offset, offset, m_normalImageWidth, m_normalImageHeight), m_normalImage);
}

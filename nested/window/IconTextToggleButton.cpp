/*
 * Stacks an icon over a text and paints the plate behind them from the checked and hover state.
 * Toggles change the labels through onToggled, which this class leaves unconnected, while
 * eventFilter follows hovering and spots a click on a button already checked. The plate's outline
 * comes from the virtual backgroundShape, so a subclass can change it without touching the
 * painting.
 */
#include "IconTextToggleButton.h"

#include "CommonUITool.h"
#include "NestedKit.h"
#include "SizeControl.h"

#include "widgets/kit/KitStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

IconTextToggleButton::IconTextToggleButton(QWidget *parent)
    : PushButton_IconText(NestedLook::TextGrey, NestedLook::AccentBlue, parent)
    , m_hoverColor(NestedLook::HoverGrey)
    , m_layout(new QVBoxLayout(this))
    , m_radius(CommonUITool::GetNewSize(10))
{
    setAutoFillBackground(true);
    m_layout->setContentsMargins(0, 0, 0, CommonUITool::GetNewSize(4));
    m_layout->setSpacing(0);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    applyTextColor(m_textColor);
    m_textLabel->setFont(SizeControl::getInstance()->standardFont());
    // The expanding spacer takes the spare height, which keeps the icon at the top and the text at
    // the bottom.
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_layout->addWidget(m_textLabel, 0, Qt::AlignCenter);
}

void IconTextToggleButton::mSetIcon(QPixmap const &icon)
{
    m_icon = icon;
    m_iconLabel->setPixmap(icon);
}

void IconTextToggleButton::mSetTextColor(QColor const &color)
{
    m_textColor = color;
    applyTextColor(color);
}

void IconTextToggleButton::onToggled(bool checked)
{
    showStateLook(checked);
}

bool IconTextToggleButton::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hovered);
    // A filter runs before the watched object handles the event, so for the button's own release
    // isChecked() is still the state before the click: the click that checks it sends nothing, the
    // next one does.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && rect().contains(mouse->localPos().toPoint()) && isChecked())
            emit checkedClicked();
    }
    return PushButton_IconText::eventFilter(watched, event);
}

QPainterPath IconTextToggleButton::backgroundShape() const
{
    return CommonUITool::getRoundRectPath0(QRectF(0, 0, width(), height()), m_radius);
}

void IconTextToggleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = backgroundShape();
    const int penWidth = CommonUITool::GetNewSize(3);
    // Unset colours are invalid and skip their step; the border comes after the background so that
    // it lies on top.
    if (m_checkedBackground.isValid() && isChecked()) {
        painter.setPen(KitStyle::strokePen(m_checkedBackground, penWidth));
        painter.setBrush(m_checkedBackground);
        painter.drawPath(shape);
    }
    if (m_checkedBorder.isValid() && isChecked()) {
        painter.setPen(KitStyle::strokePen(m_checkedBorder, penWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    } else if (m_hovered && !isChecked()) {
        painter.setPen(QPen(m_hoverColor, 1));
        painter.setBrush(m_hoverColor);
        painter.drawPath(shape);
    }
}

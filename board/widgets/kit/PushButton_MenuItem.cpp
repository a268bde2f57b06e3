/*
 * Lays out icon, gap and text in a row and paints the rounded background behind them. A toggle
 * swaps the labels' look through the base class, while paintEvent picks the background from the
 * checked state and the hover flag that the event filter hands to followHover.
 */
#include "widgets/kit/PushButton_MenuItem.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>

PushButton_MenuItem::PushButton_MenuItem(QWidget *parent)
    : PushButton_IconText(KitStyle::menuText(), Qt::white, parent)
    , m_spacingLabel(new QLabel(this))
    , m_layout(new QHBoxLayout(this))
    , m_checkedBackgroundColor(KitStyle::accentBlue())
{
    setStyleSheet(QStringLiteral("QPushButton{border: none;}"));
    initWidget();
    // The signal comes after the state has changed, so isChecked() already gives the new state.
    connect(this, &QPushButton::toggled, this, [this] { showStateLook(isChecked()); });
}

void PushButton_MenuItem::initWidget()
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    // This empty label is the gap: the layout's own spacing is 0, and mSetSpacing fixes the
    // label's width.
    m_layout->addWidget(m_spacingLabel);
    m_textLabel->setStyleSheet(
        QStringLiteral("QLabel{color: rgb(68, 68, 68);}QLabel::unabled{ color: rgb(170,170,170);}"));
    m_layout->addWidget(m_textLabel, 0, Qt::AlignCenter);
    // The expanding spacer takes up the spare width and so keeps icon and text at the left.
    m_layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

void PushButton_MenuItem::mSetIcon(QPixmap const &icon)
{
    m_icon = icon;
    // While checked, the icon is only stored; showStateLook puts it on the label at the next
    // uncheck.
    if (!isChecked())
        m_iconLabel->setPixmap(icon);
}

void PushButton_MenuItem::mSetMargins(int left, int top, int right, int bottom)
{
    m_layout->setContentsMargins(left, top, right, bottom);
}

void PushButton_MenuItem::mSetSpacing(int spacing)
{
    m_spacingLabel->setFixedWidth(spacing);
}

void PushButton_MenuItem::mSetEnabled(bool enabled)
{
    m_textLabel->setStyleSheet(enabled ? QStringLiteral("QLabel{color: rgb(68, 68, 68);}")
                                       : QStringLiteral("QLabel{color: rgb(170,170,170);}"));
    setEnabled(enabled);
}

void PushButton_MenuItem::mSetRadius(int topLeft, int topRight, int bottomLeft, int bottomRight)
{
    m_radiusTopLeft = topLeft;
    m_radiusTopRight = topRight;
    m_radiusBottomLeft = bottomLeft;
    m_radiusBottomRight = bottomRight;
    // The radii are kept for paintEvent, and the sheet gives the button's own drawing the same
    // corners. It replaces the sheet set in the constructor.
    setStyleSheet(QStringLiteral("QPushButton{border-top-left-radius: %1px;border-top-right-radius: %2px;"
                                 "border-bottom-left-radius: %3px;border-bottom-right-radius: %4px;}")
                      .arg(topLeft)
                      .arg(topRight)
                      .arg(bottomLeft)
                      .arg(bottomRight));
}

bool PushButton_MenuItem::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hovered);
    return PushButton_IconText::eventFilter(watched, event);
}

void PushButton_MenuItem::paintEvent(QPaintEvent *event)
{
    // The button's own drawing comes first and the background goes over it. The labels are child
    // widgets, painted afterwards, so they stay visible on top.
    QPushButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    // The radii go in as top-left, bottom-left, top-right, bottom-right, which is not the order of
    // mSetRadius.
    KitHost::appendRoundedRect(background, m_radiusTopLeft, m_radiusBottomLeft, m_radiusTopRight, m_radiusBottomRight,
                               0, 0, width() - 1, height() - 1);
    // Checked beats hover, and hover beats normal. An invalid checked colour falls through to the
    // other two.
    QColor fill = m_backgroundColor;
    if (m_checkedBackgroundColor.isValid() && isChecked())
        fill = m_checkedBackgroundColor;
    else if (m_hovered && m_textLabel->isEnabled())
        fill = m_hoverColor;
    painter.fillPath(background, fill);
}

/*
 * Arranges the tile's icon and text labels in its layout and paints just the plate behind them.
 * Toggling passes the new state to showStateLook(), while enter and leave update m_hovered and
 * request a repaint. The event filter also watches releases, to tell a click on the current choice
 * from one that makes a new choice.
 */
#include "widgets/kit/PushButton_CheckImgBtn.h"

#include "widgets/kit/KitHost.h"
#include "widgets/kit/KitStyle.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSpacerItem>
#include <QVBoxLayout>

PushButton_CheckImgBtn::PushButton_CheckImgBtn(QWidget *parent)
    : PushButton_Tile(parent)
{
    setAutoFillBackground(true);
    // The four radii have no initialisers, so they must be set before the first paint.
    mSetRadius(KitHost::size(16));
    initWidget();
    connect(this, &QPushButton::toggled, this, &PushButton_CheckImgBtn::onToggled);
}

void PushButton_CheckImgBtn::initWidget()
{
    m_layout->setContentsMargins(0, 0, 0, KitHost::size(4));
    m_layout->setSpacing(0);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    applyTextColor(m_textColor);
    m_textLabel->setFont(KitHost::font(14));
    // The stretching spacer sits between the labels and pushes the text down to the bottom margin.
    m_layout->addSpacerItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding));
    m_layout->addWidget(m_textLabel, 0, Qt::AlignCenter);
}

void PushButton_CheckImgBtn::mSetRadius(int radius)
{
    mSetRadius(radius, radius, radius, radius);
}

// No repaint is requested; new radii show at the next one.
void PushButton_CheckImgBtn::mSetRadius(int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    m_radiusTopLeft = topLeft;
    m_radiusBottomLeft = bottomLeft;
    m_radiusTopRight = topRight;
    m_radiusBottomRight = bottomRight;
}

void PushButton_CheckImgBtn::onToggled(bool checked)
{
    showStateLook(checked);
}

bool PushButton_CheckImgBtn::eventFilter(QObject *watched, QEvent *event)
{
    followHover(event, m_hovered);
    if (event->type() == QEvent::MouseButtonRelease) {
        // Runs before the button's own release handling: isChecked() is still
        // the state from before this click.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // In an exclusive group, the first click on a tile finds it unchecked and only toggles it;
        // a second click finds it checked and emits the signal. A release outside the tile does
        // not count.
        if (rect().contains(mouse->localPos().toPoint()) && mouse->button() == Qt::LeftButton && isChecked())
            emit checkedClicked();
    }
    // The event is passed on after the signal, so the button still does its normal click handling.
    return PushButton_Tile::eventFilter(watched, event);
}

void PushButton_CheckImgBtn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    KitHost::appendRoundedRect(path, m_radiusTopLeft, m_radiusBottomLeft, m_radiusTopRight, m_radiusBottomRight,
                               rect());

    // An invalid colour means that part of the checked look is not drawn, so background and border
    // can be used separately.
    if (m_checkedBgColor.isValid() && isChecked())
        painter.fillPath(path, m_checkedBgColor);
    if (m_checkedBorderColor.isValid() && isChecked()) {
        painter.strokePath(path, KitStyle::strokePen(m_checkedBorderColor, KitHost::size(2)));
        return;
    }
    // Hover never covers the checked look, even with both checked colours invalid.
    if (m_hovered && !isChecked())
        painter.fillPath(path, m_hoverBgColor);
}

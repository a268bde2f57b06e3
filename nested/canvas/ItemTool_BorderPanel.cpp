/*
 * Shows a grid of colour swatches and emits the colour of the chosen one. Mouse clicks arrive
 * through the button group and touches through event; both end in choose, which stores the colour
 * and sends the signal. Swatch ids in the group start at 1, while positions in m_swatches start at
 * 0.
 */
#include "ItemTool_BorderPanel.h"

#include "CommonUITool.h"
#include "DDB_CustomPushButton_13.h"
#include "FFrame_1.h"
#include "PanelParts.h"
#include "ProxyTouch.h"

#include <QGridLayout>
#include <QVBoxLayout>

ItemTool_BorderPanel::ItemTool_BorderPanel(int width, QColor color, Qt::PenStyle, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_color(color)
{
    setObjectName(QStringLiteral("ItemTool_BorderPanel"));
    ProxyTouch::prepare(this);
    initWidget();
    resize();
}

void ItemTool_BorderPanel::initWidget()
{
    m_frame = PanelParts::addCard(this, "frame_border");
    auto *column = new QVBoxLayout(m_frame);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(5);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(5);
    column->addLayout(grid);
    m_swatches = PanelParts::addSwatches(grid, m_frame, "pBorderColor", m_color);
    m_colorGroup.setExclusive(true);
    // Explicit positive ids keep clear of -1, which the group returns for a button it does not
    // hold.
    for (int i = 0; i < m_swatches.size(); ++i)
        m_colorGroup.addButton(m_swatches.at(i), i + 1);
    // buttonClicked reports user clicks, not setChecked calls, so event has to call choose itself.
    connect(&m_colorGroup, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &ItemTool_BorderPanel::onBorderColorGroup);
}

void ItemTool_BorderPanel::resize()
{
    m_frame->setFixedSize(CommonUITool::GetNewSize(226, 134));
    const int radius = CommonUITool::GetNewSize(12);
    m_frame->mSetBordRadius(radius, radius, radius, radius);
    adjustSize();
}

// Expects an id from 1 to the number of swatches: id 3 reads m_swatches.at(2).
void ItemTool_BorderPanel::choose(int swatchId)
{
    m_color = m_swatches.at(swatchId - 1)->m_color;
    emit borderColorChanged(m_color);
}

void ItemTool_BorderPanel::onBorderColorGroup(QAbstractButton *button)
{
    const int id = m_colorGroup.id(button);
    if (id >= 1 && id <= m_swatches.size())
        choose(id);
}

bool ItemTool_BorderPanel::event(QEvent *event)
{
    const bool touch = ProxyTouch::handle(event, [this](QPoint const &end) {
        const int index = PanelParts::widgetAt(this, m_swatches, end);
        // A touch on the swatch that is already checked sends nothing. Otherwise setChecked moves
        // the mark, with the exclusive group clearing the previous one, and index 2 becomes id 3
        // for choose.
        if (index >= 0 && !m_swatches.at(index)->isChecked()) {
            m_swatches.at(index)->setChecked(true);
            choose(index + 1);
        }
    });
    return touch || QWidget::event(event);
}

/*
 * Shows a grid of colour swatches and emits the fill colour when the checked swatch changes. Mouse
 * and touch both work by changing the checked state, and the group's buttonToggled signal leads to
 * onFillColorGroup, the one place that emits.
 */
#include "ItemTool_FillColorPanel.h"

#include "CommonUITool.h"
#include "DDB_CustomPushButton_13.h"
#include "FFrame_1.h"
#include "PanelParts.h"
#include "ProxyTouch.h"

#include <QGridLayout>

ItemTool_FillColorPanel::ItemTool_FillColorPanel(QColor color, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("ItemTool_FillColorPanel"));
    ProxyTouch::prepare(this);
    initWidget();
    resize();
}

void ItemTool_FillColorPanel::initWidget()
{
    m_frame = PanelParts::addCard(this, "frame_fillcolor");
    auto *grid = new QGridLayout(m_frame);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    m_swatches = PanelParts::addSwatches(grid, m_frame, "pFillColor", m_color);
    m_colorGroup.setExclusive(true);
    // Without an explicit id the group assigns negative ones, so the starting 0 of
    // m_lastReportedId matches no swatch.
    for (DDB_CustomPushButton_13 *swatch : m_swatches)
        m_colorGroup.addButton(swatch);
    // This connection is resolved by name at run time, so renaming the slot would still compile
    // but break it.
    connect(&m_colorGroup, SIGNAL(buttonToggled(QAbstractButton *, bool)), this,
            SLOT(onFillColorGroup(QAbstractButton *, bool)));
}

void ItemTool_FillColorPanel::resize()
{
    m_frame->setFixedSize(CommonUITool::GetNewSize(226, 126));
    const int radius = CommonUITool::GetNewSize(12);
    m_frame->mSetBordRadius(radius, radius, radius, radius);
    m_frame->mSetBorder(CommonUITool::GetNewSize(2));
    adjustSize();
}

void ItemTool_FillColorPanel::onFillColorGroup(QAbstractButton *button, bool checked)
{
    const int id = m_colorGroup.id(button);
    // An exclusive switch reports the old swatch's uncheck before the new one's check. If A was
    // reported last and B is chosen, A's uncheck stops here and only B emits. An uncheck of a
    // swatch not reported last goes on and emits the unchanged m_color.
    if (id == m_lastReportedId)
        return;
    m_lastReportedId = id;
    if (checked) {
        const int index = m_swatches.indexOf(static_cast<DDB_CustomPushButton_13 *>(button));
        if (index < 0)
            return;
        m_color = m_swatches.at(index)->m_color;
    }
    emit fillColorChanged(m_color);
}

bool ItemTool_FillColorPanel::event(QEvent *event)
{
    const bool touch = ProxyTouch::handle(event, [this](QPoint const &end) {
        const int index = PanelParts::widgetAt(this, m_swatches, end);
        if (index >= 0 && !m_swatches.at(index)->isChecked())
            m_swatches.at(index)->setChecked(true);
    });
    return touch || QWidget::event(event);
}

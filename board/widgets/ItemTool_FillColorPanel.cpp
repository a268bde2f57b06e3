/*
 * Shows a card of checkable swatches and turns a change of the checked one into a single
 * fillColorChanged signal. Clicks, touches and updateFillColor all end in a swatch being checked;
 * the exclusive group then unchecks the previous one, and its toggle signal leads to
 * onFillColorGroup, the one place that emits. SelectionPanels supplies the colours and finds the
 * swatch under a finger.
 */
#include "widgets/ItemTool_FillColorPanel.h"

#include "canvas/SizeControl.h"
#include "widgets/SelectionPanels.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/DB_CustomPushButton_13.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTouchEvent>

ItemTool_FillColorPanel::ItemTool_FillColorPanel(QColor const &color, QWidget *parent)
    : QWidget(parent)
    , m_fillColor(color)
{
    setObjectName(QStringLiteral("ItemTool_FillColorPanel"));
    setWindowTitle(tr("Form"));
    SelectionPanels::prepareFloatingPanel(this);
    SizeControl const *sizes = SizeControl::getInstance();

    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new BaseShadowFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_fillcolor"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->setFrameShadow(QFrame::Raised);
    m_frame->setBackgroundColor(Qt::white);
    m_frame->setBorderWidth(sizes->getNewSize(4));
    m_frame->setRadius(sizes->getNewSize(12));
    m_frame->setFixedSize(sizes->getNewSize(226, 126));
    outer->addWidget(m_frame);

    auto *grid = new QGridLayout(m_frame);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    const QList<SelectionPanels::Swatch> swatches = SelectionPanels::swatches();
    for (int i = 0; i < swatches.size(); ++i) {
        auto *swatch = new DB_CustomPushButton_13(m_frame);
        swatch->setObjectName(QStringLiteral("pFillColor%1").arg(i + 1));
        swatch->setCheckable(true);
        swatch->m_color = swatches[i].color;
        swatch->m_colorName = swatches[i].name;
        swatch->setFixedSize(sizes->getNewSize(48, 48));
        swatch->m_colorSize = sizes->getNewSize(36, 36);
        // Rows of four: index 5 goes to row 5 / 4 = 1, column 5 % 4 = 1.
        grid->addWidget(swatch, i / 4, i % 4);
        m_swatches.append(swatch);
    }
    // Preselection happens before the connection, so it reports nothing.
    checkSwatchOf(m_fillColor);
    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    // A swatch that is already checked becomes the group's checked button as it is added, so the
    // next choice unchecks it.
    for (DB_CustomPushButton_13 *swatch : qAsConst(m_swatches))
        m_group->addButton(swatch);
    connect(m_group, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &ItemTool_FillColorPanel::onFillColorGroup);
    adjustSize();
}

void ItemTool_FillColorPanel::updateFillColor(QColor const &color)
{
    m_fillColor = color;
    checkSwatchOf(color);
}

void ItemTool_FillColorPanel::checkSwatchOf(QColor const &color)
{
    // QColor equality includes alpha, so transparent (0, 0, 0, 0) does not match opaque black.
    for (DB_CustomPushButton_13 *swatch : qAsConst(m_swatches)) {
        if (swatch->m_color == color) {
            swatch->setChecked(true);
            return;
        }
    }
}

void ItemTool_FillColorPanel::onFillColorGroup(QAbstractButton *button, bool checked)
{
    // On a switch the group reports the old swatch going off before the new one going on. The off
    // report is dropped here when its id is the remembered one, otherwise stored without a signal;
    // the on report then has a different id and emits. Ids assigned by the group are negative, so
    // the initial 0 matches none.
    const int id = m_group->id(button);
    if (id == m_lastId)
        return;
    m_lastId = id;
    auto *swatch = qobject_cast<DB_CustomPushButton_13 *>(button);
    if (checked && swatch) {
        m_fillColor = swatch->m_color;
        emit fillColorChanged(swatch->m_color, swatch->m_colorName);
    }
}

bool ItemTool_FillColorPanel::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin: {
        auto *touch = static_cast<QTouchEvent *>(event);
        if (touch->touchPoints().isEmpty())
            return true;
        const QPointF pos = touch->touchPoints().first().pos();
        QList<QAbstractButton *> swatches(m_swatches.cbegin(), m_swatches.cend());
        QAbstractButton *hit = SelectionPanels::buttonAt(this, swatches, QPoint(qRound(pos.x()), qRound(pos.y())));
        if (hit && !hit->isChecked())
            hit->setChecked(true);
        // Accepting the begin event makes the rest of the touch arrive here and keeps Qt from
        // turning it into mouse events.
        return true;
    }
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return QWidget::event(event);
    }
}

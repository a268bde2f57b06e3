/*
 * Gives the base dialog a non-resizable white look with a grey border; UpdateUI then fixes its
 * size through SizeControl's scaling.
 */
#include "widgets/dialogs/ShapeToolPanel.h"

#include "canvas/SizeControl.h"

ShapeToolPanel::ShapeToolPanel(QWidget *parent)
    : BaseDialog(parent, true, QString())
{
    m_dragBandHeight = SizeControl::getInstance()->getNewSize(50);
    setResizeable(false);
    m_backgroundColor = Qt::white;
    m_borderColor = Qt::gray;
}

void ShapeToolPanel::UpdateUI()
{
    setFixedSize(SizeControl::getInstance()->getNewSize(418, 380));
}

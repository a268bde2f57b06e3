/*
 * Supplies the colour list, widget setup and touch hit test for the floating panels; nothing here
 * keeps state between calls.
 */
#include "widgets/SelectionPanels.h"

#include <QAbstractButton>
#include <QPalette>
#include <QWidget>

namespace SelectionPanels {

QList<Swatch> swatches()
{
    // The fill panel places its swatches by index, so a change of order moves them on its card.
    return {{Qt::white, QStringLiteral("#FFFFFF")},
            {Qt::black, QStringLiteral("#000000")},
            {QColor(247, 56, 89), QStringLiteral("#F73859")},
            {QColor(255, 168, 0), QStringLiteral("#FFA800")},
            {QColor(0, 184, 169), QStringLiteral("#00B8A9")},
            {QColor(172, 115, 255), QStringLiteral("#AC73FF")},
            {QColor(100, 181, 246), QStringLiteral("#64B5F6")},
            {QColor(Qt::transparent), QStringLiteral("#00FFFFFF")}};
}

void prepareFloatingPanel(QWidget *panel)
{
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_AcceptTouchEvents);
    QPalette palette = panel->palette();
    palette.setBrush(QPalette::Window, QBrush(Qt::transparent, Qt::SolidPattern));
    panel->setPalette(palette);
    panel->setMouseTracking(true);
}

QAbstractButton *buttonAt(QWidget *panel, QList<QAbstractButton *> const &buttons, QPoint const &point)
{
    for (QAbstractButton *button : buttons) {
        if (!button->isVisibleTo(panel))
            continue;
        // mapTo needs the panel to be an ancestor of the button. The rectangle includes its edge
        // pixels: a button 48 wide at x 10 takes 10 to 57.
        const QRect rect(button->mapTo(panel, QPoint(0, 0)), button->size());
        if (rect.contains(point))
            return button;
    }
    return nullptr;
}

} // namespace SelectionPanels

/*
 * Builds the shared pieces of the colour panels and finds which widget lies under a point. Widgets
 * get a Qt parent on creation, so callers receive pointers they do not have to delete.
 */
#include "PanelParts.h"

#include "CommonUITool.h"
#include "DDB_CustomPushButton_13.h"
#include "FFrame_1.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace PanelParts {

QVector<QColor> const &swatchColors()
{
    // Built once on the first call, so the returned reference stays valid for later callers.
    static const QVector<QColor> colors = {
        QColor(0xFF, 0xFF, 0xFF), QColor(0x00, 0x00, 0x00), QColor(0xF7, 0x38, 0x59), QColor(0xFF, 0xA8, 0x00),
        QColor(0x00, 0xB8, 0xA9), QColor(0xAC, 0x73, 0xFF), QColor(0x64, 0xB5, 0xF6), QColor(0xFF, 0xFF, 0xFF, 0),
    };
    return colors;
}

FFrame_1 *addCard(QWidget *panel, char const *frameName)
{
    // Constructing the layout with the panel installs it there, so the panel must not have a
    // layout yet.
    auto *outer = new QHBoxLayout(panel);
    outer->setObjectName(QStringLiteral("horizontalLayout"));
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new FFrame_1(panel);
    frame->setObjectName(QLatin1String(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->mSetBackgroudColor(Qt::white);
    outer->addWidget(frame);
    return frame;
}

QVector<DDB_CustomPushButton_13 *> addSwatches(QGridLayout *grid, QWidget *frame, char const *prefix,
                                               QColor const &current)
{
    QVector<DDB_CustomPushButton_13 *> swatches;
    bool matched = false;
    for (int i = 0; i < swatchColors().size(); ++i) {
        auto *swatch = new DDB_CustomPushButton_13(frame);
        swatch->setObjectName(QLatin1String(prefix) + QString::number(i + 1));
        swatch->setCheckable(true);
        swatch->m_color = swatchColors().at(i);
        swatch->m_colorSize = CommonUITool::GetNewSize(36, 36);
        swatch->setFixedSize(CommonUITool::GetNewSize(48, 48));
        // The comparison includes alpha, which keeps opaque white apart from the last swatch. A
        // colour outside the list leaves all swatches unchecked.
        if (!matched && swatch->m_color == current) {
            swatch->setChecked(true);
            matched = true;
        }
        // Index 5 lands in row 1, column 1.
        grid->addWidget(swatch, i / 4, i % 4);
        swatches.append(swatch);
    }
    return swatches;
}

int widgetIndexAt(QWidget const *panel, QVector<QWidget *> const &widgets, QPoint const &point)
{
    for (int i = 0; i < widgets.size(); ++i) {
        QWidget const *widget = widgets.at(i);
        // Positions are mapped to the panel because the widgets may sit deeper inside it; the
        // panel must be their ancestor.
        if (!widget->isHidden() && QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size()).contains(point))
            return i;
    }
    return -1;
}

} // namespace PanelParts

#include "widgets/kit/ThumbnailList.h"

#include <QAbstractItemDelegate>
#include <QEvent>

ThumbnailList::ThumbnailList(QWidget *parent)
    : QListWidget(parent)
{
    // Every row is one thumbnail of the panel's one size.
    setUniformItemSizes(true);
}

void ThumbnailList::replaceFrom(int row)
{
    m_placedRows = qMin(m_placedRows, qMax(row, 0));
}

ThumbnailList::RowFrame ThumbnailList::rowFrame() const
{
    return {visualRect(model()->index(0, 0, rootIndex())), visualRect(model()->index(1, 0, rootIndex())),
            viewport()->size()};
}

void ThumbnailList::updateEditorGeometries()
{
    // A pending layout runs first; it places the rows itself, through here.
    executeDelayedItemsLayout();
    const RowFrame frame = rowFrame();
    if (m_placedFrameValid && frame == m_placedFrame) {
        placeRows(m_placedRows);
        return;
    }
    m_placedFrame = frame;
    m_placedFrameValid = true;
    QListWidget::updateEditorGeometries();
    m_placedRows = count();
}

// The first row from `from` on that has a widget is placed as the list view
// places its item widgets; the rows after it lie one step further each.
void ThumbnailList::placeRows(int from)
{
    const int rows = count();
    const QPoint step = m_placedFrame.second.topLeft() - m_placedFrame.first.topLeft();
    QRect placed;
    int placedRow = -1;
    for (int row = from; row < rows; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        QWidget *widget = indexWidget(index);
        if (!widget)
            continue;
        widget->show();
        if (placedRow >= 0) {
            widget->setGeometry(placed.translated(step * (row - placedRow)));
            continue;
        }
        QStyleOptionViewItem option = viewOptions();
        option.rect = visualRect(index);
        if (QAbstractItemDelegate *delegate = itemDelegate(index))
            delegate->updateEditorGeometry(widget, option, index);
        placed = widget->geometry();
        placedRow = row;
    }
    m_placedRows = rows;
}

void ThumbnailList::rowsInserted(QModelIndex const &parent, int start, int end)
{
    replaceFrom(start);
    QListWidget::rowsInserted(parent, start, end);
}

void ThumbnailList::rowsAboutToBeRemoved(QModelIndex const &parent, int start, int end)
{
    replaceFrom(start);
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

// Also called when a row gets its item widget, which then sits at the row's
// bare rectangle until placed.
void ThumbnailList::dataChanged(QModelIndex const &topLeft, QModelIndex const &bottomRight, QVector<int> const &roles)
{
    replaceFrom(topLeft.row());
    QListWidget::dataChanged(topLeft, bottomRight, roles);
}

void ThumbnailList::reset()
{
    m_placedFrameValid = false;
    QListWidget::reset();
}

void ThumbnailList::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        m_placedFrameValid = false;
        break;
    default:
        break;
    }
    QListWidget::changeEvent(event);
}

#pragma once

#include <QListWidget>
#include <QRect>
#include <QSize>

// The page panels' list: one row of one size per page, each row holding its
// thumbnail button as item widget. A plain list view places every item
// widget again on each row inserted or removed while it is shown, which
// makes a long list slow to grow; this one places only the rows whose place
// changed (the rows from an insertion or removal on, a row whose widget was
// just set) and everything again when the rows themselves moved (a scroll, a
// resize, another grid or style).
class ThumbnailList : public QListWidget
{
    Q_OBJECT
public:
    explicit ThumbnailList(QWidget *parent = nullptr);

protected slots:
    void updateEditorGeometries() override;
    void rowsInserted(QModelIndex const &parent, int start, int end) override;
    void rowsAboutToBeRemoved(QModelIndex const &parent, int start, int end) override;
    void dataChanged(QModelIndex const &topLeft, QModelIndex const &bottomRight,
                     QVector<int> const &roles = QVector<int>()) override;

public slots:
    void reset() override;

protected:
    void changeEvent(QEvent *event) override;

private:
    // Where the first two rows sit and how large the viewport is: while these
    // stay, a row placed once keeps its place until rows before it change.
    struct RowFrame
    {
        QRect first;
        QRect second;
        QSize viewport;
        bool operator==(RowFrame const &other) const
        {
            return first == other.first && second == other.second && viewport == other.viewport;
        }
    };
    RowFrame rowFrame() const;
    void placeRows(int from);
    void replaceFrom(int row);

    // Rows before it are placed for m_placedFrame, while that is valid.
    int m_placedRows = 0;
    RowFrame m_placedFrame;
    bool m_placedFrameValid = false;
};

#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QRect>

// One page of the page panel: the page number in a column at the left, the
// thumbnail in a rounded frame, and on the checked (current) page a delete
// cross in the frame's top-right corner. A left release on the cross emits
// deleteItem() instead of a click.
class PushButton_6 : public QPushButton
{
    Q_OBJECT
public:
    PushButton_6(QPixmap const &thumbnail, int pageNumber, QWidget *parent = nullptr);

    void mSetPixmap(QPixmap const &thumbnail);
    void mSetIndex(int pageNumber);
    int pageNumber() const { return m_pageNumber; }
    QPixmap thumbnail() const { return m_thumbnail; }

signals:
    void deleteItem();

protected:
    // For variants whose cross is another picture.
    PushButton_6(QPixmap const &thumbnail, int pageNumber, QString const &crossPicture, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // State kept for subclasses that paint another look (the tool plug-ins' variants).
    QPixmap m_thumbnail;
    int m_pageNumber;
    // Where the cross was last painted; null while the button is unchecked.
    QRect m_deleteRect;
    QPixmap m_cross;

private:
    // The thumbnail as the frame shows it, scaled again only for another
    // picture or another size, not on every repaint.
    QPixmap m_shownThumbnail;
};

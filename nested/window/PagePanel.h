#pragma once

#include "widgets/kit/PagePanelBase.h"
#include "widgets/kit/ThumbnailList.h"

#include <QList>
#include <QPixmap>

class QLabel;
class QVBoxLayout;

namespace Nestra {
class PushButton_6;
}

// The nested board's page thumbnails: one checkable thumbnail per page, top
// to bottom in a card above the page-control panel, numbered from 0.
// Checking a thumbnail switches to its page; the delete cross of the current
// page removes it after a neighbour became current. Feeds the page counter.
class PagePanel : public PagePanelBase
{
    Q_OBJECT
public:
    explicit PagePanel(QWidget *parent = nullptr);

    void updateLanguage(bool chinese);
    int currentIndex() const { return curPageIndex; }
    QListWidget *listWidget() const { return m_list; }
    Nestra::PushButton_6 *thumbnail(int position) const;
    void deletePage(PushButton_6 *button) override;

public slots:
    // A new page's thumbnail, checked at once; `bgNum` is not used.
    void addPage(QPixmap bgPixmap, int bgNum);
    // A fresh picture for a page; an index without a thumbnail is ignored.
    void onSceneUpdate(int sceneIndex, QPixmap map);
    // Every thumbnail's picture, in page order.
    void getAllSceneImg(QList<QPixmap> &pixmapList);

protected:
    void onPageToggled(PushButton_6 *button, bool checked) override;
    // Cubic corners whose straight edges are pulled in (getRoundRectPath0).
    QPainterPath cardRing(int inset, int radius) const override;

private:
    void initWidget();
    void resizeWidget();

    QWidget *mContainer;
    QVBoxLayout *mLayout;
    QLabel *mLabel;
};

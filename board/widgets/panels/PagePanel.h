#pragma once

#include "widgets/kit/PagePanelBase.h"
#include "widgets/panels/PagePanelThumbnail.h"

#include <QPixmap>
#include <QPointer>

#include <deque>
#include <memory>

class PagePanelButton;
class Ui_PagePanel;

// The board's list of page thumbnails, numbered from 1. A tap on a thumbnail
// asks for that page (togglePageChanged with its number), the cross asks for
// its removal (removePage with 0-based indexes); the pages themselves live
// with the courseware document manager, which feeds the thumbnails back.
class PagePanel : public PagePanelBase
{
    Q_OBJECT
public:
    explicit PagePanel(QWidget *parent = nullptr);
    ~PagePanel() override;

    // Empties the list; the current index stays until a thumbnail marked
    // current arrives.
    void clear();
    void deletePage(PushButton_6 *button) override;
    void resizeWidget();
    void initWidget();
    // Position of the current page's thumbnail, which onSceneUpdate paints.
    int currentPageIndex() const { return curPageIndex; }

public slots:
    // The thumbnail of page bgNum (1-based), inserted at its place; numbers
    // outside 1 to count + 1 (a late picture of a file no longer shown) are
    // ignored.
    void addPage(QPixmap bgPixmap, int bgNum, bool isCheck = false);
    // The page shown elsewhere; checked without a signal back.
    void onPageChanged(int index);
    // New picture of the page on show.
    void onSceneUpdate(QPixmap map);
    // A page removed by undo or redo: its thumbnail goes without a signal.
    void onRemovePage(int deletePageIndex, int showPageIndex);

protected:
    void onPageToggled(PushButton_6 *button, bool checked) override;

private:
    // Page numbers follow the positions from the index on.
    void renumberFrom(int index);
    // The button's picture is one of the decoded ones now; the one decoded
    // longest ago lets go of its picture when there are too many.
    void notePictureShown(PagePanelButton *button);

    std::unique_ptr<Ui_PagePanel> ui;
    std::shared_ptr<PagePanelThumbnailBudget> m_keptBudget;
    // Buttons holding a decoded picture, the latest last.
    std::deque<QPointer<PagePanelButton>> m_decoded;
};

#pragma once

#include <QVector>
#include <QWidget>

class PushButton_6;
class QButtonGroup;
class QPainterPath;
class ThumbnailList;

// What the board's page panel and the nested board's page panel have in
// common: a list of thumbnail buttons in page order, one row of the list and
// one member of an exclusive button group each, painted on a soft-shadowed
// white card. The panel shows the pages only; the one that owns the pages
// listens to togglePageChanged and removePage. How a page number is counted
// (from 1 or from 0), what a tap and a delete report, is the subclass's.
class PagePanelBase : public QWidget
{
    Q_OBJECT
public:
    explicit PagePanelBase(QWidget *parent = nullptr);
    ~PagePanelBase() override;

    // Shows and raises the panel.
    void show();
    // Hides the panel, then emits panelHide().
    void hide();

    int getPageSize() const { return pageButtons.size(); }
    // Position of the checked thumbnail; -1 when none is checked.
    int getPageIndex() const;
    // Checks the thumbnail at the position (its tap signal follows); a
    // position outside the list does nothing.
    void setPageChecked(int index);
    // Deletes every thumbnail one by one, in list order.
    void clearPage();
    // Removes the page of the thumbnail.
    virtual void deletePage(PushButton_6 *button) = 0;

signals:
    void panelHide();
    void togglePageChanged(int pageIndex);
    void removePage(int deletePageIndex, int showPageIndex);
    void updatePageNumber(int curPage, int allPage);

public slots:
    // Check the previous or next thumbnail; nothing at either end or when
    // none is checked.
    void lastPage();
    void nextPage();

protected slots:
    // A thumbnail's delete cross: refuses the only page; a checked thumbnail
    // first hands the check to its successor (or, the last one, to its
    // predecessor), so the page switch comes before the removal.
    void onPageDelete();

protected:
    // The thumbnail list scrolls by pixels under a finger or a left-button
    // drag, without scroll bar or selection.
    void prepareList(ThumbnailList *list);
    // Puts the button into the group, the vector and a new list row at the
    // position, sized as given, and routes its taps and its cross.
    void insertThumbnail(int index, PushButton_6 *button, QSize const &size);
    // Takes the thumbnail at the position out of the group, the vector and the
    // list; the button is deleted later. False when the list has no such row.
    bool takeThumbnail(int index);
    // A tap that checked (or a change that unchecked) a thumbnail.
    virtual void onPageToggled(PushButton_6 *button, bool checked) = 0;

    void paintEvent(QPaintEvent *event) override;
    // One outline ring of the card, `inset` pixels inside the panel's edges,
    // with corners of `radius`: one-radius quadratic corners here.
    virtual QPainterPath cardRing(int inset, int radius) const;

    ThumbnailList *m_list = nullptr;
    QButtonGroup *pageGroup;
    QVector<PushButton_6 *> pageButtons;
    int curPageIndex = 0;
};

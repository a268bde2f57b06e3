#pragma once

#include "NestedKit.h"
#include "widgets/kit/BaseShadowWidget.h"

class QFrame;
class QHBoxLayout;
class QPushButton;

// The corner card of the nested pages: add a page, step back or forward, the
// counter (current page over page count) and the toggle of the thumbnails.
class pageControlPanel : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit pageControlPanel(QWidget *parent = nullptr);

    // Unchecks the thumbnail toggle without a signal.
    void hidePanel();

signals:
    void onNewPageClickedSignal();
    void onLastPageClickedSignal();
    void onNextPageClickedSignal();
    void onPageShowClickedSignal(bool checked);

public slots:
    // `curPage` counts from 0.
    void updatePageNumber(int curPage, int allPage);

private slots:
    void on_pushButton_clicked();

private:
    void buildForm();
    void initUI();

    PPushButton_Basic *mAdd;
    PPushButton_Basic *mLastPage;
    QFrame *mPageFrame;
    QPushButton *mCounter;
    PPushButton_Basic *mShowPage;
    PPushButton_Basic *mNextPage;
    QHBoxLayout *mCounterRow;
};

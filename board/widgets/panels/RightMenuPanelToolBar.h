#pragma once

#include "widgets/kit/BaseShadowFrame.h"

class CheckStatusButton;
class PushButton_Basic;

// The page bar at a bottom corner of the board: add a page, previous and next,
// and the page number, which opens the page panel.
class RightMenuPanelToolBar : public BaseShadowFrame
{
    Q_OBJECT
public:
    explicit RightMenuPanelToolBar(QWidget *parent = nullptr);

    // Builds the bar; called once after construction.
    void updateUI();

    CheckStatusButton *btnLast = nullptr;
    CheckStatusButton *btnNext = nullptr;
    CheckStatusButton *btnAdd = nullptr;
    PushButton_Basic *btnPageNumber = nullptr;
    PushButton_Basic *btnPageLabel = nullptr;

signals:
    void showPagePanel();
    void toggleLast();
    void toggleNext();
    void toggleAdd();

public slots:
    // Shows "current/count"; with one page both arrows are off, otherwise the
    // arrow that leads nowhere is greyed but stays enabled.
    void updateCurSlide(int curEditIndex, int allSlideCount);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Gives the page number the bar's font, or the largest smaller one at
    // which the whole number fits its button.
    void fitPageNumber();
};

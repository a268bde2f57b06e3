#pragma once

#include <QPoint>
#include <QWidget>

class BaseShadowWidget;
class EarsePanel;
class MainCenterBar;
class MoveToolPanel;
class MyGraphicsView;
class PagePanel;
class PenSettingPanel;
class PushButton_Basic;
class QHBoxLayout;
class SceneManage;
class pageControlPanel;

// The nested board's full-screen window: its own canvas with pages and undo,
// the centre tool bar, the pen and eraser cards, the two corner cards (which
// can swap sides) and the page thumbnails. It never shows or hides itself:
// needHide() asks the host to take it away.
class BoardWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BoardWindow(QWidget *parent = nullptr);

    void updateLanguage(bool chinese);

    MyGraphicsView *view() const { return mView; }
    SceneManage *pages() const { return mPages; }
    MainCenterBar *centerBar() const { return mCenterBar; }
    PenSettingPanel *penPanel() const { return mPenPanel; }
    EarsePanel *earsePanel() const { return mEarsePanel; }
    MoveToolPanel *moveToolPanel() const { return mMoveToolPanel; }
    pageControlPanel *pageControl() const { return mPageControlPanel; }
    PagePanel *pagePanel() const { return mPagePanel; }
    BaseShadowWidget *leftSwitchHolder() const { return mLeftHolder; }
    BaseShadowWidget *rightSwitchHolder() const { return mRightHolder; }

signals:
    void needHide();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onToggleSelect();
    void onToggleDraw();
    void onToggleEarse();
    void onToggleUndo();
    void onToggleRedo();
    void onShowPenSetting(QPoint pos);
    void onShowEarseSetting(QPoint pos);
    void onBtnSwitchClicked();
    void onEarseClear();
    void hideAllPanel();
    void onPagePanelShow(bool checked);
    void onNewPage();
    void onHideAnimation();
    void exportAllImg();

private:
    void buildForm();
    void initUI();
    BaseShadowWidget *makeSwitchHolder(char const *picture, PushButton_Basic *&button);
    // Bars and corner cards where the placement rule puts them; the move-tool
    // card in the right corner when `moveToolRight`.
    void placeBars(bool moveToolRight);
    bool moveToolIsRight() const;
    void placeOverButton(QWidget *panel, QPoint const &pos);
    void hidePanel();
    void hideOtherAllPanel(QWidget *keep);
    void toggleOperation(int type);
    // One step back (undo) or forward through the current page's history.
    void stepHistory(bool undo);

    QHBoxLayout *mOuterLayout = nullptr;
    QHBoxLayout *mCanvasLayout = nullptr;
    MyGraphicsView *mView = nullptr;
    MainCenterBar *mCenterBar = nullptr;
    PenSettingPanel *mPenPanel = nullptr;
    EarsePanel *mEarsePanel = nullptr;
    MoveToolPanel *mMoveToolPanel = nullptr;
    pageControlPanel *mPageControlPanel = nullptr;
    PagePanel *mPagePanel = nullptr;
    BaseShadowWidget *mLeftHolder = nullptr;
    BaseShadowWidget *mRightHolder = nullptr;
    PushButton_Basic *mLeftSwitch = nullptr;
    PushButton_Basic *mRightSwitch = nullptr;
    SceneManage *mPages = nullptr;
};

#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class EarsePanel;
class PushButton_7;
class QButtonGroup;
class QFrame;
class QPropertyAnimation;
class QQuickWidget;

// The overlay's floating tool bar: the logo (drag to move, tap to collapse or
// expand), select desktop, pen, eraser, screenshot and close. A second click
// on the checked pen or eraser opens its pop-up above the button (the pen
// settings or slide-to-clear); the pop-ups live in the overlay window.
class LumboTool : public QWidget
{
    Q_OBJECT
public:
    explicit LumboTool(QWidget *parent = nullptr);
    ~LumboTool() override;

    void resizeWidget();
    void setMainWidget(QWidget *widget);
    QWidget *getMainWidget() const { return mMainWidget; }
    void hideTool();

    QFrame *frame() const { return mFrame; }
    PushButton_7 *logoButton() const { return mLogo; }
    PushButton_7 *selectButton() const { return mSelect; }
    PushButton_7 *penButton() const { return mPen; }
    PushButton_7 *eraserButton() const { return mEraser; }
    PushButton_7 *screenShotButton() const { return mScreenShot; }
    PushButton_7 *closeButton() const { return mClose; }
    QQuickWidget *penPopup() const;
    EarsePanel *clearPanel() const;

signals:
    void sigClose();
    void sigPen();
    void sigEraseBtn();
    void sigSelectDesktop();
    void sigClear();
    void sigScreenShot();

public slots:
    void onPenColor(QVariant color);
    void onPenSize(QVariant size);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initUI();
    void connectButtons();
    void createPenPopup();
    void collapseOrExpand();
    // Hides the pop-up when it shows, else opens it centred above the button.
    void togglePopup(QWidget *popup, QWidget *button);

    QFrame *mFrame = nullptr;
    PushButton_7 *mLogo = nullptr;
    PushButton_7 *mSelect = nullptr;
    PushButton_7 *mPen = nullptr;
    PushButton_7 *mEraser = nullptr;
    PushButton_7 *mScreenShot = nullptr;
    PushButton_7 *mClose = nullptr;
    QButtonGroup *mToolGroup = nullptr;
    int mExpandedWidth = 0;
    QPropertyAnimation *mAnimation = nullptr;
    QPointer<QWidget> mMainWidget;
    bool mDragging = false;
    int mPressX = 0;
    int mPressY = 0;
    // No parent until the overlay takes them (setMainWidget); the tool bar
    // deletes them when it goes while they still have none.
    QPointer<QQuickWidget> mPenPopup;
    QPointer<EarsePanel> mClearPanel;
};

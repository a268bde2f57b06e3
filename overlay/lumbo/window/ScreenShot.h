#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QEventLoop;
class QLabel;
class QTimer;
class mPushButton_1;

// The area screenshot: a transparent window over the whole desktop that dims
// everything outside the selected rectangle. The teacher drags out a
// rectangle, then moves it or resizes it by its eight handles; cancel closes
// the window, confirm grabs the screen (the overlay's drawings included),
// writes the selected area into the target and emits newPixmap(). The window
// deletes itself either way.
class ScreenShot : public QWidget
{
    Q_OBJECT
public:
    // The part of the selection under the pointer.
    enum Zone {
        TopEdge = 1,
        TopLeft,
        TopRight,
        LeftEdge,
        RightEdge,
        BottomEdge,
        BottomLeft,
        BottomRight,
        Inside,
        Outside
    };
    enum Mode { RectangleMode = 0, Capturing = 4 };

    ScreenShot(QPixmap *target, QWidget *parent = nullptr);

    void changeFreeShot(int mode);
    QPixmap getShotPixmap(QPixmap pixmap) const { return pixmap.copy(mSelection); }
    void updateLanguage(bool chinese);

    QRect selection() const { return mSelection; }
    QWidget *buttonRow() const { return mButtonRow; }
    QLabel *tipLabel() const { return mTipLabel; }
    mPushButton_1 *confirmButton() const { return mConfirm; }
    mPushButton_1 *cancelButton() const { return mCancel; }

signals:
    void newPixmap();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    enum SelectionState { NoSelection = 0, DraggingOut, Selected };

    void initLayout();
    void resize();
    // The zone under the point; also shows its cursor.
    Zone zoneAt(QPoint const &point);
    QPoint handleCentre(Zone zone) const;
    void moveSelection(QPoint const &pointer);
    void placeButtonRow();
    void capture();
    void grabDesktop();

    QPixmap *mTarget;
    Zone mZone = Outside;
    QRect mSelection;
    QPoint mPressPoint;
    bool mPressed = false;
    SelectionState mState = NoSelection;
    int mHandleRadius = 0;
    int mActiveHandleRadius = 0;
    mPushButton_1 *mConfirm = nullptr;
    mPushButton_1 *mCancel = nullptr;
    QWidget *mButtonRow = nullptr;
    int mMode = Capturing;
    QLabel *mTipLabel = nullptr;
    QPixmap mDesktopGrab;
    int mPressSeen = 0;
    QTimer *mTimer = nullptr;
    QEventLoop *mWaitLoop = nullptr;
    bool mChinese = true;
};

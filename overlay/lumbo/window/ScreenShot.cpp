/*
 * Lets the user drag out a rectangle over the dimmed desktop, adjust it by eight handles or move
 * it, and then takes the picture. mState goes from NoSelection through DraggingOut to Selected,
 * and mZone says which part of the rectangle a drag changes. mSelection may be inverted during a
 * drag and is put in order on release, when the buttons appear. Confirm grabs the desktop through
 * a timer and a local event loop, fills the caller's pixmap and emits newPixmap(); after either
 * button the widget deletes itself.
 */
#include "ScreenShot.h"
#include "Common.h"
#include "LumboConstants.h"
#include "mPushButton_1.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

QRect desktopRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// For example 10 and 13 give 12, and -3 and 0 give -2.
int roundedHalf(int a, int b)
{
    // The midpoint of two integers, halves rounded away from zero.
    return static_cast<int>(std::lround((a + b) / 2.0));
}

} // namespace

// The target is not owned and must outlive the widget, which writes to it only after a confirm.
// The last call shows the widget, so the layout and sizes are set before it.
ScreenShot::ScreenShot(QPixmap *target, QWidget *parent)
    : QWidget(parent)
    , mTarget(target)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    initLayout();
    resize();
    mTimer = new QTimer(this);
    mWaitLoop = new QEventLoop(this);
    connect(mTimer, &QTimer::timeout, this, &ScreenShot::grabDesktop);
    changeFreeShot(1);
}

void ScreenShot::initLayout()
{
    Common *common = Common::getInstance();
    setGeometry(QRect(QPoint(0, 0), common->getNewSize(Lumbo::ShotInitialSize)));

    mTipLabel = new QLabel(tr("请拖拽一个区域"), this);
    mTipLabel->setAlignment(Qt::AlignCenter);
    mTipLabel->setStyleSheet(QStringLiteral("color:white;"));
    // A drag may begin on the tip: the press goes through to this widget.
    mTipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    mTipLabel->hide();

    mButtonRow = new QWidget(this);
    mButtonRow->setStyleSheet(QStringLiteral("background-color:white;border-radius:%1px;")
                                  .arg(common->getNewSize(Lumbo::ShotButtonRowRadius)));
    mButtonRow->hide();
    mConfirm = new mPushButton_1(mButtonRow);
    mConfirm->setTextAndPixmap(tr("确定"), QPixmap(Lumbo::ShotConfirmPicture));
    mCancel = new mPushButton_1(mButtonRow);
    mCancel->setTextAndPixmap(tr("取消"), QPixmap(Lumbo::ShotCancelPicture));
    auto *row = new QHBoxLayout(mButtonRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    row->addWidget(mCancel);
    row->addStretch();
    row->addWidget(mConfirm);
    row->addStretch();
    // Cancelling leaves the target untouched and emits nothing.
    connect(mCancel, &QPushButton::clicked, this, &QObject::deleteLater);
    connect(mConfirm, &QPushButton::clicked, this, &ScreenShot::capture);
}

void ScreenShot::resize()
{
    Common *common = Common::getInstance();
    const QRect desktop = desktopRect();
    mTipLabel->setFont(common->getFont(Lumbo::ShotTipFontPixels));
    mTipLabel->setFixedSize(common->getNewSize(desktop.width()), common->getNewSize(Lumbo::ShotTipHeight));
    mTipLabel->move((desktop.width() - mTipLabel->width()) / 2, (desktop.height() - mTipLabel->height()) / 2);
    mConfirm->setFixedSize(common->getNewSize(Lumbo::ShotButtonSize));
    mCancel->setFixedSize(common->getNewSize(Lumbo::ShotButtonSize));
    mButtonRow->setFixedSize(common->getNewSize(Lumbo::ShotButtonRowSize));
    mHandleRadius = common->getNewSize(Lumbo::ShotHandleRadius);
    mActiveHandleRadius = common->getNewSize(Lumbo::ShotActiveHandleRadius);
}

// Resets the selection and shows the widget over the screen. mPressSeen is 1 until the first press
// makes it 2; a release places the buttons only then.
void ScreenShot::changeFreeShot(int mode)
{
    // Only the rectangle selection is built.
    if (mode != 1)
        return;
    hide();
    show();
    setMouseTracking(true);
    mTipLabel->setText(tr("请拖拽一个区域"));
    mMode = RectangleMode;
    mState = NoSelection;
    mPressSeen = 1;
    mSelection = QRect();
    mTipLabel->show();
    setGeometry(QRect(QPoint(0, 0), desktopRect().size()));
    update();
}

void ScreenShot::updateLanguage(bool chinese)
{
    mChinese = chinese;
    mTipLabel->setText(chinese ? tr("请拖拽一个区域") : tr("Please Drag An Rect Area"));
    mConfirm->setLocalText(chinese ? tr("确定") : QStringLiteral("Yes"));
    mCancel->setLocalText(chinese ? tr("取消") : QStringLiteral("No"));
}

// Works on the selection as it is, not put in order: when an edge is dragged past its opposite,
// its handle stays with the pointer.
QPoint ScreenShot::handleCentre(Zone zone) const
{
    const QRect &s = mSelection;
    const int midX = roundedHalf(s.left(), s.right());
    const int midY = roundedHalf(s.top(), s.bottom());
    switch (zone) {
    case TopEdge:
        return QPoint(midX, s.top());
    case TopLeft:
        return s.topLeft();
    case TopRight:
        return s.topRight();
    case LeftEdge:
        return QPoint(s.left(), midY);
    case RightEdge:
        return QPoint(s.right(), midY);
    case BottomEdge:
        return QPoint(midX, s.bottom());
    case BottomLeft:
        return s.bottomLeft();
    case BottomRight:
        return s.bottomRight();
    default:
        return QPoint();
    }
}

// Sets the cursor as well as returning the zone. The cursor table is indexed by the zone's value,
// and the loop needs the eight handles in a row from TopEdge to BottomRight, so a change to the
// enum must be followed here. Handles are tested before the inside, so they can be grabbed from
// within.
ScreenShot::Zone ScreenShot::zoneAt(QPoint const &point)
{
    static const Qt::CursorShape cursors[] = {Qt::ArrowCursor,     Qt::SizeVerCursor,   Qt::SizeFDiagCursor,
                                              Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
                                              Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                              Qt::SizeAllCursor,   Qt::ArrowCursor};
    Zone zone = Outside;
    if (mState != NoSelection) {
        for (int z = TopEdge; z <= BottomRight; ++z) {
            const QPoint offset = point - handleCentre(Zone(z));
            if (std::hypot(offset.x(), offset.y()) < mHandleRadius) {
                zone = Zone(z);
                break;
            }
        }
        if (zone == Outside && QRect(mSelection).normalized().contains(point))
            zone = Inside;
    }
    setCursor(cursors[zone]);
    return zone;
}

void ScreenShot::mousePressEvent(QMouseEvent *event)
{
    if (mMode != RectangleMode)
        return;
    const QPoint pointer = event->localPos().toPoint();
    mTipLabel->hide();
    mButtonRow->hide();
    mPressed = true;
    mPressSeen = 2;
    mZone = zoneAt(pointer);
    // mPressPoint has two meanings: with a selection it is the offset from its top-left corner,
    // used by moveSelection(); without one it is the fixed corner of the new rectangle. A press
    // outside an existing selection starts no new one.
    if (mState != NoSelection) {
        mPressPoint = pointer - mSelection.topLeft();
    } else {
        mState = DraggingOut;
        mZone = BottomRight;
        mPressPoint = pointer;
    }
}

void ScreenShot::mouseMoveEvent(QMouseEvent *event)
{
    if (mMode != RectangleMode)
        return;
    const QPoint pointer = event->localPos().toPoint();
    if (!mPressed) {
        // Called for the cursor alone; the zone of a drag is taken at the press.
        zoneAt(pointer);
        return;
    }
    if (mState == DraggingOut)
        mSelection = QRect(mPressPoint, pointer);
    // A dragged edge or corner follows the pointer while the opposite one stays, even when they
    // cross; the release puts them in order.
    switch (mZone) {
    case TopEdge:
        mSelection.setTop(pointer.y());
        break;
    case TopLeft:
        mSelection.setTopLeft(pointer);
        break;
    case TopRight:
        mSelection.setRight(pointer.x());
        mSelection.setTop(pointer.y());
        break;
    case LeftEdge:
        mSelection.setLeft(pointer.x());
        break;
    case RightEdge:
        mSelection.setRight(pointer.x());
        break;
    case BottomEdge:
        mSelection.setBottom(pointer.y());
        break;
    case BottomLeft:
        mSelection.setLeft(pointer.x());
        mSelection.setBottom(pointer.y());
        break;
    case BottomRight:
        mSelection.setBottomRight(pointer);
        break;
    case Inside:
        moveSelection(pointer);
        break;
    case Outside:
        break;
    }
    update();
}

// Keeps the selection on the widget: 300 wide on a width of 1920, it can start at 1620 at most, so
// a pointer at 1800 that pressed 100 into it gives 1700, cut to 1620.
void ScreenShot::moveSelection(QPoint const &pointer)
{
    QPoint topLeft = pointer - mPressPoint;
    const int maxLeft = width() - mSelection.width();
    const int maxTop = height() - mSelection.height();
    topLeft.setX(topLeft.x() <= 0 ? 0 : qMin(topLeft.x(), maxLeft));
    topLeft.setY(topLeft.y() <= 0 ? 0 : qMin(topLeft.y(), maxTop));
    mSelection.moveTopLeft(topLeft);
}

void ScreenShot::mouseReleaseEvent(QMouseEvent *event)
{
    if (mMode != RectangleMode)
        return;
    const QPoint pointer = event->localPos().toPoint();
    mPressed = false;
    QPoint a = mSelection.topLeft();
    QPoint b = mSelection.bottomRight();
    // The new rectangle comes from the press and release points, so a click without a move still
    // selects one pixel.
    if (mState == DraggingOut) {
        mState = Selected;
        a = mPressPoint;
        b = pointer;
    }
    // A left edge dragged from 100 to 250, past a right edge at 200, becomes a selection from 200
    // to 250.
    mSelection = QRect(QPoint(qMin(a.x(), b.x()), qMin(a.y(), b.y())), QPoint(qMax(a.x(), b.x()), qMax(a.y(), b.y())));
    if (mPressSeen == 2 && mButtonRow->isHidden())
        placeButtonRow();
    update();
}

void ScreenShot::placeButtonRow()
{
    Common *common = Common::getInstance();
    const int x = mSelection.left() + (mSelection.width() - mButtonRow->width()) / 2;
    // In a height of 1080 with the bottom edge at 1060, a gap of 10 and a row of 40, y = 1070 does
    // not fit; with an inside distance of 20 it becomes 1070 - 40 - 20 = 1010.
    int y = mSelection.bottom() + common->getNewSize(Lumbo::ShotButtonRowGap);
    // No room below: inside the selection, above its bottom edge.
    if (y + mButtonRow->height() > height())
        y = y - mButtonRow->height() - common->getNewSize(Lumbo::ShotButtonRowInside);
    mButtonRow->move(x, y);
    mButtonRow->show();
}

// Draws nothing while capturing, so the translucent widget leaves the desktop undimmed for the
// grab.
void ScreenShot::paintEvent(QPaintEvent *)
{
    if (mMode != RectangleMode)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath dim;
    // With the odd-even rule the selection, lying inside the outer rectangle, is cut out of the
    // dimming.
    dim.setFillRule(Qt::OddEvenFill);
    dim.addRect(rect());
    const bool hasSelection = mState != NoSelection;
    if (hasSelection)
        dim.addRect(QRect(mSelection).normalized());
    painter.fillPath(dim, Lumbo::ShotDim);
    if (!hasSelection)
        return;

    const QPen accent(Lumbo::ShotAccent, 1, Qt::SolidLine);
    painter.setPen(accent);
    painter.setBrush(Qt::transparent);
    painter.drawRect(QRect(mSelection).normalized());
    if (mPressed && mZone >= TopEdge && mZone <= BottomRight) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(handleCentre(mZone), mActiveHandleRadius, mActiveHandleRadius);
    }
    painter.setBrush(Lumbo::ShotAccent);
    for (int z = TopEdge; z <= BottomRight; ++z)
        painter.drawEllipse(handleCentre(Zone(z)), mHandleRadius, mHandleRadius);
}

// Capturing mode makes paintEvent() draw nothing, the delay gives that repaint time to reach the
// screen, and the event loop keeps events running while this method waits for grabDesktop() to end
// it. The target is filled before newPixmap() goes out, since the receiver reads it at once.
void ScreenShot::capture()
{
    // Neither the buttons nor the tip belong in the picture.
    mButtonRow->hide();
    mTipLabel->hide();
    mMode = Capturing;
    update();
    mTimer->start(Lumbo::ShotGrabDelayMs);
    mWaitLoop->exec();
    *mTarget = getShotPixmap(mDesktopGrab);
    emit newPixmap();
    deleteLater();
}

void ScreenShot::grabDesktop()
{
    // The timer repeats, so it is stopped here to grab only once.
    mTimer->stop();
    // Window 0 is the whole desktop (the root window).
    mDesktopGrab = QGuiApplication::primaryScreen()->grabWindow(0);
    // Hidden only after the grab; quitting the loop then lets capture() go on.
    hide();
    mWaitLoop->quit();
}

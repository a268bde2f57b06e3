/*
 * Ties the drawing view, the tool bar and the area screenshot together. The constructor gives
 * Common the screen size and builds the view and the tool bar; initUI() must follow before
 * anything is drawn, since it creates the scene. After that the bar's signals switch the tool and
 * the click-through state, clear the drawings, start a screenshot or close the board. The tool bar
 * is a window of its own, so it is shown and hidden explicitly along with this one.
 */
#include "MainWindow.h"
#include "Common.h"
#include "InputPassThrough.h"
#include "LumboConstants.h"
#include "LumboTool.h"
#include "MyMiniGraphicsScene.h"
#include "MyMiniGraphicsView.h"
#include "ScreenShot.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    Common *common = Common::getInstance();
    // right() is left() + width - 1, hence the + 1: a screen from 0 to 1919 is 1920 wide.
    common->InitSize(QSize(screen.right() - screen.left() + 1, screen.bottom() - screen.top() + 1));

    mLayout = new QHBoxLayout(this);
    mLayout->setMargin(0);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mView = new MyMiniGraphicsView(this);
    mLayout->addWidget(mView);

    setWindowFlags(Qt::FramelessWindowHint);
    mView->setStyleSheet(QStringLiteral("QGraphicsView{background-color: transparent; border: none;}"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The tool bar's pop-ups are placed in screen coordinates.
    move(screen.topLeft());

    mTool = new LumboTool(this);
    const int margin = common->getNewSize(Lumbo::ToolBarScreenMargin);
    mTool->move(margin, common->getDeskSize().height() - margin - mTool->height());
    mTool->resizeWidget();
    mTool->setMainWidget(this);
    mTool->show();
    connectTool();
}

void MainWindow::initUI()
{
    const QSize desk = Common::getInstance()->getDeskSize();
    setFixedSize(desk);
    mView->resize(desk);
    mScene = new MyMiniGraphicsScene(mView);
    mScene->setSceneRect(0, 0, desk.width(), desk.height());
    // The view needs the scene before toggleOperation(), as operations are handed it.
    mView->setSceneData(mScene);
    mView->setScene(mScene);
    mView->toggleOperation(PenOperation);
}

void MainWindow::showLumbo()
{
    show();
    mTool->show();
}

void MainWindow::selectDesktop(bool on)
{
    if (setInputPassThrough(this, on) && !on)
        update();
}

void MainWindow::hideTool()
{
    mTool->hideTool();
}

void MainWindow::connectTool()
{
    connect(mTool, &LumboTool::sigClose, this, [this] {
        close();
        mTool->hide();
        emit sigLumboClose();
    });
    connect(mTool, &LumboTool::sigPen, this, [this] {
        selectDesktop(false);
        mView->setTool(MyMiniGraphicsView::Pen);
    });
    connect(mTool, &LumboTool::sigEraseBtn, this, [this] {
        selectDesktop(false);
        mView->setTool(MyMiniGraphicsView::Eraser);
    });
    connect(mTool, &LumboTool::sigSelectDesktop, this, [this] { selectDesktop(true); });
    connect(mTool, &LumboTool::sigClear, this, [this] { mView->clearAllItem(); });
    connect(mTool, &LumboTool::sigScreenShot, this, &MainWindow::startScreenShot);
}

// The screenshot widget deletes itself; it writes into mCapture, which therefore lives in the
// window, not in this method.
void MainWindow::startScreenShot()
{
    auto *shot = new ScreenShot(&mCapture, this);
    connect(shot, &ScreenShot::newPixmap, this, &MainWindow::handOverScreenShot);
    shot->show();
}

// Called once mCapture is filled. After a cancelled shot it is not called, and the board stays
// open.
void MainWindow::handOverScreenShot()
{
    close();
    mTool->hide();
    emit sigScreenShotPixmap(mCapture.copy());
}

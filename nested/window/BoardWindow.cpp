/*
 * Builds the full-screen board from a canvas, a tool bar and floating cards, and wires them so
 * that clicks end in calls on the view, the page manager or the shared undo records. The
 * constructor sets up the scale before it builds the cards, and adds the first page last, once the
 * page signals are connected. Placement is worked out afresh in placeBars, and the side of the
 * corner cards is read from their position, not stored. Undo and redo both take one group of
 * records from RecordManager and replay it on the scene.
 */
#include "BoardWindow.h"
#include "CommonUITool.h"
#include "EarsePanel.h"
#include "ExportFileWidget.h"
#include "MainCenterBar.h"
#include "MoveToolPanel.h"
#include "MyGraphicsView.h"
#include "MyScene.h"
#include "NestedKit.h"
#include "PagePanel.h"
#include "PenSettingPanel.h"
#include "RecordManager.h"
#include "SceneManage.h"
#include "SizeControl.h"
#include "UserOperationType.h"
#include "pageControlPanel.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScreen>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

// Design lengths of the window's placement rule.
constexpr int EdgeGap = 20;
constexpr int HolderGap = 5;
constexpr int PanelRise = 20;
constexpr int PagePanelSide = 15;
constexpr int PagePanelRise = 10;
} // namespace

BoardWindow::BoardWindow(QWidget *parent)
    : QWidget(parent)
{
    // Runs before the scale is known, so it uses only zero margins and a provisional size; it
    // makes mView, which initUI connects to.
    buildForm();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    CommonUITool::fullSize = QGuiApplication::primaryScreen()->size();
    // Must come before initUI, because the cards built there size themselves through SizeControl.
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    initUI();
    // Comes after initUI because the resize event ends in placeBars, which uses the bars, cards
    // and holders without null checks.
    setFixedSize(CommonUITool::fullSize);
    qDebug() << "BoardWindow allWidth " << CommonUITool::fullSize.width() << " , height "
             << CommonUITool::fullSize.height();
    // Panel and view are given the same pen by separate calls, so they agree from the start
    // without relying on penStyleChanged.
    PenStyle const pen{sized(4), Qt::white};
    mPenPanel->setStyle(pen);
    mView->setPenStyle(pen);
    onToggleDraw();
    mView->setFocus();
    mPages = new SceneManage(this);
    mPages->setScene(mView->scene());

    // Connected here and not in initUI, where mPages does not exist yet. Page changes run both
    // ways: the manager reports new and updated scenes to the thumbnails, and the thumbnails
    // report removals and page switches back.
    connect(mPages, &SceneManage::addScene, mPagePanel, &PagePanel::addPage);
    connect(mPagePanel, &PagePanel::removePage, mPages, &SceneManage::removePage);
    connect(mPagePanel, &PagePanel::togglePageChanged, mPages, &SceneManage::togglePageChanged);
    connect(mPages, &SceneManage::updateScene, mPagePanel, &PagePanel::onSceneUpdate);
    connect(mMoveToolPanel, &MoveToolPanel::downloadImgClickedSignal, this, &BoardWindow::exportAllImg);
    connect(mMoveToolPanel, &MoveToolPanel::openImgClickedSignal, mPages, &SceneManage::setBackgroundImg);
    connect(mMoveToolPanel, &MoveToolPanel::hideButtonClickedSignal, this, &BoardWindow::onHideAnimation);
    RecordManager *records = RecordManager::getInstance();
    connect(records, &RecordManager::recordCountChanged, mCenterBar, &MainCenterBar::recordNumberChanged);
    // The receiver is the scene the view holds at this moment; giving the view another scene later
    // would leave this connection on the old one.
    connect(records, &RecordManager::deleteRedoShape, mView->scene(), &MyScene::deleteRedoList);
    // Last, so that the thumbnails and the centre bar are already listening when the first page is
    // made.
    mPages->addNewScene();
}

void BoardWindow::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BoardWindow"));
    resize(800, 600);
    mOuterLayout = new QHBoxLayout(this);
    mOuterLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    mOuterLayout->setContentsMargins(0, 0, 0, 0);
    mCanvasLayout = new QHBoxLayout;
    mCanvasLayout->setObjectName(QStringLiteral("horizontalLayout"));
    mCanvasLayout->setContentsMargins(0, 0, 0, 0);
    mOuterLayout->addLayout(mCanvasLayout);
    mView = new MyGraphicsView(this);
    mView->setObjectName(QStringLiteral("graphicsView"));
    mView->setFrameShape(QFrame::NoFrame);
    mView->setLineWidth(0);
    mCanvasLayout->addWidget(mView);
    setWindowTitle(QStringLiteral("BoardWindow"));
}

// Returns the holder, owned by the window, and hands the button, owned by the holder, back through
// the reference. In design pixels the 28 by 40 button sits at (3, 4) in a 34 by 50 holder, which
// leaves 3 on either side, 4 above and 6 below. Both switch buttons share one slot, since a swap
// is the same from either side.
BaseShadowWidget *BoardWindow::makeSwitchHolder(char const *picture, PushButton_Basic *&button)
{
    auto *holder = new BaseShadowWidget(this);
    holder->setShadowFade(BaseShadowWidget::ShadowFade::FromSeventy);
    holder->setFixedSize(sized(34), sized(50));
    holder->setBorderWidth(sized(2));
    holder->setBackgroundColor(Qt::white);
    holder->setRadius(sized(4), sized(4), sized(4), sized(4));
    button = new PushButton_Basic(holder);
    button->setFlat(true);
    button->setFixedSize(sized(28), sized(40));
    button->move(sized(3), sized(4));
    button->setIcon(QIcon(QLatin1String(picture)));
    button->setIconSize(QSize(sized(24), sized(26)));
    button->setStyleSheet(QStringLiteral("QPushButton{ background-color: white; border-radius: 6px;}"));
    connect(button, &QPushButton::clicked, this, &BoardWindow::onBtnSwitchClicked);
    return holder;
}

void BoardWindow::initUI()
{
    mCenterBar = new MainCenterBar(this);
    connect(mCenterBar, &MainCenterBar::ToggleDraw, this, &BoardWindow::onToggleDraw);
    connect(mCenterBar, &MainCenterBar::ToggleSelect, this, &BoardWindow::onToggleSelect);
    connect(mCenterBar, &MainCenterBar::ToggleEarse, this, &BoardWindow::onToggleEarse);
    connect(mCenterBar, &MainCenterBar::ToggleUndo, this, &BoardWindow::onToggleUndo);
    connect(mCenterBar, &MainCenterBar::ToggleRedo, this, &BoardWindow::onToggleRedo);
    connect(mCenterBar, &MainCenterBar::ShowPenSettingPanel, this, &BoardWindow::onShowPenSetting);
    connect(mCenterBar, &MainCenterBar::ShowEarseSettingPanel, this, &BoardWindow::onShowEarseSetting);
    mPenPanel = new PenSettingPanel(this);
    connect(mPenPanel, &PenSettingPanel::penStyleChanged, this,
            [this](PenStyle const &pen) { mView->setPenStyle(pen); });
    mPenPanel->hide();
    mMoveToolPanel = new MoveToolPanel(this);
    mPageControlPanel = new pageControlPanel(this);
    mEarsePanel = new EarsePanel(this);
    connect(mEarsePanel, &EarsePanel::clearSignal, this, &BoardWindow::onEarseClear);
    mEarsePanel->hide();
    mLeftHolder = makeSwitchHolder(":/Nestra/images/qiehuan_1@2x.png", mLeftSwitch);
    mRightHolder = makeSwitchHolder(":/Nestra/images/qiehuan2_1@2x.png", mRightSwitch);
    // Siblings stack in the order they are made, so the centre bar, made first, is lifted over the
    // cards built so far; the page panel, made after this, still lies above it.
    mCenterBar->raise();
    connect(mView, &MyGraphicsView::hidePanel, this, &BoardWindow::hideAllPanel);
    mPagePanel = new PagePanel(this);
    mPagePanel->hide();
    connect(mPageControlPanel, &pageControlPanel::onPageShowClickedSignal, this, &BoardWindow::onPagePanelShow);
    connect(mPageControlPanel, &pageControlPanel::onNewPageClickedSignal, this, &BoardWindow::onNewPage);
    connect(mPageControlPanel, &pageControlPanel::onLastPageClickedSignal, mPagePanel, &PagePanel::lastPage);
    connect(mPageControlPanel, &pageControlPanel::onNextPageClickedSignal, mPagePanel, &PagePanel::nextPage);
    connect(mPagePanel, &PagePanel::updatePageNumber, mPageControlPanel, &pageControlPanel::updatePageNumber);
    // A first placement at the provisional size from buildForm; the resize event to the full
    // screen size places everything again.
    placeBars(false);
}

void BoardWindow::updateLanguage(bool chinese)
{
    // Stored before the panels are told, so code that runs during their updates already sees the
    // new value.
    CommonUITool::IsChinese = chinese;
    mCenterBar->updateLanguage(chinese);
    mPagePanel->updateLanguage(chinese);
}

// The position of the card is the only record of its side: in a window 1920 wide it counts as
// right from x = 960 on.
bool BoardWindow::moveToolIsRight() const
{
    return mMoveToolPanel->x() >= static_cast<int>(width() * 0.5);
}

// Puts the centre bar in the middle of the bottom edge and the two corner cards at its ends, each
// with its switch holder on the inner side. Holders are placed from the cards' new positions, so
// the cards must move first.
void BoardWindow::placeBars(bool moveToolRight)
{
    int const w = width();
    int const h = height();
    int const m = sized(EdgeGap);
    int const g = sized(HolderGap);
    mCenterBar->move(static_cast<int>((w - mCenterBar->width()) * 0.5), h - mCenterBar->height() - m);
    QWidget *left = moveToolRight ? static_cast<QWidget *>(mPageControlPanel) : mMoveToolPanel;
    QWidget *right = moveToolRight ? static_cast<QWidget *>(mMoveToolPanel) : mPageControlPanel;
    left->move(m, h - left->height() - m);
    right->move(w - right->width() - m, h - right->height() - m);
    mLeftHolder->move(left->x() + left->width() + g, left->y());
    // Unscaled example: in a window 1920 wide, a right card 200 wide lands at x = 1920 - 200 - 20
    // = 1700, and its holder, 34 wide, at 1700 - 34 - 5 = 1661.
    mRightHolder->move(right->x() - mRightHolder->width() - g, right->y());
    // The selection's tool bar keeps to the screen above the bars.
    int barsTop = h;
    // The highest top edge wins: with tops at 900, 920 and 940 the free strip ends at 900, so it
    // overlaps none of the five widgets.
    for (QWidget *bar : {static_cast<QWidget *>(mCenterBar), left, right, static_cast<QWidget *>(mLeftHolder),
                         static_cast<QWidget *>(mRightHolder)})
        barsTop = std::min(barsTop, bar->y());
    // The strip is measured in window coordinates, while the scene needs its own, so it passes
    // through the viewport first. mapToScene yields a polygon, hence the bounding rectangle.
    QRect const screen(mView->viewport()->mapFrom(this, QPoint(0, 0)), QSize(w, barsTop));
    if (auto *board = qobject_cast<MyScene *>(mView->scene()))
        board->setToolBarRoom(mView->mapToScene(screen).boundingRect());
}

void BoardWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card's old x against half the new width picks the side, so an ordinary resize event
    // keeps the current arrangement as long as the card stays in its half.
    placeBars(mMoveToolPanel->x() >= static_cast<int>(event->size().width() * 0.5));
}

void BoardWindow::onBtnSwitchClicked()
{
    // The side is read before anything moves; placeBars then gets the opposite one.
    placeBars(!moveToolIsRight());
    hideAllPanel();
}

void BoardWindow::toggleOperation(int type)
{
    // The view must switch first, because hidePanel reads the operation back from it to decide
    // which card may stay open.
    mView->ToggleOperation(type);
    hidePanel();
}

void BoardWindow::onToggleDraw()
{
    toggleOperation(UserOperationPen);
}

void BoardWindow::onToggleSelect()
{
    qDebug() << "BoardWindow::onToggleSelect()";
    toggleOperation(UserOperationSelect);
}

void BoardWindow::onToggleEarse()
{
    toggleOperation(UserOperationEraser);
}

void BoardWindow::onNewPage()
{
    // The slot is connected during initUI, before the constructor makes mPages, hence the null
    // check.
    if (mPages)
        mPages->addNewScene();
}

// Reached when the eraser card's slider reports a clear. The card is closed and the bar's setDraw
// called before the items are removed.
void BoardWindow::onEarseClear()
{
    mEarsePanel->hide();
    mCenterBar->setDraw();
    mView->scene()->removeAllItem(true);
}

void BoardWindow::onHideAnimation()
{
    // Only passes the request on; open cards and the current operation are left as they are.
    // Nestra answers it with showWindow(false).
    emit needHide();
}

void BoardWindow::hideAllPanel()
{
    mPenPanel->hide();
    mEarsePanel->hide();
    mPagePanel->hide();
    mPageControlPanel->hidePanel();
}

// Unlike hideAllPanel, this spares the card that belongs to the current operation: with the pen
// active the pen card stays as it is, while the eraser card and the page thumbnails close.
void BoardWindow::hidePanel()
{
    int const operation = mView->operationType();
    if (operation != UserOperationPen)
        mPenPanel->hide();
    if (operation != UserOperationEraser)
        mEarsePanel->hide();
    mPagePanel->hide();
    mPageControlPanel->hidePanel();
}

void BoardWindow::hideOtherAllPanel(QWidget *keep)
{
    // A null argument closes nothing at all, rather than everything.
    if (!keep)
        return;
    if (keep != mPenPanel)
        mPenPanel->hide();
    if (keep != mEarsePanel)
        mEarsePanel->hide();
    // The thumbnails and the page control's own panel state are reset together; when the
    // thumbnails are the ones kept, the control is left alone too.
    if (keep != mPagePanel) {
        mPagePanel->hide();
        mPageControlPanel->hidePanel();
    }
}

// Centred over the clicked button, whose top centre `pos` gives in the
// centre bar's coordinates.
void BoardWindow::placeOverButton(QWidget *panel, QPoint const &pos)
{
    // Example: bar at (660, 1000), button at (100, 0), panel 300 by 200 and a rise of 20 give x =
    // 660 + (100 - 150) = 610 and y = 1000 + 0 - 200 - 20 = 780.
    panel->move(mCenterBar->x() + static_cast<int>(pos.x() - panel->width() * 0.5),
                mCenterBar->y() + pos.y() - panel->height() - sized(PanelRise));
}

// Works as a toggle: a second request while the card is visible only closes it. The position is
// worked out on each opening, and raise() is needed because the centre bar was lifted over this
// card in initUI.
void BoardWindow::onShowPenSetting(QPoint pos)
{
    hideOtherAllPanel(mPenPanel);
    if (mPenPanel->isVisible()) {
        mPenPanel->hide();
        return;
    }
    placeOverButton(mPenPanel, pos);
    mPenPanel->show();
    mPenPanel->raise();
    mPenPanel->activateWindow();
}

void BoardWindow::onShowEarseSetting(QPoint pos)
{
    hideOtherAllPanel(mEarsePanel);
    if (mEarsePanel->isVisible()) {
        mEarsePanel->hide();
        return;
    }
    placeOverButton(mEarsePanel, pos);
    mEarsePanel->show();
    mEarsePanel->raise();
}

// Follows the page control's checked state instead of toggling by itself, so the button and the
// thumbnails stay in step.
void BoardWindow::onPagePanelShow(bool checked)
{
    hideOtherAllPanel(mPagePanel);
    if (checked) {
        // The thumbnails open on the same side as the page control, which can swap corners.
        // Unscaled, a panel 300 wide in a window 1920 wide goes to x = 1920 - 300 - 15 = 1605 on
        // the right, or to 15 on the left.
        int const x = mPageControlPanel->x() > width() * 0.5 ? width() - mPagePanel->width() - sized(PagePanelSide)
                                                             : sized(PagePanelSide);
        mPagePanel->move(x, mPageControlPanel->y() - mPagePanel->height() - sized(PagePanelRise));
        mPagePanel->show();
    } else if (!mPagePanel->isHidden()) {
        mPagePanel->hide();
    }
}

// Asks for a folder, makes a new subfolder in it, collects the page pictures and leaves the saving
// to a card laid over the whole window.
void BoardWindow::exportAllImg()
{
    if (!mPagePanel)
        return;
    QString const folder =
        QFileDialog::getExistingDirectory(this, tr("选择文件夹"), QStringLiteral("/"), QFileDialog::ShowDirsOnly);
    // An empty name means that the dialog was cancelled.
    if (folder.isEmpty())
        return;
    QString const base = QStringLiteral("%1/岚川白板板中板图片导出-%2")
                             .arg(folder, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QString path = base;
    // Tries the plain name, then the name with " (1)", " (2)" and so on until no such folder
    // exists, so an earlier export of the same day is not mixed with this one.
    for (int n = 1; QDir(path).exists(); ++n)
        path = QStringLiteral("%1 (%2)").arg(base).arg(n);
    // Without the folder the export ends here, before any picture is collected or card shown.
    if (!QDir().mkdir(path))
        return;
    qDebug() << "BoardWindow export folder" << path;
    QList<QPixmap> pictures;
    mPagePanel->getAllSceneImg(pictures);
    auto *card = new ExportFileWidget(this);
    card->setGeometry(0, 0, width(), height());
    // Called through the card's own type, whose show() also hides the buttons meant for the end of
    // the export. It comes before saveFile, so that finishing can bring them back.
    card->show();
    card->saveFile(pictures, path);
}

void BoardWindow::onToggleUndo()
{
    stepHistory(true);
}

void BoardWindow::onToggleRedo()
{
    stepHistory(false);
}

// Both directions share this path and differ in the record source, the order and the scene method
// called.
void BoardWindow::stepHistory(bool undo)
{
    hideAllPanel();
    ShapeOperRecord group;
    if (undo)
        RecordManager::getInstance()->GetUndoOnceRecord(&group);
    else
        RecordManager::getInstance()->GetRedoOnceRecord(&group);
    // Nothing left to undo or redo: the view's ongoing operation is then not cleared.
    if (group.isEmpty())
        return;
    mView->clearOperaction();
    qDebug() << (undo ? "---撤销 开始---" : "---恢复 开始---");
    MyScene *scene = mView->scene();
    // Undo applies the group last to first, redo first to last.
    for (int step = 0; step < group.size(); ++step) {
        // In a group of three, undo visits indexes 2, 1, 0 and redo 0, 1, 2, so that each change
        // is taken back before the one it was built on.
        ShapeRecord const &entry = group.at(undo ? group.size() - 1 - step : step);
        qDebug() << " record type : " << entry.type << ", shape ID : " << entry.shapeID;
        if (undo)
            scene->undoRecord(entry.shapeID, entry.type, entry.record);
        else
            scene->redoRecord(entry.shapeID, entry.type, entry.record);
    }
    // Done once after the whole group, so that listeners are told of the finished state and not of
    // the steps between.
    scene->update();
    scene->sendSceneChanged();
    qDebug() << (undo ? "---撤销 结束---" : "---恢复 结束---");
}

/*
 * Places the board's bars and decides which pop-ups are open. The setters store the panels and
 * wire their signals, and their order matters: the left tool bar comes before the left menu, the
 * main menu bar before the more-tools, pen and eraser panels, and the left menu before the export
 * panel; otherwise the pointer is stored but nothing is connected. Most openings go through
 * hidePanel first, so pop-ups replace one another unless they are pinned. After each layout the
 * scene is told which area lies above the bars.
 */
#include "window/ViewManager.h"

#include "canvas/BoardSceneInterface.h"
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/dialogs/ShapeToolDialog.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/panels/AboutUs.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/ExportPanel.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"
#include "window/WindowConstants.h"

#include <QDebug>
#include <QMainWindow>

using namespace WindowConstants;

namespace {

int scaled(int length)
{
    return SizeControl::getInstance()->getNewSize(length);
}

// The hover flag doubles as the mark of an open panel. Setting the field alone repaints nothing,
// hence the update().
void setHighlight(CheckStatusButton *button, bool on)
{
    button->m_hovered = on;
    button->update();
}

} // namespace

ViewManager::ViewManager()
    : m_videoHost(std::make_unique<QMainWindow>())
{
}

ViewManager::~ViewManager()
{
    // A player shown full screen belongs to its video item, not to the host.
    if (m_videoHost->centralWidget())
        m_videoHost->takeCentralWidget()->setParent(nullptr);
}

void ViewManager::setMainWindow(MainPlayWindow *window)
{
    m_window = window;
    initNav();
    initOtherUI();
    if (!m_shapeDialog && m_window) {
        m_shapeDialog = new ShapeToolDialog(m_window);
        connect(m_shapeDialog, &ShapeToolDialog::signal_backToMoreTool, this, &ViewManager::showMoreToolPanel);
        connect(m_shapeDialog, &ShapeToolDialog::startDrawShape, this, &ViewManager::shapeToolStartDraw);
    }
}

void ViewManager::initNav()
{
    if (!m_window)
        return;
    // Returns the frame, which is what the layout moves, and hands the button out through the
    // reference so that swapMenuSides can change its icon later.
    auto makeSwitch = [this](QString const &icon, void (ViewManager::*onClick)(), PushButton_Basic *&button) {
        const QSize size = SizeControl::getInstance()->getNewSize(SwitchWidth, SwitchHeight);
        auto *frame = new BaseShadowFrame(m_window);
        frame->setBackgroundColor(Qt::white);
        frame->setRadius(scaled(EdgeMargin));
        frame->setFixedSize(size);
        button = new PushButton_Basic(frame);
        button->setFlat(true);
        button->setFixedSize(size);
        button->setIcon(QIcon(icon));
        button->setIconSize(SizeControl::getInstance()->getNewSize(SwitchIconWidth, SwitchIconHeight));
        connect(button, &QPushButton::clicked, this, onClick);
        return frame;
    };
    m_leftSwitchFrame = makeSwitch(SwitchIconLeft, &ViewManager::moveMenuToggleLeft, m_leftSwitch);
    m_rightSwitchFrame = makeSwitch(SwitchIconRight, &ViewManager::moveMenuToggleRight, m_rightSwitch);
    // Matches the icons just given; swapMenuSides picks the next ones from this flag.
    m_menusOnTheLeft = true;
}

void ViewManager::initOtherUI()
{
    if (m_aboutUs || !m_window)
        return;
    m_aboutUs = new AboutUs(m_window);
    // The message box is only part of the cover, so closing it has to hide the whole widget.
    connect(m_aboutUs->msgWidget(), &MsgWidget::closed, m_aboutUs, &QWidget::hide);
    m_aboutUs->hide();
}

void ViewManager::setGraphisView(MyGraphicsView *view)
{
    m_view = view;
    // The filter sits on the viewport and not on the view, because updateToolBarRoom maps through
    // the viewport's place in the window.
    if (m_view)
        m_view->viewport()->installEventFilter(this);
}

// A moved or resized viewport shows another part of the scene above the bars, so the room is
// worked out again. The event itself is passed on.
bool ViewManager::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view->viewport() && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        updateToolBarRoom();
    return ViewManagerInterface::eventFilter(watched, event);
}

void ViewManager::setLeftMenuToolBar(LeftMenuPanelToolBar *bar)
{
    m_leftToolBar = bar;
}

void ViewManager::setRightMenuToolBar(RightMenuPanelToolBar *bar)
{
    m_pageBar = bar;
    if (m_pageBar)
        connect(m_pageBar, &RightMenuPanelToolBar::showPagePanel, this, &ViewManager::showPagePanel);
}

void ViewManager::setMainMenu(MainMenuPanel *bar)
{
    m_centralBar = bar;
    if (!m_centralBar)
        return;
    // Set before the connections below exist, so this first check cannot reach the view.
    m_centralBar->btnSelect->setCheckedStatus(true);
    // Ties a tool button to the view method that starts its tool. Unchecking is ignored, since the
    // button checked instead starts its own tool. The view is looked up at the moment of the
    // signal, so it may be set after the menu.
    auto onChosen = [this](CheckStatusButton *button, void (MyGraphicsView::*start)()) {
        connect(button, &CheckStatusButton::toggleCheck, this, [this, start](bool checked) {
            if (!checked)
                return;
            hidePanel(nullptr);
            if (m_view)
                (m_view->*start)();
        });
    };
    onChosen(m_centralBar->btnPen, &MyGraphicsView::DrawPenPath);
    onChosen(m_centralBar->btnSelect, &MyGraphicsView::StartSelect);
    onChosen(m_centralBar->btnErase, &MyGraphicsView::StartErase);
    connect(m_centralBar, &MainMenuPanel::signal_onUndoClicked, this, [this] { hidePanel(nullptr); });
    connect(m_centralBar, &MainMenuPanel::signal_onRedoClicked, this, [this] { hidePanel(nullptr); });
}

void ViewManager::setLeftMenu(LeftMenuPanel *menu)
{
    m_mainMenu = menu;
    if (!m_mainMenu || !m_leftToolBar)
        return;
    m_mainMenu->m_placement = BasePopupWidget::AboveLeftAligned;
    m_mainMenu->m_anchor = m_leftToolBar->btnMenu;
    m_mainMenu->setOffsetPos(scaled(MainMenuOffsetX), scaled(MainMenuOffsetY));
    connect(m_leftToolBar->btnMenu, &QPushButton::clicked, this, &ViewManager::toggleMainMenu);
    // The user button is wired here as well, so it answers only once both the bar and the menu are
    // set.
    connect(m_leftToolBar->btnUser, &QPushButton::clicked, this, &ViewManager::onUserButton);
    connect(m_mainMenu, &LeftMenuPanel::signal_showAboutUs, this, &ViewManager::showAboutBox);
}

void ViewManager::setMainToolPane(MainToolPanel *panel)
{
    m_moreTools = panel;
    if (!m_moreTools || !m_centralBar)
        return;
    m_moreTools->m_placement = BasePopupWidget::AboveCentred;
    m_moreTools->m_anchor = m_centralBar->btnMore;
    m_moreTools->setOffsetPos(0, scaled(MoreToolsOffsetY));
    connect(m_centralBar->btnMore, &CheckStatusButton::CheckClicked, this, &ViewManager::toggleMoreTools);
    connect(m_moreTools, &MainToolPanel::signal_ShapeTool, this, &ViewManager::showShapeDialog);
}

void ViewManager::setPenSettingDialog(PenSettingDialog *dialog)
{
    m_penDialog = dialog;
    if (!m_penDialog || !m_centralBar)
        return;
    // Choosing the pen starts drawing through toggleCheck, wired in setMainMenu; CheckClicked
    // separately opens or closes its settings.
    connect(m_centralBar->btnPen, &CheckStatusButton::CheckClicked, this, &ViewManager::togglePenDialog);
}

void ViewManager::setErasePanel(ErasePanel *panel)
{
    m_erasePanel = panel;
    if (!m_erasePanel || !m_centralBar)
        return;
    m_erasePanel->m_placement = BasePopupWidget::AboveCentred;
    m_erasePanel->m_anchor = m_centralBar->btnErase;
    m_erasePanel->setOffsetPos(0, scaled(EraserOffsetY));
    connect(m_centralBar->btnErase, &CheckStatusButton::CheckClicked, this, &ViewManager::toggleErasePanel);
}

void ViewManager::setPagePanel(PagePanel *panel)
{
    m_pagePanel = panel;
    if (m_pagePanel)
        m_pagePanel->hide();
}

void ViewManager::setExportPanel(ExportPanel *panel)
{
    m_exportPanel = panel;
    if (!m_exportPanel || !m_mainMenu)
        return;
    connect(m_mainMenu, &LeftMenuPanel::signal_export, this, &ViewManager::showExportPanel);
    // The main menu stays open beside the export panel, whose place is reckoned from it, and goes
    // when the panel reports signalLostFocus.
    connect(m_exportPanel, &ExportPanel::signalLostFocus, m_mainMenu, &QWidget::hide);
}

void ViewManager::destoryAll()
{
    CommonUITool::DelWidget(m_leftToolBar);
    CommonUITool::DelWidget(m_pageBar);
    CommonUITool::DelWidget(m_window);
}

void ViewManager::updateUI()
{
    if (!m_centralBar)
        return;
    const QSize full = CommonUITool::fullSize;
    // On a 1920 x 1080 board, a 600 x 80 bar with a scaled margin of 5 lands at (660, 995). It is
    // moved before the side bars because updateToolBarRoom, called at the end of their layout,
    // reads its position.
    m_centralBar->move(int((full.width() - m_centralBar->width()) * 0.5),
                       full.height() - m_centralBar->height() - scaled(EdgeMargin));
    updateLeftRightMenuPos();
}

void ViewManager::updateLeftRightMenuPos()
{
    // The pop-ups are placed against the bars, so they are closed before the bars move.
    hidePanel(nullptr);
    if (!m_leftToolBar || !m_pageBar || !m_leftSwitchFrame || !m_rightSwitchFrame)
        return;
    const int width = CommonUITool::fullSize.width();
    const int bottom = CommonUITool::fullSize.height() - scaled(EdgeMargin);
    const int m5 = scaled(EdgeMargin);
    const int m10 = scaled(SwitchMargin);
    auto place = [bottom](QWidget *widget, int x) { widget->move(x, bottom - widget->height()); };
    const int barWidth = m_leftToolBar->width();
    const int pageBarWidth = m_pageBar->width();
    // The switch stands on the inner side of its bar. With width 1920, margins 5 and 10, bars 200
    // and 300 wide and switches of 40, the left bar is at 5 and its switch at 210; the page bar is
    // at 1615 and its switch at 1570. Swapped, they are at 1715, 1670, 5 and 310.
    if (m_menusOnTheLeft) {
        place(m_leftToolBar, m5);
        place(m_leftSwitchFrame, m10 + barWidth);
        place(m_pageBar, width - m5 - pageBarWidth);
        place(m_rightSwitchFrame, width - pageBarWidth - m_rightSwitchFrame->width() - m10);
    } else {
        place(m_leftToolBar, width - m5 - barWidth);
        place(m_leftSwitchFrame, width - m10 - barWidth - m_leftSwitchFrame->width());
        place(m_pageBar, m5);
        place(m_rightSwitchFrame, pageBarWidth + 2 * m5);
    }
    updateToolBarRoom();
}

// Gives the scene, in its own coordinates, the part of the board above the highest bar. A bar
// counts even while it is hidden, and without bars the room is the full height.
void ViewManager::updateToolBarRoom()
{
    auto *scene = m_view ? qobject_cast<BoardSceneInterface *>(m_view->scene()) : nullptr;
    if (!scene || !m_window)
        return;
    const QSize full = CommonUITool::fullSize;
    // The smallest top edge wins: bars at 995 and 1010 leave a strip 995 high.
    int barsTop = full.height();
    for (QWidget *bar : {static_cast<QWidget *>(m_centralBar), static_cast<QWidget *>(m_leftToolBar),
                         static_cast<QWidget *>(m_pageBar), static_cast<QWidget *>(m_leftSwitchFrame),
                         static_cast<QWidget *>(m_rightSwitchFrame)}) {
        if (bar)
            barsTop = std::min(barsTop, bar->y());
    }
    // The bars sit in the window; the scene lies under the view's viewport.
    const QRect screen(0, 0, full.width(), barsTop);
    // mapFrom needs the window to be an ancestor of the viewport. A viewport that starts 40 below
    // the window's top gives a rectangle starting at y -40, so the strip behind the window's upper
    // edge is included.
    const QRect inViewport(m_view->viewport()->mapFrom(m_window, screen.topLeft()), screen.size());
    // mapToScene returns a polygon, which a rotated view would tilt; the scene gets the upright
    // rectangle around it.
    scene->setToolBarRoom(m_view->mapToScene(inViewport).boundingRect());
}

void ViewManager::moveMenuToggleLeft()
{
    swapMenuSides();
}

void ViewManager::moveMenuToggleRight()
{
    swapMenuSides();
}

// Both switches end here, as the two bars always trade places together.
void ViewManager::swapMenuSides()
{
    hidePanel(nullptr);
    const QSize iconSize = SizeControl::getInstance()->getNewSize(SwitchIconWidth, SwitchIconHeight);
    if (m_leftSwitch && m_rightSwitch) {
        // The icons are chosen while the flag still holds the old side: leaving the starting
        // layout, the right switch gets the left icon and the left switch the right one, the
        // reverse of what initNav set.
        m_rightSwitch->setIcon(QIcon(m_menusOnTheLeft ? SwitchIconLeft : SwitchIconRight));
        m_leftSwitch->setIcon(QIcon(m_menusOnTheLeft ? SwitchIconRight : SwitchIconLeft));
        m_rightSwitch->setIconSize(iconSize);
        m_leftSwitch->setIconSize(iconSize);
    }
    m_menusOnTheLeft = !m_menusOnTheLeft;
    updateLeftRightMenuPos();
}

// Closes the open pop-ups. The exception is honoured for the main menu and the page panel only;
// the others close whatever is passed. The shape and pen dialogs stay while they are fixed, and
// the ruler panel while its pinned property is set. For the main menu and the more-tools panel the
// button's highlight is cleared as well.
void ViewManager::hidePanel(QWidget *except)
{
    if (m_mainMenu && m_mainMenu->isVisible() && m_mainMenu != except) {
        m_mainMenu->hide();
        if (m_leftToolBar)
            setHighlight(m_leftToolBar->btnMenu, false);
    }
    if (m_moreTools && m_moreTools->isVisible()) {
        m_moreTools->hide();
        if (m_centralBar)
            setHighlight(m_centralBar->btnMore, false);
    }
    if (m_shapeDialog && m_shapeDialog->isVisible() && !m_shapeDialog->isFixed())
        m_shapeDialog->hide();
    if (m_penDialog && m_penDialog->isVisible() && !m_penDialog->isFixed())
        m_penDialog->hide();
    if (m_pagePanel && m_pagePanel->isVisible() && m_pagePanel != except)
        m_pagePanel->hide();
    if (m_erasePanel && m_erasePanel->isVisible())
        m_erasePanel->hide();
    if (m_rulerPanel && !m_rulerPanel->property(RulerPinnedProperty).toBool())
        m_rulerPanel->hide();
    if (m_volumePopup && m_volumePopup->isVisible())
        m_volumePopup->hide();
}

void ViewManager::addBtnHidePanel()
{
    hidePanel(m_pagePanel);
}

void ViewManager::toggleMainMenu()
{
    // The menu is spared here so that the test below still sees its state from before the click.
    // Were it hidden too, a click on an open menu would open it again.
    hidePanel(m_mainMenu);
    if (!m_mainMenu->isVisible()) {
        setHighlight(m_leftToolBar->btnMenu, true);
        m_mainMenu->showPopup();
    } else {
        m_mainMenu->hide();
        setHighlight(m_leftToolBar->btnMenu, false);
    }
}

// Opening or closing the extra tools puts the board back to selecting, in the view as well as on
// the three tool buttons.
void ViewManager::toggleMoreTools()
{
    if (m_view)
        m_view->StartSelect();
    m_centralBar->btnSelect->setCheckedStatus(true);
    m_centralBar->btnPen->setCheckedStatus(false);
    m_centralBar->btnErase->setCheckedStatus(false);
    // The more button is never put into the select/pen/eraser radio group:
    // there a second click would report CheckClicked twice and the panel
    // would reopen as it closes.
    if (!m_moreTools->isVisible()) {
        // The highlight survives the hidePanel inside showMoreToolPanel, which clears it only when
        // the panel is visible, and here it is not.
        setHighlight(m_centralBar->btnMore, true);
        showMoreToolPanel();
    } else {
        m_moreTools->hide();
        setHighlight(m_centralBar->btnMore, false);
    }
}

// Also answers the shape dialog's back signal: hidePanel then closes that dialog, unless it is
// fixed, before the tools come up in its place.
void ViewManager::showMoreToolPanel()
{
    hidePanel(nullptr);
    if (m_moreTools)
        m_moreTools->showPopup();
}

void ViewManager::showShapeDialog()
{
    qDebug() << "signal_ShapeTool btn is trigger";
    m_moreTools->hide();
    if (!m_shapeDialog)
        return;
    // A hidden widget keeps its geometry, so the position can still be read after the hide above.
    // A panel at (800, 600) of 400 x 300 gives (1000, 900), the middle of its lower edge.
    const QPointF bottomCentre(m_moreTools->x() + m_moreTools->width() * 0.5, m_moreTools->y() + m_moreTools->height());
    m_shapeDialog->showInitStatus(bottomCentre);
}

void ViewManager::togglePenDialog()
{
    qDebug() << " pen CheckClicked";
    // Tested before hidePanel, which leaves a fixed dialog open: a second click on the pen closes
    // that one as well.
    if (m_penDialog->isVisible()) {
        m_penDialog->hide();
        return;
    }
    CheckStatusButton *pen = m_centralBar->btnPen;
    // The middle of the button's top edge in screen coordinates; the dialog is given a point
    // lifted above it by the scaled distance.
    const QPoint anchor = pen->mapToGlobal(QPoint(int(pen->width() * 0.5), 1));
    hidePanel(nullptr);
    m_penDialog->showInitStatus(QPointF(anchor.x(), anchor.y() - scaled(PenDialogLift)));
}

void ViewManager::toggleErasePanel()
{
    // Has to come before hidePanel, which closes this panel too; tested afterwards, the panel
    // would always look closed and reopen on each click.
    if (m_erasePanel->isVisible()) {
        m_erasePanel->hide();
        return;
    }
    hidePanel(nullptr);
    m_erasePanel->showPopup();
}

void ViewManager::showPagePanel()
{
    // The scene is asked for new page pictures before the panel appears. Scenes of another type
    // are skipped.
    if (m_view && m_view->scene()) {
        if (auto *scene = qobject_cast<MyScene *>(m_view->scene()))
            emit scene->updateSmallImg();
    }
    hidePanel(m_pagePanel);
    if (!m_pagePanel || !m_pageBar)
        return;
    if (!m_pagePanel->isVisible()) {
        // Lines up the right edges, with the panel standing directly on the bar: a bar 300 wide at
        // 1615 and a panel 500 wide give x 1415, and both end at 1915.
        m_pagePanel->move(int(m_pageBar->x() - (m_pagePanel->width() - m_pageBar->width())),
                          m_pageBar->y() - m_pagePanel->height());
        m_pagePanel->show();
    } else {
        m_pagePanel->hide();
    }
}

void ViewManager::showExportPanel()
{
    const int gap = scaled(ExportPanelGap);
    // The panel opens towards the middle of the board. With a gap of 10, a menu at 5 and 300 wide
    // puts it at 315; on the other side, a menu at 1615 and a panel 400 wide give 1205.
    const int x =
        m_menusOnTheLeft ? m_mainMenu->x() + m_mainMenu->width() + gap : m_mainMenu->x() - m_exportPanel->width() - gap;
    // Centres the panel on a point the scaled drop below the menu's top: drop 100, menu at 500 and
    // a panel 240 high give y 480.
    const int y = int(scaled(ExportPanelDrop) + m_mainMenu->y() - m_exportPanel->height() * 0.5);
    m_exportPanel->move(x, y);
    m_exportPanel->show();
}

void ViewManager::showAboutBox()
{
    if (!m_aboutUs || !m_window)
        return;
    m_mainMenu->hide();
    // Sized at each opening, so that the cover fits the window as it is now, and raised over
    // whatever was stacked above it since.
    m_aboutUs->setGeometry(0, 0, m_window->width(), m_window->height());
    m_aboutUs->show();
    m_aboutUs->raise();
}

void ViewManager::onUserButton()
{
    hidePanel(nullptr);
    // Login is asked for only while the window has no user; with one, the click just closes the
    // pop-ups.
    if (m_window && !m_window->isUser())
        emit m_window->login();
}

void ViewManager::shapeToolStartDraw(GraphicsItemType type, QString shapeName, GraphicsSource source)
{
    qDebug() << "ViewManager::shapeToolStartDraw type " << type << " shape " << shapeName << "source " << source;
    // A fixed shape dialog stays open through this, so the next shape can be picked without
    // opening it again.
    hidePanel(nullptr);
    if (m_view)
        m_view->DrawGraphics(type, shapeName, source);
}

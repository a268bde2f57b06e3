#pragma once

#include "canvas/GraphicsItemTypes.h"
#include "input/ViewManagerInterface.h"

#include <QPointer>
#include <QVariant>

#include <memory>

class AboutUs;
class BaseShadowFrame;
class ErasePanel;
class ExportPanel;
class LeftMenuPanel;
class LeftMenuPanelToolBar;
class MainMenuPanel;
class MainPlayWindow;
class MainToolPanel;
class PagePanel;
class PenSettingDialog;
class MyGraphicsView;
class PushButton_Basic;
class QMainWindow;
class QuickPanel;
class RightMenuPanelToolBar;
class ShapeToolDialog;

// The panel manager of one board window: places the tool bars at the bottom
// corners and the pop-ups at their buttons, wires the central tool bar and
// the left tool bar to the view and to their pop-ups, keeps one pop-up open
// at a time (pinned dialogs excepted), swaps the tool bars between the
// corners, and owns the window's QML pop-ups (teaching-tool chooser, export
// progress) and the host that shows a video full screen. The rest of the
// board reaches it through UIManager. It lives exactly as long as its window.
class ViewManager : public ViewManagerInterface
{
    Q_OBJECT
public:
    ViewManager();
    ~ViewManager() override;

    void setMainWindow(MainPlayWindow *window);
    void setGraphisView(MyGraphicsView *view);
    void setLeftMenuToolBar(LeftMenuPanelToolBar *bar);
    void setRightMenuToolBar(RightMenuPanelToolBar *bar);
    void setMainMenu(MainMenuPanel *bar);
    void setLeftMenu(LeftMenuPanel *menu);
    void setMainToolPane(MainToolPanel *panel);
    void setPenSettingDialog(PenSettingDialog *dialog);
    void setErasePanel(ErasePanel *panel);
    void setPagePanel(PagePanel *panel);
    void setExportPanel(ExportPanel *panel);
    void setRulerPanel(QuickPanel *panel);
    // Places the central tool bar at the bottom centre, then the corners.
    void updateUI();
    // Schedules the two corner tool bars and the window for deletion.
    void destoryAll();

    void hidePanel(QWidget *except) override;
    void addBtnHidePanel() override;
    void setVolumTool(AudioControlWidget *control) override;
    void setVideoFullShow(QWidget *video, bool fullScreen, QRect rect) override;

    bool menusOnTheLeft() const { return m_menusOnTheLeft; }
    ShapeToolDialog *shapeDialog() const { return m_shapeDialog; }
    AboutUs *aboutBox() const { return m_aboutUs; }
    QuickPanel *progressDialog() const;
    QuickPanel *volumePopup() const;
    QMainWindow *videoHost() const { return m_videoHost.get(); }
    PushButton_Basic *leftSwitch() const { return m_leftSwitch; }
    PushButton_Basic *rightSwitch() const { return m_rightSwitch; }

signals:
    // The teacher closed the progress dialog before the export ended.
    void sigCancelExport();

public slots:
    void showMoreToolPanel();
    void showPagePanel();
    void moveMenuToggleLeft();
    void moveMenuToggleRight();
    void shapeToolStartDraw(GraphicsItemType type, QString shapeName, GraphicsSource source);
    void onCloseOrGuding(QVariant isClose);
    void onRulerMove(QVariant dx, QVariant dy);
    void onRulerType(QVariant type);
    // Drives the export progress dialog: below 0.000001 opens it, exactly 1.0
    // shows completion and closes it 2 s later, anything else moves its bar.
    void onProgressValueChanged(double value);

protected:
    // The view's viewport moved or resized in the window (its frame goes
    // when its style sheet applies at the first show): the scene's room for
    // the selection's handles and tool bar follows.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onCancelExport();

private:
    void initNav();
    void initOtherUI();
    void updateLeftRightMenuPos();
    // Tells the board scene where the selection's handles and tool bar may
    // go: the screen above the bars at the bottom edge.
    void updateToolBarRoom();
    void swapMenuSides();
    void toggleMainMenu();
    void toggleMoreTools();
    void togglePenDialog();
    void toggleErasePanel();
    void showShapeDialog();
    void showExportPanel();
    void showAboutBox();
    void onUserButton();
    void closeProgressDialog();

    QPointer<MainPlayWindow> m_window;
    LeftMenuPanelToolBar *m_leftToolBar = nullptr;
    RightMenuPanelToolBar *m_pageBar = nullptr;
    LeftMenuPanel *m_mainMenu = nullptr;
    MainMenuPanel *m_centralBar = nullptr;
    MainToolPanel *m_moreTools = nullptr;
    ShapeToolDialog *m_shapeDialog = nullptr;
    PenSettingDialog *m_penDialog = nullptr;
    ErasePanel *m_erasePanel = nullptr;
    PagePanel *m_pagePanel = nullptr;
    QuickPanel *m_rulerPanel = nullptr;
    ExportPanel *m_exportPanel = nullptr;
    AboutUs *m_aboutUs = nullptr;
    PushButton_Basic *m_leftSwitch = nullptr;
    BaseShadowFrame *m_leftSwitchFrame = nullptr;
    PushButton_Basic *m_rightSwitch = nullptr;
    BaseShadowFrame *m_rightSwitchFrame = nullptr;
    MyGraphicsView *m_view = nullptr;
    bool m_menusOnTheLeft = true;
    QPointer<QuickPanel> m_progressDialog;
    QPointer<QuickPanel> m_volumePopup;
    std::unique_ptr<QMainWindow> m_videoHost;
};

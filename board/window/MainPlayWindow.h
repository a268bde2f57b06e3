#pragma once

#include "window/InsertedPicture.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class ErasePanel;
class ExportPanel;
class LeftMenuPanel;
class Light;
class LeftMenuPanelToolBar;
class MainMenuPanel;
class MainToolPanel;
class MyGraphicsView;
class MyScene;
class Myveil;
class PagePanel;
class PenSettingDialog;
class PluginManager;
class PPTDocManager;
class QFileDialog;
class QuickPanel;
class RecordManager;
class RightMenuPanelToolBar;
class ViewManager;

// The board's one full-screen window. It builds the board view and scene,
// every panel and the panel manager, binds the undo history to its scene and
// connects the panels to the rest of the board. Undo history, panels and
// panel manager live exactly as long as the window.
class MainPlayWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainPlayWindow(QWidget *parent = nullptr);
    ~MainPlayWindow() override;

    // Opens the courseware into the document (one blank page for an empty
    // or unreadable path) and remembers its path.
    void LoadFile(QString const &path);
    void setIsUser(bool isUser);
    bool isUser() const { return m_isUser; }
    // Name and avatar of the user button; an empty name shows the
    // logged-out form.
    void setUseInfo(QString name, QPixmap &avatar);
    void setMin();

    QString openFile() const { return m_openFile; }
    ViewManager *viewManager() const { return m_viewManager.get(); }
    MyGraphicsView *view() const { return m_view; }
    MyScene *scene() const { return m_scene; }
    LeftMenuPanelToolBar *leftToolBar() const { return m_leftToolBar; }
    LeftMenuPanel *mainMenu() const { return m_mainMenu; }
    RightMenuPanelToolBar *pageBar() const { return m_pageBar; }
    MainMenuPanel *centralToolBar() const { return m_centralBar; }
    MainToolPanel *moreToolsPanel() const { return m_moreTools; }
    PenSettingDialog *penDialog() const { return m_penDialog; }
    ErasePanel *erasePanel() const { return m_erasePanel; }
    PagePanel *pagePanel() const { return m_pagePanel; }
    ExportPanel *exportPanel() const { return m_exportPanel; }
    // Made with its QML on first use: a board that never opens it loads no QML.
    QuickPanel *rulerPanel();
    PluginManager *pluginManager() const { return m_pluginManager; }
    PPTDocManager *documentManager() const { return m_docManager.get(); }

signals:
    // The window hid itself through the menu's exit entry.
    void exitBoard();
    // The user button was pressed while no courseware user is on the board.
    void login();

public slots:
    // Places teaching tool `type` (0 ruler to 4 compass) on the page.
    void onRulerType(QVariant type);

private:
    void initUI();
    void createPanels();
    void createViewManager();
    void connectPanels();
    void initRecord();
    // The document manager and its connections (MainPlayWindowDocument.cpp).
    void initPPTDoc();
    void connectRecords(RecordManager *records);
    // The menu's open entry: a file that reads replaces the document, the
    // page panel emptied before its pages come; one that does not changes
    // nothing on the board.
    void openFromMenu(QString const &path);
    // The tool plug-ins and the more-tools commands (MainPlayWindowCommands.cpp).
    void initPlugin();
    // Made on the first media import (and kept, with the folder last chosen).
    QFileDialog *mediaDialog();
    void importMedia();
    // A picture file the teacher chose, decoded beside the board's thread
    // and placed once it arrives.
    void insertPicture(const QString &file);
    void placeInsertedPicture(const QString &file, const InsertedPicture::Read &read);
    void showMagnifier();
    void showSpotlight();
    void showCurtain();
    void placeCapturedPicture();
    void showRulerChooser();
    QPixmap viewPicture() const;
    // The export panel's entries (MainPlayWindowExports.cpp).
    void connectExports();
    void exportPictures(QString const &folder);
    void exportPdf(QString const &target);
    void exportCoursewareFile(QString const &target);
    // Hands `use` the picture of the page on show at the full-screen size
    // once every picture of it has been decoded.
    void withShownPagePicture(std::function<void(QPixmap const &)> use);
    // The page on show at that size, as the exports (at the full-screen
    // size) and the page panel take it: without the selection's frame,
    // handles and tool bar, which are the teacher's tools, not the page.
    QPixmap shownPagePicture(QSize const &size) const;
    // Renders the view into the page panel's picture of the page on show.
    void refreshThumbnail();

    std::unique_ptr<ViewManager> m_viewManager;
    std::unique_ptr<PPTDocManager> m_docManager;
    LeftMenuPanelToolBar *m_leftToolBar = nullptr;
    LeftMenuPanel *m_mainMenu = nullptr;
    RightMenuPanelToolBar *m_pageBar = nullptr;
    MainMenuPanel *m_centralBar = nullptr;
    MainToolPanel *m_moreTools = nullptr;
    PenSettingDialog *m_penDialog = nullptr;
    ErasePanel *m_erasePanel = nullptr;
    PagePanel *m_pagePanel = nullptr;
    ExportPanel *m_exportPanel = nullptr;
    MyGraphicsView *m_view = nullptr;
    MyScene *m_scene = nullptr;
    QuickPanel *m_rulerPanel = nullptr;
    QString m_openFile;
    bool m_isUser = false;
    PluginManager *m_pluginManager = nullptr;
    QPointer<Light> m_spotlight;
    QPointer<Myveil> m_curtain;
    QFileDialog *m_mediaDialog = nullptr;
    // The cancel of the export progress dialog on show: removes that export's copy.
    QMetaObject::Connection m_exportCancel;
};

#pragma once

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>

class CalculatorInterFace;
class LockCover;
class LumboInterFace;
class MagnifierInterFace;
class NestraInterFace;
class ScreenShotInterFace;
class QuickPanel;
class QWidget;

// Loads the board's tool plug-ins (calculator, timer, nested board,
// magnifier, screenshot tool, overlay board) and opens their windows on
// request, and shows the lock screen. One manager per board window, its Qt
// child. A plug-in that does not load, answers the wrong interface or gives
// no window counts as missing: its entry only closes the pop-ups.
//
// The plug-ins' roots live for the whole process while managers come and go,
// so every connection to a root is bound to this manager.
class PluginManager : public QObject
{
    Q_OBJECT
public:
    explicit PluginManager(QObject *parent = nullptr);
    // Deletes the screenshot window it asked for: that window may have become
    // a top-level window, and the tool writes its captures into this manager.
    ~PluginManager() override;

    // The board window: parent of the tool windows, hidden and shown full
    // screen again around desktop captures.
    void setWindow(QWidget *window);
    // The folder the plug-in files are loaded from; the application's folder
    // unless set.
    void setPluginFolder(QString const &folder);
    QString pluginFolder() const { return m_pluginFolder; }

    // Loads the six files from the plug-in folder; called again (after a new
    // folder was set), it lets go of the roots it held before.
    void initLoadPlugins();

    // The last captured picture.
    QPixmap getScreenShotPixmap() const { return m_picture; }

signals:
    // A captured picture is ready (getScreenShotPixmap()).
    void newPixmap();
    // Not sent: loading reports nothing, and the overlay board's close comes
    // back through the window (see initLoadPlugins).
    void loadFinish(bool result);
    void sigLumboClose();

public slots:
    void showInBoard();
    void showZoom(QPixmap const &img);
    void showScreenShot();
    void showTimer();
    void showCalculator();
    // Hides the board window and hands the screen to the overlay board.
    void showLumbo();
    void showLockScreen();

private slots:
    void showNestraWindow(bool show);
    void unLockScreen();

private:
    void connectLumbo();
    void showBoardFullScreen();
    // Keeps a new calculator or timer window in slot and shows it centred.
    void openCentred(QPointer<QWidget> &slot, QWidget *toolWindow, const char *tool);
    void onShowDesktop(bool show);
    void onScreenShotPixmap();
    void reparentScreenShotWindow();
    // Hides and shuts off what would stay usable above the lock page.
    void coverBoard();

    QPointer<QWidget> m_window;
    CalculatorInterFace *m_calculator = nullptr;
    QPointer<QWidget> m_calculatorWindow;
    MagnifierInterFace *m_magnifier = nullptr;
    QPointer<QWidget> m_lensWindow;
    NestraInterFace *m_nestra = nullptr;
    QPointer<QWidget> m_nestraWindow;
    QObject *m_timer = nullptr;
    QPointer<QWidget> m_timerWindow;
    ScreenShotInterFace *m_screenShot = nullptr;
    LumboInterFace *m_lumbo = nullptr;
    QPointer<QWidget> m_lumboWindow;
    QPointer<QWidget> m_screenShotWindow;
    QPixmap m_picture;
    QString m_pluginFolder;
    QPointer<QuickPanel> m_lockScreen;
    LockCover *m_lockCover = nullptr;
};

#pragma once

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class Ui_MainWindow;
class LoginInterface;
class SelvikInterface;
class NubraInterface;
class RaduvadiDuvodInterface;
class DorvanInterface;
class MyInfo;
class QPluginLoader;

// The shell's frameless main window. Its constructor does the whole start-up:
// clears the installer folder, builds the form, picks the screen and the
// design ratio, loads and wires the login, board and lesson-preparation
// plug-ins and opens the board. It stays hidden until a login; the board is
// the first screen. What only the shell's own window needs (its QML bars, the
// personal centre and the cloud space) is loaded when the window is first
// shown or a user first signs in, so that the board comes up sooner.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // False when the board plug-in could not be used: the shell has nothing to show then.
    bool boardLoaded() const;

    // Design pixels: value * ratio, truncated toward zero.
    int vm(int value) const;
    QSize vm(int w, int h) const;

    // Called from the QML bars.
    Q_INVOKABLE void showSelvikWindow(int x);
    Q_INVOKABLE void switchMaxandNor();
    Q_INVOKABLE void switchView(int index);
    Q_INVOKABLE void moveWindow(int xOffset, int yOffset);
    Q_INVOKABLE void exitApplication();

    // The picture inside a circle (a rounded square of the picture's width) with
    // transparent corners; the radii passed in do not change the result.
    static QPixmap getRoundRectImage(const QPixmap &pixmap, double xRadius, double yRadius);

public slots:
    void onLogin(const QString &token);
    void onLogout();
    void onLoginOverdue();
    void onExitLoginSuccess();
    void onOpenCourseware(const QString &path);
    void onCloseRaduvadiDuvod(bool isUser);
    void onDorvan(const QString &btnStr);
    void onOskelUserInfo(const QString &userName, const QString &userIconPath);

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void clearCacheFile();
    void getScreenRect();
    void setUpSidebar();
    void setUpTitlebar();
    void loadPlugins();
    void warnBoardMissing(const QPluginLoader &loader);
    void wirePlugins();
    // The bars, the personal centre and the cloud space, once.
    void prepareHome();
    void wireHomePlugins();
    void resizeWidget();
    void resizeNorWidget();
    void showLoginView();
    void hideLoginView();

    Ui_MainWindow *ui = nullptr;
    LoginInterface *m_login = nullptr;
    SelvikInterface *m_selvik = nullptr;
    NubraInterface *m_nubra = nullptr;
    RaduvadiDuvodInterface *m_oskel = nullptr;
    DorvanInterface *m_dorvan = nullptr;
    MyInfo *m_myInfo = nullptr;
    QRect m_screenRect;
    double m_ratio = 0.0;
    bool m_homePrepared = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    // Number of the newest avatar download; older ones are dropped when they end.
    quint64 m_latestAvatar = 0;
    // Every root object the loader handed out, whatever its kind.
    QList<QPointer<QObject>> m_pluginRoots;
};

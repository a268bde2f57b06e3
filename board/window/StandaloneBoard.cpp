#include "window/StandaloneBoard.h"

#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "window/MainPlayWindow.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

namespace {
// The strip the board leaves for a desktop panel in its screen-relative
// heights.
constexpr int PanelHeight = 60;
} // namespace

namespace StandaloneBoard {

std::unique_ptr<MainPlayWindow> open(QString const &path)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CommonUITool::fullSize = QSize(screen.width(), screen.height() - PanelHeight);
    qDebug() << "full size " << screen.width() << screen.height();
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    commonToolkit::InitResource();
    // The module the shell gives the board's QML pop-ups, with the name the
    // shell registers in it (no user without the shell).
    static QObject noUser;
    qmlRegisterSingletonInstance("GlobalModule", 1, 0, "MyInfo", &noUser);

    auto window = std::make_unique<MainPlayWindow>();
    QObject::connect(window.get(), &MainPlayWindow::exitBoard, QCoreApplication::instance(), &QCoreApplication::quit);
    window->LoadFile(path);
    window->showFullScreen();
    return window;
}

} // namespace StandaloneBoard

// oskel-standalone [courseware.oxlf]: the board without the shell, for
// developers. It opens the courseware file given, or a blank board.
#include "canvas/CommonUITool.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "window/MainPlayWindow.h"

#include <QApplication>
#include <QDebug>
#include <QQmlEngine>
#include <QScreen>

namespace {
// The strip the board leaves for a desktop panel in its screen-relative
// heights.
constexpr int PanelHeight = 60;
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_LOGGING_RULES", "*.debug=true ; qt.*.debug=false");
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);
    qDebug() << "HI 输出";

    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    CommonUITool::fullSize = QSize(screen.width(), screen.height() - PanelHeight);
    qDebug() << "full size " << screen.width() << screen.height();
    SizeControl::getInstance()->InitSize(CommonUITool::fullSize);
    commonToolkit::InitResource();
    // The module the shell gives the board's QML pop-ups.
    qmlRegisterModule("GlobalModule", 1, 0);

    MainPlayWindow window;
    // The exit entry hides the only window: without the shell to answer, the
    // program ends there.
    QObject::connect(&window, &MainPlayWindow::exitBoard, &app, &QCoreApplication::quit);
    const QStringList arguments = QCoreApplication::arguments();
    window.LoadFile(arguments.size() > 1 ? arguments.at(1) : QString());
    window.showFullScreen();
    return app.exec();
}

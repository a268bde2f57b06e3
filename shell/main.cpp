#include "MainWindow.h"
#include "ShellConstants.h"

#include <QApplication>
#include <QFont>
#include <qpa/qwindowsysteminterface.h>

int main(int argc, char *argv[])
{
    qputenv("QT_LOGGING_RULES", ShellConstants::kLoggingRules);
    qputenv("QT_IM_MODULE", ShellConstants::kInputMethodModule);
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    // The players' faces and the board's other Qt Quick widgets then share
    // one set of OpenGL resources: each new one makes one context, not two.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Input reaches the widgets as the X events are read instead of through a
    // second queue: each pen move then costs the event loop one wake-up, not
    // two.
    QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
    QFont font = QApplication::font();
    font.setFamily(ShellConstants::fontFamily());
    QApplication::setFont(font);

    MainWindow window;
    // Without the board no window of the shell can ever be shown: end here
    // instead of idling invisibly.
    if (!window.boardLoaded())
        return ShellConstants::kExitBoardMissing;
    return app.exec();
}

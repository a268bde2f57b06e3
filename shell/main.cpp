#include "LocalTimeZone.h"
#include "MainWindow.h"
#include "ProcessHeaps.h"
#include "QtTranslations.h"
#include "ShellConstants.h"

#include <QApplication>
#include <QFont>
#include <qpa/qwindowsysteminterface.h>

#include <malloc.h>

int main(int argc, char *argv[])
{
    // The C library raises the size from which a block is mapped on its own
    // to the largest block freed so far. A playing video's frames and the
    // repaints of its place then come from the heap, between the pen's
    // small lasting blocks, and the heap grows by megabytes a stroke that
    // it never gives back. A fixed size keeps such blocks out of the heap.
    mallopt(M_MMAP_THRESHOLD, ShellConstants::kOwnMappingBytes);
    ProcessHeaps::shareFew();
    LocalTimeZone::readOnce();
    qputenv("QT_LOGGING_RULES", ShellConstants::kLoggingRules);
    qputenv("QT_IM_MODULE", ShellConstants::kInputMethodModule);
    // Painted areas go to the X server inside the request instead of through
    // shared memory. A shared-memory picture must not be painted on until
    // the server has read it, so every repaint over the last frame's area
    // (each frame of a pen stroke) first waits for a reply from the server;
    // sent inline, a frame waits for nothing. A whole-screen repaint costs
    // about a millisecond more this way.
    if (!qEnvironmentVariableIsSet(ShellConstants::kNoSharedMemoryFlush))
        qputenv(ShellConstants::kNoSharedMemoryFlush, "1");
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    // The players' faces and the board's other Qt Quick widgets then share
    // one set of OpenGL resources: each new one makes one context, not two.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QtTranslations::install(app);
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

// oskel-standalone [courseware.oxlf]: the board without the shell, for
// developers. It opens the courseware file given, or a blank board.
#include "LocalTimeZone.h"
#include "ProcessHeaps.h"
#include "QtTranslations.h"
#include "window/MainPlayWindow.h"
#include "window/StandaloneBoard.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char *argv[])
{
    ProcessHeaps::shareFew();
    LocalTimeZone::readOnce();
    qputenv("QT_LOGGING_RULES", "*.debug=true ; qt.*.debug=false");
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    // The players' faces and the board's other Qt Quick widgets then share
    // one set of OpenGL resources: each new one makes one context, not two.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QtTranslations::install(app);
    qDebug() << "HI 输出";
    const QStringList arguments = QCoreApplication::arguments();
    const auto window = StandaloneBoard::open(arguments.size() > 1 ? arguments.at(1) : QString());
    return app.exec();
}

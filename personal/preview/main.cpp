// Developer preview of the personal centre without the shell: the root with a
// login token from the environment (never a built-in one), and the user card.
#include "PersonalConstants.h"
#include "Selvik.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QApplication app(argc, argv);

    Selvik selvik;
    selvik.setToken(qEnvironmentVariable(PersonalConstants::previewTokenVariable));
    selvik.setVersionCode(QLatin1String(PersonalConstants::previewVersionCode));
    selvik.setVersionName(QLatin1String(PersonalConstants::previewVersionName));
    QTimer::singleShot(0, &selvik, [&selvik] {
        selvik.setParentRect(QGuiApplication::screens().first()->geometry());
        selvik.showMyDlgHandled(PersonalConstants::previewCardX, PersonalConstants::previewCardY);
    });
    return app.exec();
}

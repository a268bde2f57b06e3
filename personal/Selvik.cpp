/*
 * Wires the plug-in together in its constructor and then passes the shell's calls on. Singletons,
 * managers and context properties must all be in place before setSource(), since main.qml looks
 * these names up as it loads. Afterwards the token, versions and parent rectangle go to Global,
 * while showing the card becomes a signal for QML. The overdue and exit signals travel the other
 * way, to the shell.
 */
#include "Selvik.h"

#include "AboutManager.h"
#include "AccountSettingManager.h"
#include "CheckedQmlNetworkAccess.h"
#include "CoursewareSettingManager.h"
#include "Global.h"
#include "HttpReq.h"
#include "MyManager.h"
#include "PersonalConstants.h"
#include "Utils.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// A template, because the QML registration takes the type's properties and methods from the static
// type of the pointer.
template <typename Manager> Manager *registerManager(Manager *manager, const char *name)
{
    qmlRegisterSingletonInstance(PersonalConstants::qmlModule, PersonalConstants::qmlMajor, PersonalConstants::qmlMinor,
                                 name, manager);
    return manager;
}

} // namespace

Selvik::Selvik()
{
    CheckedQmlNetworkAccess::install(engine());
    Global::instance(this);
    Utils::instance(this);
    HttpReq::instance();

    m_myManager = registerManager(new MyManager(this), "MyManager");
    registerManager(new AccountSettingManager(this), "AccountSettingManager");
    registerManager(new CoursewareSettingManager(this), "CoursewareSettingManager");
    registerManager(new AboutManager(this), "AboutManager");

    rootContext()->setContextProperty(QStringLiteral("$selvik"), this);
    rootContext()->setContextProperty(QStringLiteral("$global"), Global::instance());
    rootContext()->setContextProperty(QStringLiteral("$utils"), Utils::instance());
    setFlags(Qt::FramelessWindowHint);
    setSource(QUrl(QLatin1String(PersonalConstants::mainQml)));

    // Signals joined to signals: the shell listens to this root alone and needs to know neither
    // HttpReq nor the manager.
    connect(HttpReq::instance(), &HttpReq::loginOverdue, this, &SelvikInterface::loginOverdue);
    connect(m_myManager, &MyManager::exitLoginSuccess, this, &SelvikInterface::exitLoginSuccess);
}

void Selvik::setToken(const QString &token)
{
    Global::instance()->setToken(token);
}

void Selvik::setVersionCode(const QString &code)
{
    Global::instance()->setVersionCode(code);
}

void Selvik::setVersionName(const QString &name)
{
    Global::instance()->setVersionName(name);
}

void Selvik::setParentRect(const QRect &rect)
{
    Global::instance()->setParentRect(rect);
}

void Selvik::showMyDlgHandled(const int &x, const int &y)
{
    emit showMyDlg(x, y);
}

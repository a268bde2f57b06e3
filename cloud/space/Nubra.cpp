/*
 * Builds the plug-in's root widget: services first, then the QML types, singletons and context
 * properties, and last the page that uses them. The order matters, because setting the source
 * loads the page, and its bindings may read any of these names at once. The services are created
 * with this root and later fetched through instance() without an argument. The token comes
 * separately through setToken, after the constructor has set the page.
 */
#include "Nubra.h"

#include "AlibabaCloudReq.h"
#include "CheckedQmlNetworkAccess.h"
#include "CoursewareDownloadManager.h"
#include "CoursewareImportManager.h"
#include "FileManager.h"
#include "Global.h"
#include "HttpReq.h"
#include "SpaceConstants.h"
#include "Utils.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"
#include "model/RecycleBinModelItem.h"
#include "recycle/RecycleBinManager.h"
#include "share/FileShareManager.h"
#include "share/GrapImageProvider.h"
#include "share/QrcodeCopy.h"
#include "tree/FileDirTreeManager.h"

#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

namespace {

// Publishes the root's `object` as the QML singleton `name`. The name is
// registered once per process; a root made later (the shell may replace a
// root) hands its own object to the engine of its page.
template <typename T> void registerSingleton(const char *name, T *object)
{
    // Each type T has its own `current` and `registered`, so a type can be published under one
    // name only. The callback runs when an engine first asks for the singleton and reads `current`
    // at that moment, which is how a later root's object gets through without a second
    // registration.
    static QPointer<T> current;
    current = object;
    static const int registered =
        qmlRegisterSingletonType<T>(SpaceConstants::qmlModule, SpaceConstants::qmlMajor, SpaceConstants::qmlMinor, name,
                                    [](QQmlEngine *, QJSEngine *) -> QObject * {
                                        // The object is a child of the root, so the engine must
                                        // not delete it as well.
                                        QQmlEngine::setObjectOwnership(current.data(), QQmlEngine::CppOwnership);
                                        return current.data();
                                    });
    Q_UNUSED(registered);
}

} // namespace

Nubra::Nubra()
    : NubraInterface(nullptr)
{
    CheckedQmlNetworkAccess::install(engine());
    // These calls hand over the root, so they must come before the calls to instance() without an
    // argument further down.
    Global::instance(this);
    HttpReq::instance(this);
    Utils::instance(this);
    AlibabaCloudReq::instance(this);

    using namespace SpaceConstants;
    qmlRegisterType<FileManager>(qmlModule, qmlMajor, qmlMinor, "FileManager");
    qmlRegisterType<FileDirTreeManager>(qmlModule, qmlMajor, qmlMinor, "FileDirTreeManager");
    qmlRegisterType<FileShareManager>(qmlModule, qmlMajor, qmlMinor, "FileShareManager");
    registerSingleton("CoursewareDownloadManager", new CoursewareDownloadManager(this));
    registerSingleton("CoursewareImportManager", new CoursewareImportManager(this));
    registerSingleton("RecycleBinManager", new RecycleBinManager(this));

    // Registered under the spelling used in the signatures QML sees, such as the fileModel
    // property and CommonModel::get().
    qRegisterMetaType<CommonModel *>("CommonModel*");
    qRegisterMetaType<AbstractCommonModelItem *>("AbstractCommonModelItem*");
    qRegisterMetaType<FileModelItem *>("FileModelItem*");
    qRegisterMetaType<RecycleBinModelItem *>("RecycleBinModelItem*");

    const QUrl page(QString::fromLatin1(mainQml));
    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("$nubra"), this);
    context->setContextProperty(QStringLiteral("$global"), Global::instance());
    context->setContextProperty(QStringLiteral("$utils"), Utils::instance());
    engine()->addImageProvider(QStringLiteral("GrapImageProvider"), GrapImageProvider::instance());

    // The page's root object follows the size of this widget.
    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setSource(page);

    connect(HttpReq::instance(), &HttpReq::loginOverdue, this, &NubraInterface::loginOverdue);
    // The page uses $qrcode only in click handlers.
    context->setContextProperty(QStringLiteral("$qrcode"), new QrcodeCopy(this));
}

void Nubra::setToken(const QString &token)
{
    // Relies on the constructor having already set up Global with this root.
    Global::instance()->setToken(token);
}

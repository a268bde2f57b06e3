#include "Nubra.h"

#include "AlibabaCloudReq.h"
#include "FileManager.h"
#include "Global.h"
#include "HttpReq.h"
#include "SpaceConstants.h"
#include "Utils.h"
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QUrl>

Nubra::Nubra()
    : NubraInterface(nullptr)
{
    Global::instance(this);
    HttpReq::instance(this);
    Utils::instance(this);
    AlibabaCloudReq::instance(this);

    using namespace SpaceConstants;
    qmlRegisterType<FileManager>(qmlModule, qmlMajor, qmlMinor, "FileManager");

    qRegisterMetaType<CommonModel *>("CommonModel*");
    qRegisterMetaType<AbstractCommonModelItem *>("AbstractCommonModelItem*");
    qRegisterMetaType<FileModelItem *>("FileModelItem*");

    const QUrl page(QString::fromLatin1(mainQml));
    QQmlContext *context = rootContext();
    context->setContextProperty(QStringLiteral("$nubra"), this);
    context->setContextProperty(QStringLiteral("$global"), Global::instance());
    context->setContextProperty(QStringLiteral("$utils"), Utils::instance());

    setResizeMode(QQuickWidget::SizeRootObjectToView);
    setSource(page);

    connect(HttpReq::instance(), &HttpReq::loginOverdue, this, &NubraInterface::loginOverdue);
}

void Nubra::setToken(const QString &token)
{
    Global::instance()->setToken(token);
}

/*
 * Builds reply maps and reads their outcome, with "state" held and compared as text.
 */
#include "ReplyMap.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace ReplyMap {

bool isSuccess(const QVariantMap &reply)
{
    // A missing state is an invalid variant, so the empty map that fromJsonBody() gives for a
    // malformed body is no success.
    const QVariant state = reply.value(QStringLiteral("state"));
    return state.isValid() && state.toString() == QLatin1String("1");
}

QVariantMap networkError(const char *context)
{
    return {{QStringLiteral("state"), QStringLiteral("2")},
            {QStringLiteral("code"), QCoreApplication::translate(context, "网络异常")}};
}

QVariantMap fromJsonBody(const QByteArray &body)
{
    const QJsonDocument document = QJsonDocument::fromJson(body);
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

} // namespace ReplyMap

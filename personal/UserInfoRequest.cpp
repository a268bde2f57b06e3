/*
 * Chains two blocking calls, the second of which needs the telephone found in the first one's
 * reply.
 */
#include "UserInfoRequest.h"

#include "HttpReq.h"
#include "ReplyMap.h"

QVariantMap requestUserInfo()
{
    HttpReq *http = HttpReq::instance();
    const QVariantMap session = http->getSessionUserByToken();
    if (!ReplyMap::isSuccess(session))
        return session;
    // A missing level converts to an empty map, so the chain ends in an empty string.
    const QString telephone = session.value(QStringLiteral("data"))
                                  .toMap()
                                  .value(QStringLiteral("sessionUser"))
                                  .toMap()
                                  .value(QStringLiteral("telephone"))
                                  .toString();
    return http->getUserInfo(telephone);
}

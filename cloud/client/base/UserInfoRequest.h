#pragma once

#include "ReplyMap.h"

#include <QVariantMap>

// The signed-in user's information from the cloud server: the session's user,
// then that user's information by telephone (empty when the session reply names
// none). Returns the first failing reply, or the user-information reply.
// Blocking; pool threads only. `Http` is the caller's request class (the shell
// and the plug-ins each have their own).
template <typename Http> QVariantMap requestUserInfo(Http *http)
{
    const QVariantMap session = http->getSessionUserByToken();
    if (!ReplyMap::isSuccess(session))
        return session;
    const QString telephone = session.value(QStringLiteral("data"))
                                  .toMap()
                                  .value(QStringLiteral("sessionUser"))
                                  .toMap()
                                  .value(QStringLiteral("telephone"))
                                  .toString();
    return http->getUserInfo(telephone);
}

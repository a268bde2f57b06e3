#pragma once

#include <QByteArray>
#include <QVariantMap>

// The reply map every operation of the client returns: "state", "code",
// "data". "1" is success, "106" an expired login; the client itself makes "2"
// for a failed exchange and "3" for a cancelled download.
namespace ReplyMap {

// The string form of "state" equals "1" (a JSON number 1 counts too).
bool isSuccess(const QVariantMap &reply);

// {"state": "2", "code": "网络异常"}, the text translated under `context`.
QVariantMap networkError(const char *context);

// The top-level JSON object of a body as a map; anything else gives an empty map.
QVariantMap fromJsonBody(const QByteArray &body);

} // namespace ReplyMap

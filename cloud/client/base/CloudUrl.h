#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace CloudUrl {

using QueryItems = QList<QPair<QString, QString>>;

// base followed by path, with the query items in order. Every key and value is
// fully percent-encoded, so that "+", "&" and "=" in a value (a search, a
// telephone number) reach the server as they stand.
QUrl join(const QString &base, const QString &path, const QueryItems &query = {});

} // namespace CloudUrl

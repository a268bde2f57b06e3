#pragma once

#include <QString>

namespace TestSupport {

// unit repeated until the text is length characters long, the last one cut.
QString repeatedText(const QString &unit, int length);

} // namespace TestSupport

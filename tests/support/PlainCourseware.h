#pragma once

#include <QString>
#include <QStringList>

namespace TestSupport {

// Writes a courseware file of 1920 x 1080 slides without elements, one per
// colour, each with that solid background (slide ids "slide-1", ..., or
// sharedId for every slide when given); false when the file cannot be written.
bool writePlainCourseware(const QString &filePath, const QStringList &backgroundColours,
                          const QString &sharedId = QString());

} // namespace TestSupport

/*
 * Puts together one slide per colour in memory, numbered from 1, and writes them all as one
 * archive at the end.
 */
#include "PlainCourseware.h"

#include "ZipFixture.h"

namespace TestSupport {

bool writePlainCourseware(const QString &filePath, const QStringList &backgroundColours, const QString &sharedId)
{
    ZipFixture archive;
    archive.addDirectory(QStringLiteral("xml/"));
    for (int i = 0; i < backgroundColours.size(); ++i) {
        const QByteArray number = QByteArray::number(i + 1);
        // The test is for null, not for empty: an empty but non-null sharedId still replaces the
        // numbered ids.
        const QByteArray id = sharedId.isNull() ? "slide-" + number : sharedId.toUtf8();
        const QByteArray slide = "<?xml version='1.0' encoding='UTF-8'?>\n<PPTSlide><id>" + id +
                                 "</id><width>1920</width><height>1080</height><background><type>solid</type><color>" +
                                 backgroundColours.at(i).toUtf8() + "</color></background></PPTSlide>\n";
        archive.add(QStringLiteral("xml/") + QString::fromLatin1(number), slide);
    }
    return archive.write(filePath);
}

} // namespace TestSupport

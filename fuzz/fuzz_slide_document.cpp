// Any bytes as the one slide document of a courseware file.
#include "FuzzWorkFolder.h"

#include <QBuffer>
#include <private/qzipwriter_p.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    {
        QZipWriter writer(&archive);
        writer.setCompressionPolicy(QZipWriter::NeverCompress);
        writer.addFile(QStringLiteral("xml/1"), QByteArray(reinterpret_cast<const char *>(data), int(size)));
    }
    readCourseware(archive.data());
    return 0;
}

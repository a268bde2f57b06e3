#include "ZipFixture.h"

#include <QFile>
#include <private/qzipwriter_p.h>

namespace TestSupport {

ZipFixture &ZipFixture::add(const QString &entryName, const QByteArray &content)
{
    m_entries.append({entryName, content, false});
    return *this;
}

ZipFixture &ZipFixture::addDirectory(const QString &entryName)
{
    m_entries.append({entryName, QByteArray(), true});
    return *this;
}

bool ZipFixture::write(const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QZipWriter writer(&file);
    for (const Entry &entry : m_entries) {
        if (entry.directory)
            writer.addDirectory(entry.name);
        else
            writer.addFile(entry.name, entry.content);
    }
    writer.close();
    return writer.status() == QZipWriter::NoError && file.error() == QFile::NoError;
}

} // namespace TestSupport

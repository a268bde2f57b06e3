#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace TestSupport {

// Builds zip archives for tests, entry by entry, in the given order. Entry
// names are written exactly as given (absolute names and ".." included), so
// tests can craft hostile archives as well as ordinary courseware files.
class ZipFixture
{
public:
    ZipFixture &add(const QString &entryName, const QByteArray &content);
    ZipFixture &addDirectory(const QString &entryName);

    // Writes the archive; false when the file cannot be written.
    bool write(const QString &filePath) const;

private:
    struct Entry
    {
        QString name;
        QByteArray content;
        bool directory = false;
    };
    QList<Entry> m_entries;
};

} // namespace TestSupport

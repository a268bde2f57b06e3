#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace TestSupport {

// Builds zip archives for tests, entry by entry, in the given order. Entry
// names are written exactly as given (absolute names and ".." included), so
// tests can craft hostile archives as well as ordinary courseware files.
// Central-directory fields can be overwritten after the archive is written,
// to craft entries that lie about their sizes or places.
class ZipFixture
{
public:
    // Fields of an entry's central-directory record, by their byte offset.
    enum class Field {
        Signature = 0,
        Method = 10,
        Crc = 16,
        CompressedSize = 20,
        UncompressedSize = 24,
        LocalHeaderOffset = 42,
    };
    // Fields of the end-of-central-directory record.
    enum class EndField {
        EntryCount = 10, // written to both counts of the record
        DirectorySize = 12,
        DirectoryOffset = 16,
    };

    ZipFixture &add(const QString &entryName, const QByteArray &content); // deflated
    ZipFixture &addStored(const QString &entryName, const QByteArray &content);
    ZipFixture &addDirectory(const QString &entryName);
    // Overwrites a field of the record of the entry at index (in the order added).
    ZipFixture &setField(int index, Field field, quint32 value);
    ZipFixture &setEndField(EndField field, quint32 value);

    // Writes the archive; false when the file cannot be written.
    bool write(const QString &filePath) const;

private:
    struct Entry
    {
        QString name;
        QByteArray content;
        bool directory = false;
        bool stored = false;
    };
    struct Patch
    {
        int index; // -1: the end record
        int offset;
        quint32 value;
    };
    bool applyPatches(const QString &filePath) const;

    QList<Entry> m_entries;
    QList<Patch> m_patches;
};

} // namespace TestSupport

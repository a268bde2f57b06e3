/*
 * Builds a zip archive in two passes. The add calls and the field setters only queue entries and
 * patches. write() then has QZipWriter produce a regular archive and close it, and applyPatches()
 * reads that file back and overwrites central-directory or end-record fields in place. Patches run
 * in the order they were queued, so the last one for a field wins.
 */
#include "ZipFixture.h"

#include <QFile>
#include <QtEndian>
#include <private/qzipwriter_p.h>

namespace TestSupport {

namespace {

constexpr int EndRecordSize = 22;
constexpr int DirectoryRecordSize = 46;

quint16 u16(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

void put32(QByteArray &data, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, data.data() + at);
}

void put16(QByteArray &data, int at, quint16 value)
{
    qToLittleEndian<quint16>(value, data.data() + at);
}

} // namespace

ZipFixture &ZipFixture::add(const QString &entryName, const QByteArray &content)
{
    m_entries.append({entryName, content, false, false});
    return *this;
}

ZipFixture &ZipFixture::addStored(const QString &entryName, const QByteArray &content)
{
    m_entries.append({entryName, content, false, true});
    return *this;
}

ZipFixture &ZipFixture::addDirectory(const QString &entryName)
{
    m_entries.append({entryName, QByteArray(), true, false});
    return *this;
}

// The index is not checked here; an entry with that index must have been added by the time write()
// runs.
ZipFixture &ZipFixture::setField(int index, Field field, quint32 value)
{
    m_patches.append({index, int(field), value});
    return *this;
}

ZipFixture &ZipFixture::setEndField(EndField field, quint32 value)
{
    m_patches.append({-1, int(field), value});
    return *this;
}

bool ZipFixture::write(const QString &filePath) const
{
    {
        // This block closes the file before the patches are applied, so applyPatches() reopens a
        // finished archive.
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        QZipWriter writer(&file);
        for (const Entry &entry : m_entries) {
            writer.setCompressionPolicy(entry.stored ? QZipWriter::NeverCompress : QZipWriter::AlwaysCompress);
            if (entry.directory)
                writer.addDirectory(entry.name);
            else
                writer.addFile(entry.name, entry.content);
        }
        writer.close();
        if (writer.status() != QZipWriter::NoError || file.error() != QFile::NoError)
            return false;
    }
    return m_patches.isEmpty() || applyPatches(filePath);
}

// The archive has no comment: its end record is its last 22 bytes.
bool ZipFixture::applyPatches(const QString &filePath) const
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    const int end = data.size() - EndRecordSize;
    QList<int> records;
    // The walk starts at the directory offset QZipWriter stored, read before a patch can change
    // it.
    int at = int(qFromLittleEndian<quint32>(data.constData() + end + 16));
    for (int i = 0; i < m_entries.size(); ++i) {
        records.append(at);
        // The lengths of name, extra field and comment follow at 28, 30 and 32: a 9-byte name with
        // neither of the others gives 46 + 9 = 55 bytes.
        at += DirectoryRecordSize + u16(data, at + 28) + u16(data, at + 30) + u16(data, at + 32);
    }
    for (const Patch &patch : m_patches) {
        if (patch.index < 0 && patch.offset == int(EndField::EntryCount)) {
            // Both counts are 16 bits wide; a 32-bit write at 10 would spill into the directory
            // size at 12.
            put16(data, end + 8, quint16(patch.value));
            put16(data, end + 10, quint16(patch.value));
        } else if (patch.index < 0) {
            put32(data, end + patch.offset, patch.value);
        } else if (patch.offset == int(Field::Method)) {
            put16(data, records.at(patch.index) + patch.offset, quint16(patch.value));
        } else {
            put32(data, records.at(patch.index) + patch.offset, patch.value);
        }
    }
    // Patching never changes the length, so writing from the start replaces the whole file without
    // truncating it.
    return file.seek(0) && file.write(data) == data.size();
}

} // namespace TestSupport

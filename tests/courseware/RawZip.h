#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Writes zip archives byte by byte, the way other zip writers lay them out:
// any host system and file attributes, names stored in any encoding with or
// without the UTF-8 flag, sizes in data descriptors after the data (as Java's
// ZipOutputStream writes them), and ZIP64 records.
class RawZip
{
public:
    enum Host : quint8 { Fat = 0, Unix = 3, Ntfs = 10, Darwin = 19 };
    enum class Zip64 {
        None,
        // Every size and offset in ZIP64 extra fields and the counts in the
        // ZIP64 end record, the classic fields all set to their markers.
        Full,
        // As Info-ZIP's zip -fz writes them: only the uncompressed sizes and
        // the directory's offset in ZIP64 fields, the other classic fields
        // holding their values.
        Partial,
    };

    struct Entry
    {
        QByteArray name; // as stored
        QByteArray content;
        quint8 host = Unix;
        quint32 attributes = 0100644u << 16;
        bool utf8Flag = false;
        bool deflated = false;
        QByteArray extra; // extra fields, in the local and the central header
        // Deflate data made beforehand, with the size and checksum of what
        // it inflates to; content is then not used.
        QByteArray deflatedData;
        qint64 inflatedSize = 0;
        quint32 inflatedCrc = 0;
    };

    // A deflated entry of bytes zeros, made without ever holding them: one
    // block of codes of its own, as zlib deflates zeros, some 1,032 bytes to
    // one in the archive.
    static Entry zeros(const QByteArray &name, qint64 bytes);
    // A deflated entry of bytes that the archive carries in bytes / ratio,
    // made without deflating (ratio up to 1,032): noise in stored blocks,
    // then zeros. It stands for media of that ratio, as unpacking goes.
    static Entry atRatio(const QByteArray &name, qint64 bytes, double ratio);

    // Info-ZIP's Unicode path field: the name in UTF-8 for the entry whose
    // stored name is storedName (the field is ignored for any other name).
    static QByteArray unicodePathField(const QByteArray &storedName, const QString &name);

    RawZip &add(const Entry &entry);
    // A file of a Unix host, stored, with a UTF-8 name flagged as such.
    RawZip &addFile(const QByteArray &name, const QByteArray &content);
    // A file as a Windows zip tool adds it: host 0, the archive attribute,
    // deflated, its name as stored without the UTF-8 flag.
    RawZip &addWindowsFile(const QByteArray &name, const QByteArray &content);
    RawZip &setZip64(Zip64 zip64);
    RawZip &setDataDescriptors(bool on); // sizes and checksum after each entry's data

    QByteArray bytes() const;
    bool write(const QString &filePath) const;

    // Raw deflate data of content, as zip entries hold it.
    static QByteArray deflate(const QByteArray &content);

private:
    QList<Entry> m_entries;
    Zip64 m_zip64 = Zip64::None;
    bool m_dataDescriptors = false;
};

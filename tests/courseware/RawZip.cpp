/*
 * Writes zip archives byte by byte, so that tests can choose flags, extra fields, zip64 records
 * and data descriptors freely. Entries are collected first; bytes() then writes each local header
 * with its data into one buffer and the matching directory record into another, and joins them
 * with the end records. The zip64 and descriptor settings are read only there, so they may be set
 * before or after adding entries. zeros() and atRatio() supply ready deflate data with a known
 * size and checksum, which lets an entry inflate to far more than is ever held in memory.
 */
#include "RawZip.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr quint16 DataDescriptorFlag = 0x0008;
constexpr quint16 Utf8Flag = 0x0800;
// A header field full of ones tells the reader to take the real value from a zip64 record instead.
constexpr quint32 Marker32 = 0xffffffff;
constexpr quint16 Marker16 = 0xffff;

// The table is built once, on the first call. Empty data gives 0. The name is shared with zlib's
// three-argument function, which is called as ::crc32 in this file.
quint32 crc32(const QByteArray &data)
{
    static const QVector<quint32> table = [] {
        QVector<quint32> values(256);
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            values[int(n)] = c;
        }
        return values;
    }();
    quint32 crc = 0xffffffffu;
    for (const char byte : data)
        crc = table[int((crc ^ quint8(byte)) & 0xff)] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

// Appends little-endian numbers, as zip requires. The width is named in each call, so a plain 0
// cannot take the wrong number of bytes, and calls chain in the order of the header's fields.
class Bytes
{
public:
    Bytes &u16(quint16 value) { return put(value); }
    Bytes &u32(quint32 value) { return put(value); }
    Bytes &u64(quint64 value) { return put(value); }
    Bytes &raw(const QByteArray &data)
    {
        m_data += data;
        return *this;
    }
    const QByteArray &data() const { return m_data; }

private:
    template <typename T> Bytes &put(T value)
    {
        char buffer[sizeof(T)];
        qToLittleEndian<T>(value, buffer);
        m_data.append(buffer, int(sizeof(T)));
        return *this;
    }
    QByteArray m_data;
};

// Writes bits from the lowest up, as deflate data packs them.
class Bits
{
public:
    explicit Bits(qint64 expectedBytes) { m_data.reserve(int(expectedBytes)); }
    void put(quint32 value, int count)
    {
        // The value must have no bits above count, or they would run into the next one. Fewer than
        // 8 bits are pending between calls, so 32 more fit easily.
        m_pending |= quint64(value) << m_count;
        m_count += count;
        for (; m_count >= 8; m_count -= 8, m_pending >>= 8)
            m_data.append(char(m_pending & 0xff));
    }
    // Call this last: it pads the final byte with zero bits.
    QByteArray finish()
    {
        if (m_count > 0)
            m_data.append(char(m_pending & 0xff));
        m_count = 0;
        return m_data;
    }

private:
    QByteArray m_data;
    quint64 m_pending = 0;
    int m_count = 0;
};

// A Huffman code, sent highest bit first into data packed from the lowest.
void putCode(Bits &bits, quint32 code, int length)
{
    // Code 2 of length 2 is binary 10; reversed it is 01, so the 1 leaves first.
    quint32 reversed = 0;
    for (int i = 0; i < length; ++i)
        reversed |= (code >> i & 1) << (length - 1 - i);
    bits.put(reversed, length);
}

// One block of codes of its own, as zlib deflates zeros: the length 258
// (code 285) in 1 bit and the distance 1 in 1 bit, a zero literal and the
// block's end in 2 bits each; the codes' lengths themselves are sent by a
// code of "repeat zero 11 to 138 times" (1 bit) and the lengths 1 and 2 (2
// bits each).
constexpr int CopyBytes = 258;
struct Code
{
    quint32 code;
    int length;
};
// Deflate derives codes from their lengths, shorter first and then by symbol. Symbol 18 has 1 bit
// and gets 0; symbols 1 and 2 have 2 bits and get 10 and 11. Changing a length means changing
// these values too.
constexpr Code LengthOne{2, 2}, LengthTwo{3, 2}, RepeatZero{0, 1};
// By the same rule 285 gets 0, the literal 0 gets 10 and the end 11. A copy with its distance
// costs 2 bits for 258 bytes, or 1,032 bytes for each byte of data.
constexpr Code ZeroLiteral{2, 2}, BlockEnd{3, 2}, Copy258{0, 1}, Distance1{0, 1};

QByteArray deflatedZeros(qint64 bytes)
{
    // Subtracting 1 keeps at least one literal, since a copy at distance 1 needs a byte before it.
    // 1,000 bytes give 3 copies (774) and 226 literals; 258 bytes give no copy.
    const qint64 copies = bytes > 0 ? (bytes - 1) / CopyBytes : 0;
    const qint64 literals = bytes > 0 ? bytes - copies * CopyBytes : 0;
    Bits bits(copies / 4 + literals / 4 + 16);
    const auto put = [&bits](Code code) { putCode(bits, code.code, code.length); };
    bits.put(1, 1);  // the last block
    bits.put(2, 2);  // of codes of its own
    // These three fields hold the count less its minimum: 286 - 257, 1 - 1 and 19 - 4.
    bits.put(29, 5); // 286 literal and length codes
    bits.put(0, 5);  // 1 distance code
    bits.put(15, 4); // 19 lengths of the codes' lengths' code, in their order
    for (const int symbol : {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15})
        bits.put(symbol == 18 ? 1 : symbol == 1 || symbol == 2 ? 2 : 0, 3);
    // The literal 0: 2 bits; 1 to 255: none; the end: 2; 257 to 284: none;
    // 285 (length 258): 1; the distance 1: 1.
    put(LengthTwo);
    put(RepeatZero);
    // The 7 extra bits hold the repeat count less 11. 138 and 117 together cover the 255 unused
    // literals, as one repeat reaches only 138.
    bits.put(138 - 11, 7);
    put(RepeatZero);
    bits.put(117 - 11, 7);
    put(LengthTwo);
    put(RepeatZero);
    bits.put(28 - 11, 7);
    put(LengthOne);
    put(LengthOne);
    put(ZeroLiteral);
    for (qint64 i = 0; i < copies; ++i) {
        put(Copy258);
        put(Distance1);
    }
    // Starts at 1 because the first literal went out before the copies.
    for (qint64 i = 1; i < literals; ++i)
        put(ZeroLiteral);
    put(BlockEnd);
    return bits.finish();
}

// The checksum of bytes zeros, by doubling.
quint32 crc32OfZeros(qint64 bytes)
{
    const Bytef zero = 0;
    uLong crc = ::crc32(0L, Z_NULL, 0);
    uLong power = ::crc32(0L, &zero, 1); // of 2^k zeros
    // One round for each binary digit of the size. For 5 zeros (101), the runs of 1 and 4 are
    // joined and the run of 2 is skipped, so even huge sizes need few steps.
    for (qint64 length = 1; length <= bytes; length <<= 1) {
        if (bytes & length)
            crc = crc32_combine(crc, power, z_off_t(length));
        power = crc32_combine(power, power, z_off_t(length));
    }
    return quint32(crc);
}

} // namespace

// The content stays empty; the filled deflatedData makes bytes() use the size and checksum given
// here. 1 GiB of zeros takes about 1 MB.
RawZip::Entry RawZip::zeros(const QByteArray &name, qint64 bytes)
{
    Entry entry;
    entry.name = name;
    entry.utf8Flag = true;
    entry.deflated = true;
    entry.deflatedData = deflatedZeros(bytes);
    entry.inflatedSize = bytes;
    entry.inflatedCrc = crc32OfZeros(bytes);
    return entry;
}

RawZip::Entry RawZip::atRatio(const QByteArray &name, qint64 bytes, double ratio)
{
    // Stored blocks carry noise byte for byte, and zeros some 1,032 bytes to
    // one: noise enough for the ratio, the rest zeros.
    constexpr double ZerosRatio = 1032;
    constexpr qint64 StoredBlockBytes = 0xffff;
    constexpr double StoredOverhead = 5.0 / StoredBlockBytes;
    // Solves noise * (1 + overhead) + (bytes - noise) / 1032 = carried for the noise. For
    // 1,032,000 bytes at ratio 10, 103,200 are carried and about 102,291 of them are noise. Ratios
    // of 1,032 and more give no noise.
    const double carried = bytes / ratio;
    const qint64 noiseBytes =
        qBound<qint64>(0, qint64((carried - bytes / ZerosRatio) / (1 + StoredOverhead - 1 / ZerosRatio)), bytes);
    QByteArray noise(int(noiseBytes), '\0');
    // Seeded from the size, so the same arguments give the same entry on every run.
    QRandomGenerator random{quint32(bytes)};
    random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
    QByteArray data;
    data.reserve(int(noiseBytes + noiseBytes / StoredBlockBytes * 5 + 5));
    // A stored block's length has 16 bits, so 102,291 bytes become blocks of 65,535 and 36,756.
    for (qint64 at = 0; at < noiseBytes; at += StoredBlockBytes) {
        const auto size = quint16(qMin(StoredBlockBytes, noiseBytes - at));
        Bytes header;
        // Stored blocks start and end on whole bytes, so the 3 header bits and their padding are a
        // single zero byte. The format wants the length followed by its complement.
        header.raw(QByteArray(1, '\0')).u16(size).u16(quint16(~size)); // not the last block, stored
        data += header.data();
        data.append(noise.constData() + at, size);
    }
    const qint64 zeroBytes = bytes - noiseBytes;
    Entry entry = zeros(name, zeroBytes);
    // The zeros' block is marked as the last one, so the noise has to come before it.
    entry.deflatedData.prepend(data);
    entry.inflatedSize = bytes;
    const uLong noiseCrc = ::crc32(0L, reinterpret_cast<const Bytef *>(noise.constData()), uInt(noise.size()));
    // zeros() set the checksum of the zeros alone. Joining needs the noise first and the length of
    // the second part.
    entry.inflatedCrc = quint32(crc32_combine(noiseCrc, entry.inflatedCrc, z_off_t(zeroBytes)));
    return entry;
}

// Entries are written in the order added. Names are not compared, so an archive can hold the same
// one twice.
RawZip &RawZip::add(const Entry &entry)
{
    m_entries.append(entry);
    return *this;
}

RawZip &RawZip::addFile(const QByteArray &name, const QByteArray &content)
{
    Entry entry;
    entry.name = name;
    entry.content = content;
    entry.utf8Flag = true;
    return add(entry);
}

// Leaves the UTF-8 flag off, so the name's bytes are stored without stating their encoding.
RawZip &RawZip::addWindowsFile(const QByteArray &name, const QByteArray &content)
{
    Entry entry;
    entry.name = name;
    entry.content = content;
    entry.host = Fat;
    entry.attributes = 0x20;
    entry.deflated = true;
    return add(entry);
}

RawZip &RawZip::setZip64(Zip64 zip64)
{
    m_zip64 = zip64;
    return *this;
}

RawZip &RawZip::setDataDescriptors(bool on)
{
    m_dataDescriptors = on;
    return *this;
}

// For Entry::extra, which bytes() puts into both headers. The 5 counts the version byte and the
// checksum, so a 6-byte name gives 11. The checksum of the stored name ties the field to it.
QByteArray RawZip::unicodePathField(const QByteArray &storedName, const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    Bytes field;
    field.u16(0x7075).u16(quint16(5 + utf8.size())).raw(QByteArray(1, '\x01'));
    field.u32(crc32(storedName)).raw(utf8);
    return field.data();
}

QByteArray RawZip::deflate(const QByteArray &content)
{
    // qCompress: a 4-byte length, then a zlib stream (2-byte header, the
    // deflate data, a 4-byte checksum).
    const QByteArray zlib = qCompress(content);
    // 6 skips the length and the zlib header; 10 also takes off the checksum at the end.
    return zlib.mid(6, zlib.size() - 10);
}

QByteArray RawZip::bytes() const
{
    const bool zip64 = m_zip64 != Zip64::None;
    const bool full = m_zip64 == Zip64::Full;
    Bytes archive;
    Bytes directory;
    for (const Entry &entry : m_entries) {
        const bool ready = !entry.deflatedData.isEmpty();
        const QByteArray data = ready ? entry.deflatedData : entry.deflated ? deflate(entry.content) : entry.content;
        const quint32 crc = ready ? entry.inflatedCrc : crc32(entry.content);
        const qint64 size = ready ? entry.inflatedSize : entry.content.size();
        const quint16 flags = (entry.utf8Flag ? Utf8Flag : 0) | (m_dataDescriptors ? DataDescriptorFlag : 0);
        const quint16 method = entry.deflated || ready ? 8 : 0;
        const quint16 version = zip64 ? 45 : 20;
        // Taken before the local header is appended, as the directory must point at its first
        // byte.
        const qint64 offset = archive.data().size();
        Bytes extra;
        // A directory's zip64 field lists only values whose own field holds the marker, in the
        // order size, packed size, offset. These cases must therefore match the markers written
        // below.
        if (full)
            extra.u16(0x0001).u16(24).u64(quint64(size)).u64(quint64(data.size())).u64(quint64(offset));
        else if (zip64)
            extra.u16(0x0001).u16(8).u64(quint64(size));
        Bytes localExtra;
        if (zip64)
            localExtra.u16(0x0001).u16(16).u64(quint64(size)).u64(quint64(data.size()));
        extra.raw(entry.extra);
        localExtra.raw(entry.extra);

        const bool later = m_dataDescriptors;
        // With data descriptors the checksum and sizes are zero here and follow the data instead.
        archive.u32(0x04034b50).u16(version).u16(flags).u16(method).u32(0).u32(later ? 0 : crc);
        archive.u32(later ? 0 : zip64 ? Marker32 : quint32(data.size()));
        archive.u32(later ? 0 : zip64 ? Marker32 : quint32(size));
        archive.u16(quint16(entry.name.size())).u16(quint16(localExtra.data().size()));
        archive.raw(entry.name).raw(localExtra.data()).raw(data);
        if (later)
            archive.u32(0x08074b50).u32(crc).u32(quint32(data.size())).u32(quint32(size));

        // The host goes in the high byte: host 3 with version 20 gives 0x0314.
        directory.u32(0x02014b50).u16(quint16(entry.host << 8 | version)).u16(version).u16(flags).u16(method);
        directory.u32(0).u32(crc);
        directory.u32(full ? Marker32 : quint32(data.size()));
        directory.u32(zip64 ? Marker32 : quint32(size));
        directory.u16(quint16(entry.name.size())).u16(quint16(extra.data().size())).u16(0).u16(0).u16(0);
        directory.u32(entry.attributes).u32(full ? Marker32 : quint32(offset));
        directory.raw(entry.name).raw(extra.data());
    }
    // Must be read before the directory is appended, or it would point past it.
    const quint64 directoryOffset = quint64(archive.data().size());
    const quint64 directorySize = quint64(directory.data().size());
    const quint64 count = quint64(m_entries.size());
    archive.raw(directory.data());
    if (zip64) {
        const quint64 recordOffset = quint64(archive.data().size());
        // 44 is the record's length without its signature and this length field, 56 - 12.
        archive.u32(0x06064b50).u64(44).u16(45).u16(45).u32(0).u32(0);
        archive.u64(count).u64(count).u64(directorySize).u64(directoryOffset);
        archive.u32(0x07064b50).u32(0).u64(recordOffset).u32(1);
    }
    archive.u32(0x06054b50).u16(0).u16(0);
    // Full hides all four values behind markers; the other zip64 mode hides only the offset.
    archive.u16(full ? Marker16 : quint16(count)).u16(full ? Marker16 : quint16(count));
    archive.u32(full ? Marker32 : quint32(directorySize)).u32(zip64 ? Marker32 : quint32(directoryOffset));
    archive.u16(0);
    return archive.data();
}

// Replaces an existing file and returns true only if it opened and took every byte.
bool RawZip::write(const QString &filePath) const
{
    const QByteArray data = bytes();
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

#include "ArchiveNameChains.h"

#include <QHash>
#include <QtEndian>

#include <zlib.h>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr quint32 HashStart = 5381;
constexpr quint32 HashMultiplier = 33;
constexpr quint16 Utf8Flag = 0x0800;
constexpr quint16 UnicodePathId = 0x7075;
constexpr int UnicodePathHeaderBytes = 5; // its version (1) and the CRC-32 of the stored name
constexpr int ExtraHeaderBytes = 4;

// What libzip makes of the bytes of CP437 that are not ASCII letters.
const quint16 LowCp437[32] = {0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
                              0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
                              0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
const quint16 HighCp437[129] = {
    0x2302, // 0x7f
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

quint16 cp437ToUnicode(uchar byte)
{
    if (byte < 0x20)
        return LowCp437[byte];
    return byte < 0x7f ? byte : HighCp437[byte - 0x7f];
}

// libzip's hash of a name and the bytes it took, fed byte by byte up to the
// first NUL.
class NameHash
{
public:
    // False at a NUL: the name ends there.
    bool add(uchar byte)
    {
        if (byte == 0 || m_ended) {
            m_ended = true;
            return false;
        }
        m_hash = m_hash * HashMultiplier + byte;
        ++m_length;
        return true;
    }
    bool addCodePoint(quint16 codePoint)
    {
        if (codePoint < 0x80)
            return add(uchar(codePoint));
        if (codePoint < 0x800)
            return add(uchar(0xc0 | (codePoint >> 6))) && add(uchar(0x80 | (codePoint & 0x3f)));
        return add(uchar(0xe0 | (codePoint >> 12))) && add(uchar(0x80 | ((codePoint >> 6) & 0x3f))) &&
               add(uchar(0x80 | (codePoint & 0x3f)));
    }
    quint32 hash() const { return m_hash; }
    quint32 length() const { return m_length; }

private:
    quint32 m_hash = HashStart;
    quint32 m_length = 0;
    bool m_ended = false;
};

// libzip's guess: the name reads as UTF-8 (or ASCII) as far as it looks.
bool readsAsUtf8(const uchar *name, int length)
{
    for (int i = 0; i < length; ++i) {
        const uchar byte = name[i];
        if ((byte > 31 && byte < 128) || byte == '\r' || byte == '\n' || byte == '\t')
            continue;
        int following = 0;
        if ((byte & 0xe0) == 0xc0)
            following = 1;
        else if ((byte & 0xf0) == 0xe0)
            following = 2;
        else if ((byte & 0xf8) == 0xf0)
            following = 3;
        else
            return false;
        if (i + following >= length)
            return false;
        for (int j = 1; j <= following; ++j) {
            if ((name[i + j] & 0xc0) != 0x80)
                return false;
        }
        i += following;
    }
    return true;
}

// The UTF-8 name of the first Unicode path field, where libzip takes it:
// its version 1, the CRC-32 of the stored name, a name that reads as UTF-8.
QByteArray unicodePath(const QByteArray &stored, const uchar *fields, int bytes)
{
    for (int at = 0; at + ExtraHeaderBytes <= bytes;) {
        const quint16 id = qFromLittleEndian<quint16>(fields + at);
        const int length = qFromLittleEndian<quint16>(fields + at + 2);
        if (at + ExtraHeaderBytes + length > bytes)
            break;
        const uchar *data = fields + at + ExtraHeaderBytes;
        if (id == UnicodePathId) {
            if (length <= UnicodePathHeaderBytes || data[0] != 1)
                return QByteArray();
            // The CRC-32 of the stored name, as the field holds it.
            const quint32 crc = quint32(
                crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(stored.constData()), uInt(stored.size())));
            const uchar *name = data + UnicodePathHeaderBytes;
            const int nameBytes = length - UnicodePathHeaderBytes;
            if (qFromLittleEndian<quint32>(data + 1) != crc || !readsAsUtf8(name, nameBytes))
                return QByteArray();
            return QByteArray(reinterpret_cast<const char *>(name), nameBytes);
        }
        at += ExtraHeaderBytes + length;
    }
    return QByteArray();
}

// The size of libzip's table for count names.
quint32 tableSize(quint64 count)
{
    const quint64 needed = quint64(double(count) / 0.75);
    quint64 size = 1;
    while (size < needed)
        size *= 2;
    return quint32(qMin<quint64>(size, 0x80000000ull));
}

} // namespace

void ArchiveNameChains::add(const QByteArray &stored, quint16 flags, const uchar *extraFields, int extraBytes)
{
    const QByteArray path = unicodePath(stored, extraFields, extraBytes);
    const QByteArray &name = path.isEmpty() ? stored : path;
    const auto *bytes = reinterpret_cast<const uchar *>(name.constData());
    const bool converted = path.isEmpty() && !(flags & Utf8Flag) && !readsAsUtf8(bytes, name.size());
    NameHash hash;
    for (int i = 0; i < name.size(); ++i) {
        if (!(converted ? hash.addCodePoint(cp437ToUnicode(bytes[i])) : hash.add(bytes[i])))
            break;
    }
    m_names.append({hash.hash(), hash.length()});
}

ArchiveNameChains::Walk ArchiveNameChains::walk(quint64 bytesPerStep, quint64 mostSteps) const
{
    Walk walk;
    if (m_names.isEmpty())
        return walk;
    const quint32 mask = tableSize(quint64(m_names.size())) - 1;
    QHash<quint32, quint64> inBucket;
    QHash<quint32, QVector<quint32>> lengthsByHash; // of the names before
    for (const Name &name : m_names) {
        // Every name of the same hash lies in the same bucket: the
        // comparisons are at most the steps.
        walk.steps += inBucket[name.hash & mask]++;
        QVector<quint32> &before = lengthsByHash[name.hash];
        for (const quint32 length : qAsConst(before))
            walk.comparedBytes += qMin(length, name.length) + 1;
        before.append(name.length);
        if (walk.steps + walk.comparedBytes / bytesPerStep > mostSteps)
            break;
    }
    return walk;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

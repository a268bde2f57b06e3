#include "EntryNames.h"

#include "TranslatorLog.h"

#include <QHash>
#include <QStringList>
#include <QTextCodec>

#include <cstring>

namespace Bralen {
namespace Kesh_Desktop {
namespace PPTData {

namespace {

constexpr int Utf8Mib = 106;

struct EntryFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryFile = std::unique_ptr<zip_file_t, EntryFileCloser>;

constexpr qint64 ChunkBytes = 64 * 1024;
// White space a slide may put around a name in its element.
constexpr int SpaceAroundName = 64;

// A name read in one code page, and whether every byte of it belongs there.
struct Reading
{
    QString text;
    bool valid = false;
};

Reading readAs(QTextCodec *codec, const QByteArray &name)
{
    Reading reading;
    if (!codec)
        return reading;
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    reading.text = codec->toUnicode(name.constData(), name.size(), &state);
    reading.valid = state.invalidChars == 0 && state.remainingChars == 0;
    return reading;
}

QString fileNameOf(const QString &path)
{
    QString name = path;
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isSlide(const ArchiveEntry &entry)
{
    static const QByteArray folder("xml/");
    return entry.kind == ArchiveEntry::File && entry.utf8 && entry.stored.startsWith(folder) &&
           entry.stored.size() > folder.size() && entry.stored.indexOf('/', folder.size()) < 0;
}

bool isSpace(char byte)
{
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// The names looked for, as the bytes they stand as in a slide of one
// encoding, to what each stands for.
// Their sizes let most pieces of text be passed over unhashed.
struct NameBytes
{
    void add(const QByteArray &bytes, int reading)
    {
        readings[bytes].append(reading);
        if (sizes.size() <= bytes.size())
            sizes.resize(bytes.size() + 1);
        sizes[bytes.size()] = true;
    }
    bool mayHold(int size) const { return size < sizes.size() && sizes.at(size); }

    QHash<QByteArray, QVector<int>> readings;
    QVector<bool> sizes; // by size in bytes: whether a name has it
};

// The pieces of text between a ">" and the next "<" of a slide's bytes, each
// looked up among the names wanted, as the bytes are fed in chunks: one pass,
// whatever the count of names. Pieces longer than the longest name (with
// room for white space around it) are passed over.
class NameScan
{
public:
    NameScan(const NameBytes &wanted, int longestName)
        : m_wanted(wanted)
        , m_longest(longestName + 2 * SpaceAroundName)
    {
        // Room for the longest piece kept, which emptying keeps.
        m_piece.reserve(m_longest);
    }

    // Feeds bytes; found() gets what each name met stands for.
    template <typename Found> void feed(const char *data, qint64 size, Found found)
    {
        const char *at = data;
        const char *const end = data + size;
        while (at < end) {
            if (!m_inText) {
                at = static_cast<const char *>(memchr(at, '>', size_t(end - at)));
                if (!at)
                    return;
                ++at;
                m_inText = true;
                m_tooLong = false;
                m_piece.resize(0);
            }
            const char *close = static_cast<const char *>(memchr(at, '<', size_t(end - at)));
            const char *const pieceEnd = close ? close : end;
            m_tooLong = m_tooLong || m_piece.size() + (pieceEnd - at) > m_longest;
            if (close && m_piece.isEmpty()) {
                // A piece within one chunk is looked up where it lies.
                if (!m_tooLong)
                    lookUp(at, int(close - at), found);
            } else {
                if (!m_tooLong)
                    m_piece.append(at, int(pieceEnd - at));
                if (!close)
                    return;
                if (!m_tooLong)
                    lookUp(m_piece.constData(), m_piece.size(), found);
            }
            m_inText = false;
            at = close + 1;
        }
    }

private:
    template <typename Found> void lookUp(const char *piece, int size, Found found) const
    {
        int begin = 0;
        int end = size;
        while (begin < end && isSpace(piece[begin]))
            ++begin;
        while (end > begin && isSpace(piece[end - 1]))
            --end;
        if (begin == end || !m_wanted.mayHold(end - begin))
            return;
        const auto it = m_wanted.readings.constFind(QByteArray::fromRawData(piece + begin, end - begin));
        if (it != m_wanted.readings.cend())
            found(it.value());
    }

    const NameBytes &m_wanted;
    const int m_longest;
    bool m_inText = false;
    bool m_tooLong = false;
    QByteArray m_piece;
};

// The encoding a slide declares in its first bytes, UTF-8 when it declares
// none, as one of the two its media names are looked for in: UTF-8, or
// GB18030 for the Chinese code pages (GBK and GB2312 are parts of it). Null
// for any other, whose slides are not searched.
QTextCodec *slideEncoding(const QByteArray &start, QTextCodec *utf8, QTextCodec *chinese)
{
    if (start.startsWith("\xef\xbb\xbf") || (start.startsWith('<') && !start.startsWith("<?xml")))
        return utf8;
    if (!start.startsWith("<?xml"))
        return nullptr;
    const QByteArray declaration = start.left(start.indexOf("?>"));
    const int at = declaration.indexOf("encoding");
    if (at < 0)
        return utf8;
    int begin = declaration.indexOf('=', at) + 1;
    while (begin < declaration.size() && isSpace(declaration.at(begin)))
        ++begin;
    if (begin <= 0 || begin >= declaration.size() || (declaration.at(begin) != '\'' && declaration.at(begin) != '"'))
        return nullptr;
    const int close = declaration.indexOf(declaration.at(begin), begin + 1);
    const QByteArray name = declaration.mid(begin + 1, close - begin - 1).toUpper();
    if (name == "UTF-8" || name == "UTF8")
        return utf8;
    if (name == "GB18030" || name == "GBK" || name == "GB2312" || name == "CP936")
        return chinese;
    return nullptr;
}

// For each name in readings (two per name: its two readings in turn), which
// reading the slides refer to first: 0 or 1, -1 where neither was found. Each
// slide is looked through in the encoding it declares, for the readings as
// XML writes them there. The search ends once every name has a reading
// found, or when it has inflated maxBytes of slides.
QVector<int> referencedReadings(zip_t *archive, const QVector<ArchiveEntry> &entries, const QStringList &readings,
                                qint64 maxBytes)
{
    QStringList escaped;
    int longest = 0;
    for (QString reading : readings) {
        reading.replace(QLatin1Char('&'), QLatin1String("&amp;"))
            .replace(QLatin1Char('<'), QLatin1String("&lt;"))
            .replace(QLatin1Char('>'), QLatin1String("&gt;"));
        escaped << reading;
    }
    // The names as each encoding writes them, made when a slide first needs them.
    QTextCodec *const utf8 = QTextCodec::codecForMib(Utf8Mib);
    QTextCodec *const chinese = QTextCodec::codecForName("GB18030");
    QHash<QTextCodec *, NameBytes> wantedIn;
    const auto wantedFor = [&](QTextCodec *codec) -> const NameBytes & {
        auto it = wantedIn.find(codec);
        if (it == wantedIn.end()) {
            it = wantedIn.insert(codec, NameBytes());
            for (int i = 0; i < escaped.size(); ++i) {
                if (!codec->canEncode(escaped.at(i)))
                    continue;
                const QByteArray bytes = codec->fromUnicode(escaped.at(i));
                longest = qMax(longest, bytes.size());
                it.value().add(bytes, i);
            }
        }
        return it.value();
    };
    QVector<int> referenced(readings.size() / 2, -1);
    int namesLeft = referenced.size();
    const auto found = [&referenced, &namesLeft](const QVector<int> &meant) {
        for (const int reading : meant) {
            int &name = referenced[reading / 2];
            namesLeft -= name < 0 ? 1 : 0;
            name = name < 0 ? reading % 2 : name;
        }
    };
    QByteArray chunk(int(ChunkBytes), Qt::Uninitialized);
    qint64 bytesLeft = maxBytes;
    for (int i = 0; i < entries.size() && namesLeft > 0 && bytesLeft > 0; ++i) {
        if (!isSlide(entries.at(i)))
            continue;
        EntryFile file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file)
            continue;
        zip_int64_t count = zip_fread(file.get(), chunk.data(), zip_uint64_t(qMin(ChunkBytes, bytesLeft)));
        if (count <= 0)
            continue;
        bytesLeft -= count;
        QTextCodec *const codec = slideEncoding(QByteArray::fromRawData(chunk.constData(), int(count)), utf8, chinese);
        if (!codec)
            continue;
        const NameBytes &wanted = wantedFor(codec);
        NameScan scan(wanted, longest);
        scan.feed(chunk.constData(), count, found);
        while (namesLeft > 0 && bytesLeft > 0 &&
               (count = zip_fread(file.get(), chunk.data(), zip_uint64_t(qMin(ChunkBytes, bytesLeft)))) > 0) {
            bytesLeft -= count;
            scan.feed(chunk.constData(), count, found);
        }
    }
    if (namesLeft > 0 && bytesLeft == 0)
        qCDebug(lcTranslator) << "names of media not looked for past" << maxBytes << "bytes of slides";
    return referenced;
}

} // namespace

QVector<QString> readEntryNames(zip_t *archive, const QVector<ArchiveEntry> &entries, const CoursewareLimits &limits)
{
    QTextCodec *const utf8 = QTextCodec::codecForMib(Utf8Mib);
    QTextCodec *const chinese = QTextCodec::codecForName("GB18030");
    QVector<QString> names(entries.size());
    QVector<Reading> asUtf8(entries.size()), asChinese(entries.size());
    bool chineseArchive = false;
    for (int i = 0; i < entries.size(); ++i) {
        const ArchiveEntry &entry = entries.at(i);
        if (entry.utf8) {
            names[i] = QString::fromUtf8(entry.stored);
            continue;
        }
        asUtf8[i] = readAs(utf8, entry.stored);
        asChinese[i] = readAs(chinese, entry.stored);
        chineseArchive = chineseArchive || !asUtf8[i].valid;
    }
    const auto archiveWide = [&](int i) { return chineseArchive && chinese ? asChinese[i].text : asUtf8[i].text; };
    QVector<int> bothWays; // names that read as valid UTF-8 and as valid GB18030, differently
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).utf8)
            continue;
        if (asUtf8[i].valid && asChinese[i].valid && asUtf8[i].text != asChinese[i].text)
            bothWays.append(i);
        else if (asUtf8[i].valid != asChinese[i].valid)
            names[i] = asUtf8[i].valid ? asUtf8[i].text : asChinese[i].text;
        else
            names[i] = archiveWide(i);
    }
    if (bothWays.isEmpty())
        return names;

    QStringList readings;
    for (const int i : bothWays)
        readings << fileNameOf(asUtf8[i].text) << fileNameOf(asChinese[i].text);
    const QVector<int> referenced = referencedReadings(archive, entries, readings, limits.maxLessonSlideBytes);
    for (int n = 0; n < bothWays.size(); ++n) {
        const int i = bothWays.at(n);
        names[i] = referenced.at(n) == 0 ? asUtf8[i].text : referenced.at(n) == 1 ? asChinese[i].text : archiveWide(i);
    }
    return names;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

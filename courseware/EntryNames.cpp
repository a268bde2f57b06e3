#include "EntryNames.h"

#include "SlideDocumentSource.h"
#include "TranslatorLog.h"

#include <QHash>
#include <QIODevice>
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

// An archive entry, inflated as it is read.
class EntryDevice : public QIODevice
{
public:
    explicit EntryDevice(zip_file_t *file)
        : m_file(file)
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const zip_int64_t count = zip_fread(m_file, data, zip_uint64_t(maxSize));
        if (count < 0)
            setErrorString(QString::fromUtf8(zip_error_strerror(zip_file_get_error(m_file))));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *const m_file;
};

// White space a slide may put around a name in its element, in UTF-8 bytes.
constexpr int SpaceAroundName = 64;
// The longest reference of a character ("&#x10FFFF;" and leading zeros).
constexpr int LongestReference = 16;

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

// Whether the UTF-8 character that begins with lead may be white space as
// QString::trimmed() takes it: ASCII white space, and the first bytes of
// U+0085, U+00A0, U+1680, U+2000 to U+205F and U+3000.
bool mayBeginSpace(char lead)
{
    const auto byte = quint8(lead);
    return byte == ' ' || (byte >= '\t' && byte <= '\r') || byte == 0xc2 || byte == 0xe1 || byte == 0xe2 ||
           byte == 0xe3;
}

// The character a reference stands for ("lt", "#65", "#x41"), appended to
// text as UTF-8; false for any other.
bool appendReference(const char *name, int size, QByteArray &text)
{
    const QByteArray reference = QByteArray::fromRawData(name, size);
    static const QHash<QByteArray, char> predefined{
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    const auto it = predefined.constFind(reference);
    if (it != predefined.cend()) {
        text.append(it.value());
        return true;
    }
    if (size < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    bool ok = false;
    const uint code = reference.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
        return false;
    text.append(QString::fromUcs4(&code, 1).toUtf8());
    return true;
}

// The names looked for, as UTF-8, each to the readings it stands for; once
// the slides have settled those, a name met again costs one look-up.
// Their sizes let most pieces of text be passed over unhashed.
struct NameBytes
{
    void add(const QByteArray &bytes, int reading)
    {
        readings[bytes].append(reading);
        if (sizes.size() <= bytes.size())
            sizes.resize(bytes.size() + 1);
        sizes[bytes.size()] = true;
        longest = qMax(longest, bytes.size());
    }
    bool mayHold(int size) const { return size < sizes.size() && sizes.at(size); }

    QHash<QByteArray, QVector<int>> readings;
    QVector<bool> sizes; // by size in bytes: whether a name has it
    int longest = 0;
};

// The text of each element of a slide that holds nothing but text, as the
// slide reader reads it (references resolved, CDATA sections taken as they
// stand, comments and processing instructions left out), looked up among the
// names wanted as it stands, then without the white space around it; told what the
// slide's source reads, whatever the slide's encoding. Text longer than the
// longest name (with room for white space around it) is passed over.
template <typename Found> class NameScan : public SlideTextObserver
{
public:
    NameScan(NameBytes &wanted, Found found)
        : m_wanted(wanted)
        , m_found(found)
        , m_longest(wanted.longest + 2 * SpaceAroundName)
    {
        m_text.reserve(m_longest + LongestReference);
    }

    void characters(const char *data, qint64 size) override
    {
        if (!m_inElement)
            return;
        const char *const end = data + size;
        while (data < end && m_inElement) {
            if (!m_reference.isEmpty()) {
                const char *close = static_cast<const char *>(memchr(data, ';', size_t(end - data)));
                const qint64 taken = (close ? close : end) - data;
                if (m_reference.size() + taken > LongestReference)
                    return drop();
                m_reference.append(data, int(taken));
                if (!close)
                    return;
                if (!appendReference(m_reference.constData() + 1, m_reference.size() - 1, m_text))
                    return drop();
                m_reference.clear();
                data = close + 1;
                continue;
            }
            const char *ampersand = static_cast<const char *>(memchr(data, '&', size_t(end - data)));
            const char *const plainEnd = ampersand ? ampersand : end;
            if (!append(data, plainEnd - data))
                return;
            data = plainEnd;
            if (ampersand) {
                m_reference = QByteArray(1, '&');
                ++data;
            }
        }
    }
    void cdata(const char *data, qint64 size) override
    {
        if (m_inElement)
            append(data, size);
    }
    void cdataEnded() override
    {
        // Its closing "]]" is no part of its text.
        if (m_inElement)
            m_text.chop(2);
    }
    void startTagEnded(bool empty) override { begin(!empty); }
    void endTagStarted() override
    {
        if (m_inElement && m_reference.isEmpty())
            lookUp();
        begin(false);
    }

private:
    void begin(bool inElement)
    {
        m_inElement = inElement;
        m_text.resize(0);
        m_reference.clear();
    }
    void drop() { begin(false); }
    bool append(const char *data, qint64 size)
    {
        if (m_text.size() + size > m_longest) {
            drop();
            return false;
        }
        m_text.append(data, int(size));
        return true;
    }

    void lookUp()
    {
        const int size = m_text.size();
        if (size == 0)
            return;
        // The last character's first byte.
        int last = size - 1;
        while (last > 0 && size - last < 4 && (quint8(m_text.at(last)) & 0xc0) == 0x80)
            --last;
        // The name as written first; without the white space around it only
        // where no entry is named so.
        if (settle(m_text) || !(mayBeginSpace(m_text.at(0)) || mayBeginSpace(m_text.at(last))))
            return;
        const QByteArray trimmed = QString::fromUtf8(m_text).trimmed().toUtf8();
        if (trimmed.size() < size)
            settle(trimmed);
    }

    // Whether text is a name looked for; the readings it stands for are
    // found the first time.
    bool settle(const QByteArray &text)
    {
        if (!m_wanted.mayHold(text.size()))
            return false;
        const auto it = m_wanted.readings.find(text);
        if (it == m_wanted.readings.end())
            return false;
        if (!it.value().isEmpty())
            m_found(it.value());
        it.value().clear();
        return true;
    }

    NameBytes &m_wanted;
    Found m_found;
    const int m_longest;
    bool m_inElement = false; // within an element that has held nothing but text so far
    QByteArray m_text;        // its text so far, as UTF-8
    QByteArray m_reference;   // a reference begun but not yet ended, from its "&"
};

// For each name in readings (two per name: its two readings in turn), which
// reading the slides refer to first: 0 or 1, -1 where neither was found. Each
// slide is read in the encoding it is written in, as the slide reader reads
// it. The search ends once every name has a reading found, or when it has
// read maxBytes of slides.
QVector<int> referencedReadings(zip_t *archive, const QVector<ArchiveEntry> &entries, const QStringList &readings,
                                const CoursewareLimits &limits)
{
    NameBytes wanted;
    for (int i = 0; i < readings.size(); ++i)
        wanted.add(readings.at(i).toUtf8(), i);
    QVector<int> referenced(readings.size() / 2, -1);
    int namesLeft = referenced.size();
    const auto found = [&referenced, &namesLeft](const QVector<int> &meant) {
        for (const int reading : meant) {
            int &name = referenced[reading / 2];
            namesLeft -= name < 0 ? 1 : 0;
            name = name < 0 ? reading % 2 : name;
        }
    };
    qint64 bytesLeft = limits.maxLessonSlideBytes;
    for (int i = 0; i < entries.size() && namesLeft > 0 && bytesLeft > 0; ++i) {
        if (!isSlide(entries.at(i)))
            continue;
        EntryFile file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file)
            continue;
        EntryDevice device(file.get());
        NameScan<decltype(found)> scan(wanted, found);
        SlideDocumentSource source(device, qMin(bytesLeft, limits.maxSlideBytes), limits, &scan);
        while (namesLeft > 0 && !source.atEnd())
            source.read();
        bytesLeft -= source.bytesRead();
    }
    if (namesLeft > 0 && bytesLeft <= 0)
        qCDebug(lcTranslator) << "names of media not looked for past" << limits.maxLessonSlideBytes
                              << "bytes of slides";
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
    const QVector<int> referenced = referencedReadings(archive, entries, readings, limits);
    for (int n = 0; n < bothWays.size(); ++n) {
        const int i = bothWays.at(n);
        names[i] = referenced.at(n) == 0 ? asUtf8[i].text : referenced.at(n) == 1 ? asChinese[i].text : archiveWide(i);
    }
    return names;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

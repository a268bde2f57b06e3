#include "EntryNames.h"

#include "SlideXmlReader.h"
#include "TranslatorLog.h"

#include <QSet>
#include <QTextCodec>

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
            setErrorString(QString::fromLocal8Bit(zip_error_strerror(zip_file_get_error(m_file))));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    zip_file_t *const m_file;
};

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

// Which of wanted are the whole text of an element of the slides. Each slide
// is read through the slide reader, within the slide limits, until the
// search has spent half of the lesson's budget: the other half is the
// slides' own, so that a lesson whose names are searched still opens.
QSet<QString> referencedNames(zip_t *archive, const QVector<ArchiveEntry> &entries, const QSet<QString> &wanted,
                              LessonBudget &lessonBudget)
{
    LessonBudget budget = lessonBudget.half();
    int longest = 0;
    for (const QString &name : wanted)
        longest = qMax(longest, name.size());
    QSet<QString> found;
    for (int i = 0;
         i < entries.size() && found.size() < wanted.size() && budget.bytesLeft() > 0 && budget.nodesLeft() > 0; ++i) {
        if (!isSlide(entries.at(i)))
            continue;
        EntryFile file(zip_fopen_index(archive, zip_uint64_t(i), 0));
        if (!file)
            continue;
        EntryDevice device(file.get());
        SlideXmlReader xml(device, budget);
        QString text; // of the innermost element so far, while it may still be a name
        while (!xml.atEnd()) {
            switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                text.clear();
                break;
            case QXmlStreamReader::Characters:
                if (text.size() <= longest)
                    text += xml.xml().text();
                break;
            case QXmlStreamReader::EndElement:
                if (wanted.contains(text.trimmed()))
                    found.insert(text.trimmed());
                text.clear();
                break;
            default:
                break;
            }
        }
        if (!xml.error().isEmpty())
            qCDebug(lcTranslator) << "names of media not looked for past" << xml.bytesRead() << "bytes of"
                                  << entries.at(i).stored << ":" << xml.error();
    }
    lessonBudget.spendPart(budget);
    return found;
}

} // namespace

QVector<QString> readEntryNames(zip_t *archive, const QVector<ArchiveEntry> &entries, LessonBudget &budget)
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

    QSet<QString> wanted;
    for (const int i : bothWays)
        wanted << fileNameOf(asUtf8[i].text) << fileNameOf(asChinese[i].text);
    const QSet<QString> referenced = referencedNames(archive, entries, wanted, budget);
    for (const int i : bothWays) {
        const bool utf8Referenced = referenced.contains(fileNameOf(asUtf8[i].text));
        const bool chineseReferenced = referenced.contains(fileNameOf(asChinese[i].text));
        if (utf8Referenced != chineseReferenced)
            names[i] = utf8Referenced ? asUtf8[i].text : asChinese[i].text;
        else
            names[i] = archiveWide(i);
    }
    return names;
}

} // namespace PPTData
} // namespace Kesh_Desktop
} // namespace Bralen

// The courseware translator against hostile files: archives that lie about
// their sizes or places, bombs, and slide documents built to exhaust time,
// stack or memory. Each one ends quickly with a clear result; a refused
// archive leaves an empty unpack folder and nothing else. The writer refuses
// what the format or the reader's limits cannot carry and leaves the old file.
#include "CoursewareFixtures.h"
#include "CpuTime.h"
#include "MessageCapture.h"
#include "RawZip.h"
#include "RealLessons.h"
#include "SlideDump.h"
#include "TeachingMedia.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include "ArchiveGuard.h"
#include "CoursewareLimits.h"
#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtEndian>
#include <QtTest>
#include <private/qzipreader_p.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/resource.h>

#include <zlib.h>

using namespace Bralen::Kesh_Desktop::PPTData;
using namespace CoursewareFixtures;
using TestSupport::ZipFixture;
using Field = ZipFixture::Field;
using EndField = ZipFixture::EndField;

Q_DECLARE_METATYPE(TestSupport::ZipFixture)

namespace {

constexpr qint64 MiB = 1 << 20;

#ifdef __SANITIZE_ADDRESS__
constexpr qint64 kSlowestRefusalMs = 20000;
#else
constexpr qint64 kSlowestRefusalMs = 2000;
#endif

// The process's peak resident memory since it started or since the last
// resetPeakMemory().
qint64 peakMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_maxrss) * 1024;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

QByteArray noise(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &byte : data)
        byte = char(generator.generate());
    return data;
}

QByteArray repeated(const QByteArray &part, int times)
{
    QByteArray whole;
    whole.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        whole += part;
    return whole;
}

QByteArray nested(const QByteArray &open, const QByteArray &close, int levels, const QByteArray &inner = {})
{
    return repeated(open, levels) + inner + repeated(close, levels);
}

// Groups nested levels deep, each group an element holding the next.
QByteArray nestedGroups(int levels)
{
    const QByteArray open = "<PPTElement><id>g</id><type>group</type><group>";
    const QByteArray leaf = "<PPTElement><id>leaf</id><type>text</type></PPTElement>";
    return "<elements>" + nested(open, "</group></PPTElement>", levels, leaf) + "</elements>";
}

QByteArray withEntities(const QByteArray &declarations, const QByteArray &children)
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<!DOCTYPE PPTSlide [" + declarations + "]>\n<PPTSlide><id>x</id>" +
           children + "</PPTSlide>";
}

// A slide whose declaration is followed by documentType.
QByteArray withDocumentType(const QByteArray &documentType, const QByteArray &children = "<remark>r</remark>")
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n" + documentType + "\n<PPTSlide><id>x</id>" + children +
           "</PPTSlide>";
}

// A slide as QDomDocument("PPTSlide") saves it: a bare document type after
// the declaration.
QByteArray savedWithDocumentType()
{
    QDomDocument document(QStringLiteral("PPTSlide"));
    document.appendChild(
        document.createProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='UTF-8'")));
    QDomElement root = document.createElement(QStringLiteral("PPTSlide"));
    document.appendChild(root);
    QDomElement remark = document.createElement(QStringLiteral("remark"));
    remark.appendChild(document.createTextNode(QStringLiteral("课件")));
    root.appendChild(remark);
    return document.toByteArray(4);
}

QByteArray billionLaughs()
{
    QByteArray declarations = "<!ENTITY l0 \"ha\">";
    for (int i = 1; i <= 9; ++i)
        declarations += QStringLiteral("<!ENTITY l%1 \"%2\">")
                            .arg(i)
                            .arg(QString(QStringLiteral("&l%1;").arg(i - 1)).repeated(10))
                            .toLatin1();
    return withEntities(declarations, "<remark>&l9;</remark>");
}

QByteArray audioSlide(const QByteArray &json)
{
    return slideDocument("<elements><PPTElement><id>a</id><type>audio</type><audio><AudioInfo>" + json +
                         "</AudioInfo></audio></PPTElement></elements>");
}

// JSON numbers of random digits, one to nine long, joined by commas.
QByteArray randomNumbers(int size)
{
    QByteArray numbers(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    int numberStart = 0;
    int nextComma = 1;
    for (int at = 0; at < size; ++at) {
        const bool comma = at == nextComma && at + 1 < size;
        numbers[at] =
            comma ? ',' : char((at == numberStart ? '1' : '0') + generator.bounded(at == numberStart ? 9 : 10));
        numberStart = comma ? at + 1 : numberStart;
        nextComma += comma ? 2 + generator.bounded(9) : 0;
    }
    return numbers;
}

QByteArray attributes(int count)
{
    QByteArray tag = "<remark";
    for (int i = 0; i < count; ++i)
        tag += " a" + QByteArray::number(i) + "=''";
    return tag + ">r</remark>";
}

// An empty element of 64 attributes with names of one or two characters.
QByteArray elementOf64Attributes()
{
    QByteArray element = "<e";
    for (int i = 0; i < 64; ++i)
        element += ' ' + QByteArray(1, char(i < 52 ? (i < 26 ? 'a' + i : 'A' + i - 26) : '_')) +
                   (i < 52 ? QByteArray() : QByteArray(1, char('a' + i - 52))) + "=\"\"";
    return element + "/>";
}

// A slide made to pass one limit just so, or to spend memory or time.
QByteArray craftedSlide(const QString &kind)
{
    const QByteArray text4MiB(4 * MiB, 't');
    const QByteArray attributes64 = elementOf64Attributes();
    if (kind == QLatin1String("AudioInfo of zeros"))
        return audioSlide("[{\"dots\":[" + repeated("0,", 15 * MiB) + "0]}]");
    if (kind == QLatin1String("AudioInfo of random digits"))
        return audioSlide("[{\"dots\":[" + randomNumbers(17 * 1000 * 1000) + "]}]");
    if (kind == QLatin1String("slide bytes"))
        return slideDocument(repeated("<note>" + QByteArray(4 * MiB, 'n') + "</note>", 16));
    if (kind == QLatin1String("depth"))
        return slideDocument(nested("<a>", "</a>", 256));
    if (kind == QLatin1String("elements"))
        return slideDocument(repeated("<a/>", 200000));
    if (kind == QLatin1String("entities"))
        return withEntities("<!ENTITY e \"" + QByteArray(1025, 'e') + "\">",
                            "<remark>" + repeated("&e;", 1024) + "</remark>");
    if (kind == QLatin1String("text"))
        return slideDocument("<remark>" + text4MiB + "t</remark>");
    if (kind == QLatin1String("comment"))
        return slideDocument("<!--" + text4MiB + "-->");
    if (kind == QLatin1String("tag"))
        return slideDocument("<remark a='" + QByteArray(64 * 1024, 'a') + "'>r</remark>");
    if (kind == QLatin1String("attributes"))
        return slideDocument(attributes(65));
    if (kind == QLatin1String("300,000 attributes"))
        return slideDocument(attributes(300000));
    if (kind == QLatin1String("AudioInfo characters"))
        return audioSlide("[{\"filename\":\"" + QByteArray(MiB, 'f') + "\"}]");
    if (kind == QLatin1String("list entries"))
        return slideDocument("<elements>" + repeated("<!---->", 50001) + "</elements>");
    if (kind == QLatin1String("audio markers"))
        return audioSlide("[{\"dots\":[" + repeated("0,", 50000) + "0]}]");
    if (kind == QLatin1String("199,000 elements of 64 attributes"))
        return slideDocument("<notes>" + repeated(attributes64, 199000) + "</notes>");
    if (kind == QLatin1String("95,000 elements of 64 attributes"))
        return slideDocument("<notes>" + repeated(attributes64, 95000) + "</notes>");
    return QByteArray();
}

// A document type whose comment holds an apostrophe, and an entity of 4,000
// characters.
QByteArray quotedDocumentType()
{
    return "<!-- the teacher's note --><!ENTITY e \"" + QByteArray(4000, 'e') + "\">";
}

QByteArray references(int count)
{
    return "<remark>" + repeated("&e;", count) + "</remark>";
}

// A slide document in UTF-16, little endian: with a byte order mark and no
// encoding declared, or without one and declared as UTF-16LE.
QByteArray utf16Slide(const QString &children, bool byteOrderMark)
{
    const QString document = QStringLiteral("<?xml version='1.0'%1?>\n<PPTSlide><id>x</id>%2</PPTSlide>")
                                 .arg(byteOrderMark ? QString() : QStringLiteral(" encoding='UTF-16LE'"), children);
    return (byteOrderMark ? QByteArray("\xff\xfe") : QByteArray()) +
           QTextCodec::codecForName("UTF-16LE")->fromUnicode(document);
}

// The crafted slides of a lesson of the crafted-slide table, after its
// first, ordinary slide.
QList<QByteArray> craftedSlides(const QString &kind)
{
    if (kind == QLatin1String("document type, 150,000 references"))
        return {withEntities(quotedDocumentType(), references(150000))};
    if (kind == QLatin1String("document type, 40,000 attributes"))
        return {withEntities(quotedDocumentType(), attributes(40000))};
    if (kind == QLatin1String("bracket in a document type's comment, 300,000 attributes"))
        return {withEntities("<!-- [ -->", attributes(300000))};
    if (kind == QLatin1String("bracket in a document type's comment, 100,000 references"))
        return {withEntities("<!-- [ --><!ENTITY e \"" + QByteArray(4000, 'e') + "\">", references(100000))};
    if (kind == QLatin1String("quote in a document type's processing instruction, 40,000 attributes"))
        return {withEntities("<?note it's?>", attributes(40000))};
    if (kind == QLatin1String("GBK name, 60,000 references"))
        return {withEntities("<!ENTITY e \"" + QByteArray(4000, 'e') + "\">", references(60000))};
    if (kind == QLatin1String("GBK name, 40,000 attributes"))
        return {slideDocument(attributes(40000))};
    if (kind == QLatin1String("200,000 text nodes in the element list"))
        return {slideDocument("<elements>" + repeated("t<a/>", 100000) + "</elements>")};
    if (kind == QLatin1String("UTF-16, 100,000 attributes")) {
        // The second byte of U+3E00 is the one of ">".
        QString tag = QStringLiteral("<remark");
        for (int i = 0; i < 100000; ++i)
            tag += QStringLiteral(" a%1\u3e00=''").arg(i);
        return {utf16Slide(tag + QStringLiteral(">r</remark>"), false)};
    }
    if (kind == QLatin1String("UTF-16, 30 MB text"))
        return {utf16Slide(QStringLiteral("<remark>") + QString(15000000, QChar(0x3c3e)) + QStringLiteral("</remark>"),
                           false)};
    if (kind == QLatin1String("UTF-16, 3 MiB tag"))
        return {utf16Slide(QStringLiteral("<remark a\u3e00='") + QString(1536 * 1024, QLatin1Char('v')) +
                               QStringLiteral("'>r</remark>"),
                           false)};
    if (kind == QLatin1String("2,000 slides, 255 references each"))
        return QVector<QByteArray>(2000, withEntities("<!ENTITY e \"" + QByteArray(4096, 'e') + "\">", references(255)))
            .toList();
    if (kind == QLatin1String("24 slides, AudioInfo nested 250 levels"))
        return QVector<QByteArray>(24, audioSlide(nested("<AudioInfo>", "</AudioInfo>", 249,
                                                         "[{\"filename\":\"" + QByteArray(1000000, 'f') + "\"}]")))
            .toList();
    if (kind == QLatin1String("7 slides, remark nested 250 levels"))
        return QVector<QByteArray>(
                   7, slideDocument("<remark>" + nested("<a>", "</a>", 250, QByteArray(4000000, 'r')) + "</remark>"))
            .toList();
    if (kind == QLatin1String("40 slides of audio markers")) {
        // Markers of 30 keys: 61 values to parse for each item they make.
        QByteArray marker = "{";
        for (char key = 'a'; key < 'a' + 30; ++key)
            marker += QByteArray(key == 'a' ? "" : ",") + '"' + key + "\":0";
        marker += "},";
        return QVector<QByteArray>(40, audioSlide("[{\"dots\":[" + repeated(marker, 5000) + "{}]}]")).toList();
    }
    // "<!--->" opens a comment that "-->" closes: a scanner that took it
    // for a whole one would enter a CDATA section that the XML reader never
    // sees, and count nothing after it.
    const QByteArray commentOpenedTwice = "<!---> <![CDATA[ -->";
    if (kind == QLatin1String("\"<!--->\", 100,000 attributes"))
        return {slideDocument(commentOpenedTwice + attributes(100000))};
    if (kind == QLatin1String("\"<!--->\", 60,000 attribute definitions")) {
        QByteArray definitions;
        for (int i = 0; i < 60000; ++i)
            definitions += " a" + QByteArray::number(i) + " CDATA \"\"";
        return {withDocumentType(commentOpenedTwice + "\n<!DOCTYPE PPTSlide [<!ATTLIST e" + definitions + ">]>")};
    }
    if (kind == QLatin1String("references in attribute values")) {
        const QByteArray element = "<e a='" + repeated("&#65;", 13000) + "'/>";
        return QVector<QByteArray>(7, slideDocument("<notes>" + repeated(element, 100) + "</notes>")).toList();
    }
    if (kind == QLatin1String("28 MiB of character references, 682,500 attribute nodes")) {
        const QByteArray references = "<remark>" + repeated("&#65;", int(4 * MiB / 5) - 4) + "</remark>";
        return QVector<QByteArray>(7, slideDocument(references)).toList()
               << slideDocument("<notes>" + repeated(elementOf64Attributes(), 10500) + "</notes>");
    }
    if (kind == QLatin1String("120 slides of 199,990 empty elements"))
        return QVector<QByteArray>(120, slideDocument(repeated("<a/>", 199990))).toList();
    if (kind == QLatin1String("36 item-dense slides") || kind == QLatin1String("GBK name, 36 item-dense slides"))
        return QVector<QByteArray>(36, slideDocument("<elements>" + repeated("<!---->", 150001) + "</elements>"))
            .toList();
    return {craftedSlide(kind)};
}

int groupDepth(const PPTElement &element)
{
    return element.group.isEmpty() ? 0 : 1 + groupDepth(element.group.first());
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put16(QByteArray &data, int at, quint16 value)
{
    qToLittleEndian(value, data.data() + at);
}

void put32(QByteArray &data, int at, quint32 value)
{
    qToLittleEndian(value, data.data() + at);
}

// A classic end-of-directory record.
QByteArray endRecord(quint16 disks, quint16 entries, quint32 directorySize, quint32 directoryOffset)
{
    QByteArray record("PK\x05\x06", 4);
    record.resize(22);
    put16(record, 4, disks);
    put16(record, 6, disks);
    put16(record, 8, entries);
    put16(record, 10, entries);
    put32(record, 12, directorySize);
    put32(record, 16, directoryOffset);
    put16(record, 20, 0);
    return record;
}

// Directory entries of empty stored files named f0, f1, ...
QByteArray directoryEntries(int count)
{
    QByteArray directory;
    for (int i = 0; i < count; ++i) {
        const QByteArray name = "f" + QByteArray::number(i);
        QByteArray entry(46, '\0');
        put32(entry, 0, 0x02014b50);
        put16(entry, 4, 20);
        put16(entry, 6, 20);
        put16(entry, 28, quint16(name.size()));
        directory += entry + name;
    }
    return directory;
}

// count empty extra fields, of the ids from firstId on.
QByteArray emptyExtraFields(int count, quint16 firstId)
{
    QByteArray fields(count * 4, '\0');
    for (int i = 0; i < count; ++i)
        put16(fields, 4 * i, quint16(firstId + i));
    return fields;
}

// The local header of an empty stored file.
QByteArray localHeader(const QByteArray &name, const QByteArray &extra)
{
    QByteArray header(30, '\0');
    put32(header, 0, 0x04034b50);
    put16(header, 4, 20);
    put16(header, 26, quint16(name.size()));
    put16(header, 28, quint16(extra.size()));
    return header + name + extra;
}

// Its entry in the directory, the local header at localAt.
QByteArray directoryEntry(const QByteArray &name, const QByteArray &extra, quint32 localAt)
{
    QByteArray entry(46, '\0');
    put32(entry, 0, 0x02014b50);
    put16(entry, 4, 20);
    put16(entry, 6, 20);
    put16(entry, 28, quint16(name.size()));
    put16(entry, 30, quint16(extra.size()));
    put32(entry, 42, localAt);
    return entry + name + extra;
}

// An archive of the local headers and directory given, whose end record the
// comment holds once more: libzip then checks each directory against the
// local headers.
QByteArray withEndRecordCopied(const QByteArray &locals, const QByteArray &directory, int entries)
{
    QByteArray record = endRecord(0, quint16(entries), quint32(directory.size()), quint32(locals.size()));
    QByteArray copy = record;
    put16(record, 20, quint16(copy.size()));
    return locals + directory + record + copy;
}

// Directory entries of count names of one hash in libzip's table of names:
// a common beginning, then pairs of bytes that add alike to the hash ("aa"
// and "b@": 33 x 97 + 97 = 33 x 98 + 64).
QByteArray namesOfOneHash(int count, int commonBytes)
{
    QByteArray directory;
    const QByteArray common = "media/" + QByteArray(commonBytes, 'x');
    for (int bits = 0; bits < count; ++bits) {
        QByteArray name = common;
        for (int pair = 0; pair < 14; ++pair)
            name += bits & (1 << pair) ? "b@" : "aa";
        directory += directoryEntry(name, QByteArray(), 0);
    }
    return directory;
}

// The last media file of a lesson, built knowing where in the archive its
// data lands.
using MediaAt = std::function<QByteArray(quint32 dataOffset)>;

// A lesson of one slide whose last entry is the stored media file "media/last.bin".
ZipFixture lessonEndingIn(const QByteArray &media)
{
    return ZipFixture().add("xml/1", slideDocument("<remark>one</remark>")).addStored("media/last.bin", media);
}

bool writeLessonEndingIn(const QString &file, const MediaAt &media)
{
    const QByteArray first = media(0);
    if (!lessonEndingIn(first).write(file))
        return false;
    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const int at = written.readAll().indexOf(first);
    written.close();
    return at >= 0 && lessonEndingIn(media(quint32(at))).write(file);
}

bool writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// Gives the archive, written without a comment, the comment given.
bool appendComment(const QString &file, const QByteArray &comment)
{
    QFile archive(file);
    if (!archive.open(QIODevice::ReadWrite) || comment.size() > 0xffff)
        return false;
    QByteArray length(2, '\0');
    put16(length, 0, quint16(comment.size()));
    return archive.seek(archive.size() - 2) && archive.write(length + comment) == length.size() + comment.size();
}

// A lesson whose last media file holds the directory given and, after it,
// an end record of that directory that declares one entry of 47 bytes (so
// that libzip reads on through the directory) and lies distance bytes before
// the end of the archive.
bool writeDirectoryBefore(const QString &file, const QByteArray &directory, qint64 distance)
{
    quint32 dataAt = 0;
    const auto write = [&](int padding) {
        return writeLessonEndingIn(file, [&](quint32 at) {
            dataAt = at;
            return directory + endRecord(0, 1, 47, at) + QByteArray(padding, 'p');
        });
    };
    if (!write(0))
        return false;
    // Padding after the record moves the end, not the record.
    const qint64 recordAt = qint64(dataAt) + directory.size();
    const qint64 padding = distance - (QFileInfo(file).size() - recordAt);
    return padding >= 0 && write(int(padding)) && QFileInfo(file).size() - recordAt == distance;
}

// Changes the headers of the entry at index (in the order added), the local
// one and its record in the directory alike: change gets the archive's bytes
// and where each header begins.
bool patchHeaders(const QString &file, int index, const std::function<void(QByteArray &, int, int)> &change)
{
    QFile archive(file);
    if (!archive.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = archive.readAll();
    int at = int(qFromLittleEndian<quint32>(data.constData() + data.size() - 22 + 16));
    for (int i = 0; i < index; ++i)
        at += 46 + qFromLittleEndian<quint16>(data.constData() + at + 28) +
              qFromLittleEndian<quint16>(data.constData() + at + 30) +
              qFromLittleEndian<quint16>(data.constData() + at + 32);
    change(data, at, int(qFromLittleEndian<quint32>(data.constData() + at + 42)));
    return archive.seek(0) && archive.write(data) == data.size();
}

} // namespace

class CoursewareLimitsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    int m_case = 0;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void useSettings(const QByteArray &ini)
    {
        const QString file = path(QStringLiteral("settings-%1.ini").arg(++m_case));
        QFile settings(file);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(ini);
        settings.close();
        qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(file));
    }

    static QStringList filesBelow(const QString &folder)
    {
        QStringList found;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(folder).relativeFilePath(it.next());
        found.sort();
        return found;
    }

    // Reads the archive into a fresh save folder: the result, the slides, the
    // time taken (wall and CPU; a bound on speed holds the CPU time) and how
    // far the process's peak memory rose.
    struct Reading
    {
        bool result = false;
        int skipped = -1;
        QStringList log;
        QList<PPTSlide> slides;
        QString sourceFolder = QStringLiteral("untouched");
        PPTReadReport report;
        qint64 ms = 0;
        qint64 cpuMs = 0;
        qint64 extraPeakBytes = 0;
        QString saveFolder;
    };
    Reading read(const QString &archive)
    {
        Reading reading;
        reading.saveFolder = path(QStringLiteral("save-%1").arg(++m_case));
        const qint64 peakBefore = peakMemoryBytes();
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuBefore = TestSupport::cpuMs();
        MessageCapture log;
        reading.result =
            PPTTranslator::ReadPPT(reading.slides, archive, reading.saveFolder, reading.sourceFolder, reading.report);
        reading.skipped = reading.report.skippedSlides;
        reading.ms = timer.elapsed();
        reading.cpuMs = TestSupport::cpuMs() - cpuBefore;
        reading.log = log.messages();
        reading.extraPeakBytes = peakMemoryBytes() - peakBefore;
        return reading;
    }

    QString writeArchive(const ZipFixture &fixture)
    {
        const QString file = path(QStringLiteral("archive-%1.oxlf").arg(++m_case));
        return fixture.write(file) ? file : QString();
    }

    // The directory of a file that carries that many bytes in deflated
    // entries of at most 256 MiB unpacked, which unpack to that many.
    static ArchiveDirectory carrying(qint64 carried, qint64 unpacked)
    {
        ArchiveDirectory directory;
        directory.isZip = true;
        directory.archiveBytes = carried;
        const qint64 entries = (unpacked + 256 * MiB - 1) / (256 * MiB);
        for (qint64 i = 0; i < entries; ++i) {
            ArchiveEntry entry;
            entry.stored = "media/" + QByteArray::number(i);
            entry.method = ArchiveEntry::Deflated;
            entry.compressedSize = carried / entries + (i < carried % entries ? 1 : 0);
            entry.uncompressedSize = unpacked / entries + (i < unpacked % entries ? 1 : 0);
            directory.entries.append(entry);
        }
        return directory;
    }

    static ZipFixture threeSlides(const QByteArray &second)
    {
        return ZipFixture()
            .addDirectory("xml/")
            .add("xml/1", slideDocument("<remark>one</remark>"))
            .add("xml/2", second)
            .add("xml/3", slideDocument("<remark>three</remark>"));
    }

    // The lesson of a row of the crafted-slide table: an ordinary slide, then
    // the crafted ones (crafted: how many). Where the kind names GBK, beside
    // a picture whose name reads as GBK and as UTF-8 alike, without the
    // UTF-8 flag, so that the slides are searched for its name.
    QString writeCraftedLesson(const QString &kind, int &crafted)
    {
        const QList<QByteArray> slides = craftedSlides(kind);
        crafted = slides.size();
        const QString file = path(QStringLiteral("archive-%1.oxlf").arg(++m_case));
        RawZip zip;
        const auto add = [&zip](const QByteArray &name, const QByteArray &content) {
            RawZip::Entry entry;
            entry.name = name;
            entry.content = content;
            entry.deflated = true;
            zip.add(entry);
        };
        add("xml/1", slideDocument("<remark>one</remark>"));
        for (int i = 0; i < slides.size(); ++i)
            add("xml/" + QByteArray::number(i + 2), slides.at(i));
        if (kind.startsWith(QLatin1String("GBK")))
            add("media/" + QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("图片.png")), "picture");
        return zip.write(file) ? file : QString();
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    void cleanup() { qunsetenv("TAVLO_COURSEWARE_SETTINGS"); }

    // --- archives ----------------------------------------------------------

    void hostileArchivesAreRefusedBeforeUnpacking_data()
    {
        QTest::addColumn<ZipFixture>("archive");
        QTest::addColumn<QByteArray>("settings");
        const ZipFixture base = ZipFixture().addDirectory("xml/").add("xml/1", slideDocument("<remark>r</remark>"));
        const QByteArray media = noise(2048);
        QTest::newRow("compressed size 0x7fffffff")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::CompressedSize, 0x7fffffff)
            << QByteArray();
        QTest::newRow("compressed size 0x80000000")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::CompressedSize, 0x80000000u)
            << QByteArray();
        QTest::newRow("compressed size 0xffffffff")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::CompressedSize, 0xffffffffu)
            << QByteArray();
        QTest::newRow("data placed beyond the file")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::LocalHeaderOffset, 0x7ffffff0)
            << QByteArray();
        QTest::newRow("entry over the entry limit")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::UncompressedSize, 0x80000001u)
            << QByteArray();
        QTest::newRow("stored entry with two sizes")
            << ZipFixture(base).addStored("media/a.png", media).setField(2, Field::UncompressedSize, 4096)
            << QByteArray();
        QTest::newRow("entry inflating past its declared size")
            << ZipFixture(base)
                   .add("media/zeros.bin", QByteArray(16 * MiB, '\0'))
                   .setField(2, Field::UncompressedSize, 1024)
            << QByteArray();
        QTest::newRow("total over the limit") << ZipFixture(base).add("media/a.png", media).add("media/b.png", media)
                                              << QByteArray("[archive]\nmaxTotalBytes=4096\n");
        QTest::newRow("more entries than the limit") << ZipFixture(base).add("media/a.png", "a").add("media/b.png", "b")
                                                     << QByteArray("[archive]\nmaxEntries=3\n");
        // Three entries read and room made for them.
        QTest::newRow("more directory entries read than the limit")
            << ZipFixture(base).add("media/a.png", "a") << QByteArray("[archive]\nmaxEntriesRead=3\n");
        ZipFixture huge(base);
        for (int i = 0; i < 1000; ++i)
            huge.add(QStringLiteral("media/%1.bin").arg(i), "x").setField(2 + i, Field::UncompressedSize, 0xfffffff0u);
        QTest::newRow("more than the free space")
            << huge
            << QByteArray("[archive]\nmaxEntryBytes=1099511627776\nmaxTotalBytes=1125899906842624\n"
                          "maxSurplusBytes=1125899906842624\n");
        // Forty more entries declare the first one's data as theirs: the
        // file carries those 32 MiB once, not 41 times.
        const QByteArray shared(32 * MiB, '\0');
        const auto sharedCrc =
            quint32(crc32(0L, reinterpret_cast<const Bytef *>(shared.constData()), uInt(shared.size())));
        ZipFixture sharing =
            ZipFixture().addStored("media/a.bin", shared).add("xml/1", slideDocument("<remark>r</remark>"));
        for (int i = 2; i < 42; ++i) {
            sharing.addStored(QStringLiteral("media/%1.bin").arg(i), QByteArray())
                .setField(i, Field::CompressedSize, quint32(shared.size()))
                .setField(i, Field::UncompressedSize, quint32(shared.size()))
                .setField(i, Field::Crc, sharedCrc)
                .setField(i, Field::LocalHeaderOffset, 0);
        }
        QTest::newRow("entries sharing one stored data") << sharing << QByteArray();
        QTest::newRow("damaged directory record")
            << ZipFixture(base).add("media/a.png", media).setField(2, Field::Signature, 0) << QByteArray();
        QTest::newRow("directory placed beyond the file")
            << ZipFixture(base).add("media/a.png", media).setEndField(EndField::DirectoryOffset, 0x7fffff00)
            << QByteArray();
        QTest::newRow("more entries declared than the directory holds")
            << ZipFixture(base).add("media/a.png", media).setEndField(EndField::EntryCount, 9000) << QByteArray();
    }

    void hostileArchivesAreRefusedBeforeUnpacking()
    {
        QFETCH(ZipFixture, archive);
        QFETCH(QByteArray, settings);
        useSettings(settings);
        const QString file = writeArchive(archive);
        QVERIFY(!file.isEmpty());

        const Reading reading = read(file);
        QVERIFY(!reading.result);
        QVERIFY(reading.slides.isEmpty());
        QCOMPARE(reading.sourceFolder, QStringLiteral("untouched"));
        // The unpack folder is there and empty; nothing else was written.
        const QString base = QFileInfo(file).completeBaseName();
        QCOMPARE(filesBelow(reading.saveFolder), QStringList{base});
        QVERIFY(reading.cpuMs < 2000);
        QVERIFY2(reading.extraPeakBytes < 256 * MiB, qPrintable(QString::number(reading.extraPeakBytes)));
    }

    // What an unpack writes beyond the bytes the file carries is bounded,
    // and grows with them (CoursewareLimits::surplusAllowed): a small file
    // holding hundreds of MB or gigabytes of zeros, in one entry or spread
    // over many, or pictures that deflate past any real ratio, is refused
    // from its directory before anything is written, and the report names
    // the limit to raise; zeros within the bound and lessons of real media
    // open whole, whatever tool packed them. Media of a ratio are made as
    // RawZip::atRatio makes them, at the ratios CoursewareLimits.h measured.
    void unpackWritesLittleBeyondWhatTheFileCarries_data()
    {
        QTest::addColumn<int>("entries"); // 0: the teachers' media, written by the writer
        QTest::addColumn<qint64>("entryBytes");
        QTest::addColumn<double>("ratio");      // at which the entries deflate; 0: zeros
        QTest::addColumn<qint64>("padding");    // stored noise beside them
        QTest::addColumn<int>("slidePictures"); // slides saved as BMP beside them, 1920 x 1080 at 250:1
        QTest::addColumn<bool>("opens");
        const qint64 GiB = 1024 * MiB;
        const qint64 MB = 1000 * 1000;
        QTest::newRow("1 GiB of zeros in one entry") << 1 << GiB << 0.0 << qint64(0) << 0 << false;
        QTest::newRow("1 GiB of zeros over 2,048 entries")
            << 2048 << 512 * qint64(1024) << 0.0 << qint64(0) << 0 << false;
        // Within the total limit with the slides beside them.
        QTest::newRow("4 GiB of zeros in four entries") << 4 << GiB - MiB << 0.0 << qint64(0) << 0 << false;
        QTest::newRow("zeros within the surplus")
            << 1 << CoursewareLimits().maxSurplusBytes << 0.0 << qint64(0) << 0 << true;
        QTest::newRow("a file of 1 MB holding 500 MB of zeros")
            << 1 << 500 * MB << 0.0 << 500 * qint64(1000) << 0 << false;
        QTest::newRow("76 flat pictures as BMP, 473 MB in 1 MB")
            << 76 << qint64(6220854) << 475.0 << qint64(0) << 0 << false;
        // A scanned A4 page at 300 dpi as an uncompressed TIFF.
        const qint64 scan = 26099520 + 246;
        QTest::newRow("30 slides and 23 scanned pages as TIFF, as zip and bsdtar pack them")
            << 23 << scan << 5.3 << qint64(0) << 0 << true;
        QTest::newRow("30 slides and 23 scanned pages as TIFF, as 7z -mx=9 packs them")
            << 23 << scan << 6.5 << qint64(0) << 0 << true;
        // Workbooks: A4 worksheet pages scanned in grey at 300 dpi, and a
        // lesson of slide pictures beside the scans above.
        const qint64 greyPage = 2480 * 3508 + 246;
        QTest::newRow("30 slides and 80 grey scanned worksheet pages, 47 MB at 15:1")
            << 80 << greyPage << 15.0 << qint64(0) << 0 << true;
        QTest::newRow("80 slides, 80 slide pictures and 23 scanned pages, 111 MB at 10:1")
            << 23 << scan << 5.3 << qint64(0) << 80 << true;
        QTest::newRow("50 pictures as BMP and a 10-minute WAV, written by the writer")
            << 0 << qint64(0) << 0.0 << qint64(0) << 0 << true;
    }

    void unpackWritesLittleBeyondWhatTheFileCarries()
    {
        QFETCH(int, entries);
        QFETCH(qint64, entryBytes);
        QFETCH(double, ratio);
        QFETCH(qint64, padding);
        QFETCH(int, slidePictures);
        QFETCH(bool, opens);
        const QString folder = path(QStringLiteral("carried-%1").arg(++m_case));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
        const QString file = folder + QStringLiteral("/lesson.oxlf");
        QMap<QString, qint64> media; // the media files and their sizes
        if (entries == 0) {
            const QStringList names = writeTeachingMedia(folder + QStringLiteral("/media"), 50, 600);
            QCOMPARE(names.size(), 51);
            for (const QString &name : names)
                media.insert(name, QFileInfo(folder + QStringLiteral("/media/") + name).size());
            const QList<PPTSlide> slides = realLessonSlides(QStringLiteral("simple"), 50, names.mid(0, 50));
            QCOMPARE(PPTTranslator::WritePPT(slides, file, folder + QStringLiteral("/work"), folder + "/media"), file);
            // Every file deflated: the writer had no need to store any.
            QVERIFY2(QFileInfo(file).size() < 100 * MiB, qPrintable(QString::number(QFileInfo(file).size())));
        } else {
            RawZip zip;
            for (int i = 1; i <= 30; ++i)
                zip.addFile("xml/" + QByteArray::number(i), slideDocument("<remark>slide</remark>"));
            // Entries alike share their data, as a QByteArray does.
            const RawZip::Entry made =
                ratio > 0 ? RawZip::atRatio("", entryBytes, ratio) : RawZip::zeros("", entryBytes);
            const auto addMedia = [&zip, &media](const RawZip::Entry &made, int count, const QString &pattern) {
                for (int i = 0; i < count; ++i) {
                    const QString name = pattern.arg(i);
                    RawZip::Entry entry = made;
                    entry.name = "media/" + name.toUtf8();
                    zip.add(entry);
                    media.insert(name, made.inflatedSize);
                }
            };
            addMedia(made, entries, QStringLiteral("media-%1.bin"));
            const qint64 slidePicture = 1920 * 1080 * 3 + 54;
            addMedia(RawZip::atRatio("", slidePicture, 250), slidePictures, QStringLiteral("slide-%1.bmp"));
            if (padding > 0) {
                zip.addFile("media/padding.bin", noise(int(padding)));
                media.insert(QStringLiteral("padding.bin"), padding);
            }
            QVERIFY(zip.write(file));
        }
        QDir(folder + QStringLiteral("/media")).removeRecursively();

        resetPeakMemory();
        const Reading reading = read(file);
        const qint64 peak = peakMemoryBytes();
        qInfo("%s: %lld bytes, read in %lld ms (%lld ms of CPU), peak resident memory %lld MB", QTest::currentDataTag(),
              QFileInfo(file).size(), reading.ms, reading.cpuMs, peak / 1000000);
        QCOMPARE(reading.result, opens);
        if (opens) {
            QCOMPARE(reading.skipped, 0);
            QVERIFY(!reading.slides.isEmpty());
            const QDir unpacked(reading.sourceFolder);
            QCOMPARE(unpacked.entryList(QDir::Files, QDir::Name), media.keys());
            qint64 unpackedBytes = 0;
            for (auto it = media.cbegin(); it != media.cend(); ++it) {
                QCOMPARE(QFileInfo(unpacked.filePath(it.key())).size(), it.value());
                unpackedBytes += it.value();
            }
            // What unpacking costs on a loaded machine, twice (CoursewareLimits.h).
            const qint64 unpackMs = unpackedBytes * 11 / 1000000;
            QVERIFY2(reading.cpuMs < 2 * kSlowestRefusalMs + unpackMs, qPrintable(QString::number(reading.cpuMs)));
        } else {
            QCOMPARE(filesBelow(reading.saveFolder), QStringList{QStringLiteral("lesson")});
            QVERIFY2(!reading.log.filter(QStringLiteral("beyond what the file carries")).isEmpty(),
                     qPrintable(reading.log.join('\n')));
            // The teacher is told which setting to raise, and in which file.
            QCOMPARE(reading.report.passedLimit, QStringLiteral("archive/maxSurplusBytes"));
            QVERIFY2(QFileInfo(reading.report.settingsFile).isAbsolute(), qPrintable(reading.report.settingsFile));
            QCOMPARE(QFileInfo(reading.report.settingsFile).fileName(), QStringLiteral("courseware.ini"));
            QVERIFY2(reading.cpuMs < kSlowestRefusalMs, qPrintable(QString::number(reading.cpuMs)));
        }
        QVERIFY2(reading.ms < 10 * kSlowestRefusalMs + 4 * QFileInfo(file).size() / 1000,
                 qPrintable(QString::number(reading.ms)));
#ifndef __SANITIZE_ADDRESS__
        QVERIFY2(peak <= 400 * 1000 * 1000, qPrintable(QString::number(peak)));
#endif
        QDir(reading.saveFolder).removeRecursively();
        QDir(folder).removeRecursively();
    }

    // The bound counts what the file carries for the entries that are
    // inflated, each byte of the file once.
    void surplusCountsEachByteOfTheFileOnce_data()
    {
        QTest::addColumn<qint64>("fileBytes");
        QTest::addColumn<QList<qint64>>("entries"); // method, compressed and unpacked size, by threes
        QTest::addColumn<bool>("refused");
        const qint64 limit = MiB;
        QTest::newRow("deflated to the limit") << 4 * MiB << QList<qint64>{8, 1000, 1000 + limit} << false;
        QTest::newRow("deflated a byte past the limit") << 4 * MiB << QList<qint64>{8, 1000, 1001 + limit} << true;
        QTest::newRow("two deflated entries past the limit together")
            << 4 * MiB << QList<qint64>{8, 1000, 1000 + limit / 2, 8, 1000, 1001 + limit / 2} << true;
        QTest::newRow("stored entries as large as the file")
            << 4 * MiB << QList<qint64>{0, 2 * MiB, 2 * MiB, 0, 2 * MiB, 2 * MiB} << false;
        // Three entries declaring one stored data: 3 x 1 MiB from 1 MiB.
        QTest::newRow("stored entries sharing their data, within")
            << MiB + 100 << QList<qint64>{0, MiB, MiB, 0, MiB, MiB} << false;
        QTest::newRow("stored entries sharing their data, past")
            << MiB + 100 << QList<qint64>{0, MiB, MiB, 0, MiB, MiB, 0, MiB, MiB} << true;
        // An entry of an unknown method is not unpacked, and its bytes in the
        // file are no room for the others.
        QTest::newRow("an entry left out carries nothing for the others")
            << 4 * MiB << QList<qint64>{12, 2 * MiB, 0, 8, 1000, 1001 + limit} << true;
    }

    void surplusCountsEachByteOfTheFileOnce()
    {
        QFETCH(qint64, fileBytes);
        QFETCH(QList<qint64>, entries);
        QFETCH(bool, refused);
        ArchiveDirectory directory;
        directory.isZip = true;
        directory.archiveBytes = fileBytes;
        for (int i = 0; i + 2 < entries.size(); i += 3) {
            ArchiveEntry entry;
            entry.stored = "media/" + QByteArray::number(i);
            entry.method = quint16(entries.at(i));
            entry.compressedSize = entries.at(i + 1);
            entry.uncompressedSize = entries.at(i + 2);
            directory.entries.append(entry);
        }
        CoursewareLimits limits;
        limits.maxSurplusBytes = MiB;
        limits.flatSurplusPerByte = 0;
        limits.surplusPerByte = 0;
        const qint64 plenty = qint64(1) << 50;
        const QString refusal = archiveRefusal(directory, limits, {plenty, plenty});
        QVERIFY2(refusal.isEmpty() != refused, qPrintable(refusal));
        if (refused)
            QVERIFY2(refusal.contains(QStringLiteral("beyond what the file carries")), qPrintable(refusal));
    }

    // What a file may write beyond the bytes it carries grows with them:
    // 448 MiB for any file, 400 bytes a byte up to 576 MiB, 20 bytes a byte
    // past that. Real lessons as 7z -mx=9 packs them (the tightest of the
    // tools; CoursewareLimits.h), with 30 slides (80 beside 80 pictures),
    // each a deflated entry of what it carries; workbooks of scanned pages
    // as any packer writes them, and twice as large; and files just past
    // each part of the rule.
    void surplusGrowsWithWhatTheFileCarries_data()
    {
        QTest::addColumn<qint64>("carried");
        QTest::addColumn<qint64>("unpacked");
        QTest::addColumn<bool>("refused");
        const qint64 MB = 1000 * 1000;
        const CoursewareLimits limits;
        QTest::newRow("23 scanned pages as TIFF") << 92 * MB << 602 * MB << false;
        QTest::newRow("19 screenshots as BMP, 3840 x 2160") << qint64(3.3 * MB) << 475 * MB << false;
        QTest::newRow("80 slides saved as BMP") << qint64(1.7 * MB) << 503 * MB << false;
        QTest::newRow("a 45-minute WAV and 36 pictures as BMP") << 192 * MB << 703 * MB << false;
        QTest::newRow("30 slides and 80 grey scanned worksheet pages, 15:1") << 47 * MB << 705 * MB << false;
        QTest::newRow("80 slides, 80 slide pictures and 23 scans, 10:1") << 111 * MB << 1110 * MB << false;
        QTest::newRow("60 slides and 160 grey scanned worksheet pages, 15:1") << 94 * MB << 1410 * MB << false;
        QTest::newRow("160 slides, 160 slide pictures and 46 scans, 10:1") << 222 * MB << 2220 * MB << false;
        QTest::newRow("any file, up to 448 MiB beyond it") << MB << MB + limits.maxSurplusBytes << false;
        QTest::newRow("1 MB, a byte past") << MB << MB + limits.maxSurplusBytes + 1 << true;
        QTest::newRow("1.4 MB, 400 bytes a byte") << qint64(1.4 * MB) << qint64(1.4 * MB) * 401 << false;
        QTest::newRow("1.4 MB, a byte past") << qint64(1.4 * MB) << qint64(1.4 * MB) * 401 + 1 << true;
        QTest::newRow("2 MB, up to 576 MiB") << 2 * MB << 2 * MB + limits.flatSurplusCap() << false;
        QTest::newRow("2 MB, a byte past") << 2 * MB << 2 * MB + limits.flatSurplusCap() + 1 << true;
        QTest::newRow("100 MB, 20 bytes a byte") << 100 * MB << 2100 * MB << false;
        QTest::newRow("100 MB, a byte past") << 100 * MB << 2100 * MB + 1 << true;
    }

    void surplusGrowsWithWhatTheFileCarries()
    {
        QFETCH(qint64, carried);
        QFETCH(qint64, unpacked);
        QFETCH(bool, refused);
        const ArchiveDirectory directory = carrying(carried, unpacked);
        const qint64 plenty = qint64(1) << 50;
        QString limit;
        qint64 needed = 0;
        CoursewareLimits limits;
        const QString refusal = archiveRefusal(directory, limits, {plenty, plenty}, nullptr, &limit, &needed);
        QVERIFY2(refusal.isEmpty() != refused, qPrintable(refusal));
        QCOMPARE(limit, refused ? QStringLiteral("archive/maxSurplusBytes") : QString());
        if (!refused)
            return;
        // The value the refusal names lets the file through, to the byte.
        QCOMPARE(needed, unpacked - carried);
        limits.maxSurplusBytes = needed;
        QVERIFY(archiveRefusal(directory, limits, {plenty, plenty}).isEmpty());
    }

    // The settings file takes each key as the refusal gives it (the section,
    // then the key and its value in bytes), as the refusal used to name it
    // (the section and the key in one), and sizes with a unit; a value set
    // lower than the default bounds the files of every size below the part
    // that grows with them. A line that cannot be read is named in the log,
    // and the default stays.
    void settingsAreReadAsTheMessageGivesThem_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<qint64>("carried");
        QTest::addColumn<qint64>("unpacked");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("logged"); // of the line not read
        const qint64 MB = 1000 * 1000;
        QTest::newRow("the lines the message gives")
            << QByteArray("[archive]\nmaxSurplusBytes=650000000\n") << MB << 651 * MB << false << QString();
        QTest::newRow("the key as the message used to name it")
            << QByteArray("archive/maxSurplusBytes=650000000\n") << MB << 651 * MB << false << QString();
        QTest::newRow("in MB") << QByteArray("[archive]\r\nmaxSurplusBytes = 650MB\r\n") << MB << 651 * MB << false
                               << QString();
        QTest::newRow("in MiB, after a comment")
            << QByteArray("; raised for the workbooks\n[archive]\nmaxSurplusBytes=620MiB\n") << MB << 651 * MB << false
            << QString();
        QTest::newRow("in GB, with a fraction")
            << QByteArray("[archive]\nmaxSurplusBytes=0.65 GB\n") << MB << 651 * MB << false << QString();
        QTest::newRow("a size in KiB, a byte short")
            << QByteArray("[archive]\nmaxSurplusBytes=634765KiB\n") << MB << 651 * MB + 1 << true << QString();
        QTest::newRow("a school's 100 MB, a file of 3 MB writing 599 MB beyond it")
            << QByteArray("[archive]\nmaxSurplusBytes=100MB\n") << 3 * MB << 602 * MB << true << QString();
        QTest::newRow("a school's 100 MB, a file of 3 MB writing 100 MB beyond it")
            << QByteArray("[archive]\nmaxSurplusBytes=100MB\n") << 3 * MB << 103 * MB << false << QString();
        QTest::newRow("a school's 100 MB, a file of 3 MB writing 130 MB beyond it")
            << QByteArray("[archive]\nmaxSurplusBytes=100MB\n") << 3 * MB << 133 * MB << true << QString();
        QTest::newRow("a value that is no size")
            << QByteArray("[archive]\nmaxSurplusBytes=lots\n") << MB << 651 * MB << true
            << QStringLiteral("line 2 (\"maxSurplusBytes=lots\") not read");
        QTest::newRow("a unit on a count")
            << QByteArray("[archive]\nmaxEntries=10MB\nmaxSurplusBytes=650MB\n") << MB << 651 * MB << false
            << QStringLiteral("line 2 (\"maxEntries=10MB\") not read");
        QTest::newRow("a key that is no setting")
            << QByteArray("[archive]\nmaxSurplus=650MB\n") << MB << 651 * MB << true
            << QStringLiteral("line 2 (\"maxSurplus=650MB\") not read: archive/maxSurplus is no setting");
    }

    void settingsAreReadAsTheMessageGivesThem()
    {
        QFETCH(QByteArray, settings);
        QFETCH(qint64, carried);
        QFETCH(qint64, unpacked);
        QFETCH(bool, refused);
        QFETCH(QString, logged);
        useSettings(settings);
        MessageCapture log;
        const CoursewareLimits limits = CoursewareLimits::load();
        const QStringList messages = log.messages();
        QCOMPARE(messages.filter(QStringLiteral("not read")).size(), logged.isEmpty() ? 0 : 1);
        if (!logged.isEmpty())
            QVERIFY2(!messages.filter(logged).isEmpty(), qPrintable(messages.join('\n')));
        const qint64 plenty = qint64(1) << 50;
        const QString refusal = archiveRefusal(carrying(carried, unpacked), limits, {plenty, plenty});
        QVERIFY2(refusal.isEmpty() != refused, qPrintable(refusal));
    }

    void entryWithBadChecksumIsLeftOut()
    {
        const QString file = writeArchive(ZipFixture()
                                              .add("xml/1", slideDocument("<remark>kept</remark>"))
                                              .add("media/a.png", noise(4096))
                                              .add("media/b.png", "fine")
                                              .setField(1, Field::Crc, 0x12345678));
        const Reading reading = read(file);
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.size(), 1);
        QCOMPARE(reading.slides[0].remark, QStringLiteral("kept"));
        QVERIFY(!QFileInfo::exists(reading.sourceFolder + QStringLiteral("/a.png")));
        QVERIFY(QFileInfo::exists(reading.sourceFolder + QStringLiteral("/b.png")));
    }

    // An unpack leaves the smaller of 1 GiB and 5 % of its disk free. The
    // entries declare more than they hold (each is left out once inflated),
    // so that they can come near the free space without filling the disk.
    void unpackLeavesItsReserveFree_data()
    {
        QTest::addColumn<double>("intoTheReserve"); // a share of the reserve the entries would take
        QTest::addColumn<bool>("opens");
        QTest::newRow("a quarter short of the reserve") << -0.25 << true;
        QTest::newRow("a quarter into the reserve") << 0.25 << false;
    }

    void unpackLeavesItsReserveFree()
    {
        QFETCH(double, intoTheReserve);
        QFETCH(bool, opens);
        const QStorageInfo disk(m_dir.path());
        const qint64 reserve = qMin(qint64(1) << 30, disk.bytesTotal() / 100 * 5);
        const qint64 declared = disk.bytesAvailable() - reserve + qint64(intoTheReserve * double(reserve));
        if (declared <= 0)
            QSKIP("the disk has less free than its reserve");
        ZipFixture fixture = ZipFixture().add("xml/1", slideDocument("<remark>r</remark>"));
        qint64 left = declared;
        for (int i = 1; left > 0; ++i) {
            const quint32 size = quint32(qMin<qint64>(left, 0xfffffff0u));
            fixture.add(QStringLiteral("media/%1.bin").arg(i), "x").setField(i, Field::UncompressedSize, size);
            left -= size;
        }
        useSettings("[archive]\nmaxEntryBytes=1099511627776\nmaxTotalBytes=1125899906842624\n"
                    "maxSurplusBytes=1125899906842624\n");
        const Reading reading = read(writeArchive(fixture));
        QCOMPARE(reading.result, opens);
        QCOMPARE(reading.slides.size(), opens ? 1 : 0);
        QCOMPARE(reading.log.filter(QStringLiteral("would leave less than")).size(), opens ? 0 : 1);
    }

    // A lesson that does not open leaves nothing of what it unpacked: its
    // unpack folder is there and empty.
    void lessonThatFailsLeavesNothingUnpacked_data()
    {
        QTest::addColumn<ZipFixture>("archive");
        const QByteArray zeros(64 * MiB, '\0');
        QTest::newRow("no slide folder") << ZipFixture().add("media/zeros.bin", zeros);
        QTest::newRow("no slide readable") << ZipFixture().add("xml/1", "<PPTSlide><id>").add("media/zeros.bin", zeros);
        QTest::newRow("refused after unpacking") << ZipFixture()
                                                        .add("xml/1", slideDocument("<remark>r</remark>"))
                                                        .add("media/zeros.bin", zeros)
                                                        .add("media/past.bin", zeros)
                                                        .setField(2, Field::UncompressedSize, 1024);
    }

    void lessonThatFailsLeavesNothingUnpacked()
    {
        QFETCH(ZipFixture, archive);
        const QString file = writeArchive(archive);
        QVERIFY(!file.isEmpty());
        const Reading reading = read(file);
        QVERIFY(!reading.result);
        QCOMPARE(filesBelow(reading.saveFolder), QStringList{QFileInfo(file).completeBaseName()});
    }

    void archivesWithManyEntriesEndQuickly_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("20,000 entries") << 20000;
        QTest::newRow("65,535 entries") << 65535;
    }

    void archivesWithManyEntriesEndQuickly()
    {
        QFETCH(int, entries);
        ZipFixture fixture;
        fixture.add("xml/1", slideDocument(""));
        for (int i = 1; i < entries; ++i)
            fixture.addStored(QStringLiteral("media/%1").arg(i), QByteArray());
        const QString file = writeArchive(fixture);
        QVERIFY(!file.isEmpty());
        const Reading reading = read(file);
        QVERIFY(!reading.result);
        QVERIFY2(reading.cpuMs < 1000, qPrintable(QString::number(reading.cpuMs)));
    }

    // End-record signatures that libzip passes by, or whose directory holds
    // few entries, never refuse a lesson, wherever they lie: in the data of
    // the last media file or in the archive's comment. A directory that
    // libzip would read (hidden in a media file, its record declaring one
    // entry and a size that libzip reads past) is refused before libzip
    // spends on it, and so are records that together would make it read more
    // than its budget of entries: copies of the real record in the comment,
    // plain or ZIP64, each read whole. libzip looks for records up to 65,558
    // bytes before the file's end.
    void endRecordsRefuseOnlyWhatLibzipReads_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("refusal"); // empty: the lesson opens
        const QString tooMany = QStringLiteral("more than the limit of 10000");
        const QString overBudget = QStringLiteral("directory entries, more than the limit of 100000");
        QTest::newRow("a signature among the last media file's bytes") << "signature in media" << QString();
        QTest::newRow("a whole end record of 40,000 entries in the last media file") << "record in media" << QString();
        QTest::newRow("an end record of 40,000 entries in the archive's comment") << "record in comment" << QString();
        QTest::newRow("a comment holding PK\\5\\6") << "signature in comment" << QString();
        QTest::newRow("a comment holding one copy of its own end record") << "copy in comment" << QString();
        QTest::newRow("a comment holding its end record as it stood before the comment")
            << "earlier copy in comment" << QString();
        QTest::newRow("a zip of 12,000 entries as the last media file") << "zip as media" << QString();
        QTest::newRow("200,000 directory entries hidden in the last media file, their record declaring one")
            << "directory in media" << tooMany;
        QTest::newRow("10,000 entries, the comment repeating the end record 2,978 times")
            << "copies 10000 2978" << overBudget;
        QTest::newRow("10,001 entries, the comment repeating the end record 2,978 times")
            << "copies 10001 2978" << tooMany;
        QTest::newRow("ZIP64, 10,000 entries, the comment repeating locator and end record 1,559 times")
            << "ZIP64 copies 10000 1559" << overBudget;
        // Each copy after the first: 1,000 entries, room for them (8), and
        // the check of the new directory and the kept one against their
        // local headers (2,000).
        QTest::newRow("1,000 entries, the comment repeating the end record 32 times: 97,264 read")
            << "copies 1000 32" << QString();
        QTest::newRow("1,000 entries, the comment repeating the end record 33 times: 100,272 read")
            << "copies 1000 33" << overBudget;
        QTest::newRow("4,000,000 directory entries in the last media file, their record 65,557 bytes before the end")
            << "directory 65557 bytes before the end" << tooMany;
        QTest::newRow("4,000,000 directory entries in the last media file, their record 65,558 bytes before the end")
            << "directory 65558 bytes before the end" << tooMany;
        // libzip merges the extra fields of each local header into its
        // entry's, comparing each with every one the entry has so far.
        QTest::newRow("48 entries sharing a local header of 16,383 empty extra fields, the end record copied once")
            << "48 entries sharing a local header of 16,383 fields" << overBudget;
        QTest::newRow("23 entries of 16,383 extra fields, other ids in their local headers, the end record copied once")
            << "23 entries of 16,383 fields, other ids locally" << overBudget;
        // libzip's table of names walks every name of the same bucket.
        QTest::newRow("10,000 names of one hash in libzip's table, 4,000 bytes alike at their start")
            << "10,000 names of one hash" << overBudget;
        QTest::newRow("2,977 end records of no entries, each making room for 65,536 before it reads one")
            << "2,977 records of no entries" << overBudget;
    }

    void endRecordsRefuseOnlyWhatLibzipReads()
    {
        QFETCH(QString, layout);
        QFETCH(QString, refusal);
        const QString file = path(QStringLiteral("end-records-%1.oxlf").arg(++m_case));
        QByteArray media;
        if (layout == QLatin1String("signature in media")) {
            media = noise(3000) + QByteArray("PK\x05\x06\x01\x02\x03\x04\x40\x9c\x40\x9c", 12) + noise(100);
            QVERIFY(lessonEndingIn(media).write(file));
        } else if (layout == QLatin1String("record in media")) {
            media = noise(3000) + endRecord(0, 40000, 0, 0) + noise(100);
            QVERIFY(lessonEndingIn(media).write(file));
        } else if (layout.endsWith(QLatin1String("in comment"))) {
            media = noise(3000);
            QVERIFY(lessonEndingIn(media).write(file));
            const QByteArray record = readFile(file).right(22);
            QByteArray comment = "the teacher's note ";
            if (layout == QLatin1String("record in comment")) {
                comment += endRecord(0, 40000, 0, 0);
            } else if (layout == QLatin1String("signature in comment")) {
                comment += QByteArray("PK\x05\x06", 4);
            } else if (layout == QLatin1String("copy in comment")) {
                QByteArray copy = record;
                put16(copy, 20, quint16(comment.size() + copy.size() + 4));
                comment += copy;
            } else {
                comment += record;
            }
            QVERIFY(appendComment(file, comment + " end"));
        } else if (layout == QLatin1String("zip as media")) {
            ZipFixture inner;
            for (int i = 0; i < 12000; ++i)
                inner.addStored(QStringLiteral("f%1").arg(i), QByteArray());
            const QString innerFile = path(QStringLiteral("inner-%1.zip").arg(m_case));
            QVERIFY(inner.write(innerFile));
            media = readFile(innerFile);
            QVERIFY(lessonEndingIn(media).write(file));
        } else if (layout == QLatin1String("directory in media")) {
            const QByteArray directory = directoryEntries(200000);
            QVERIFY(writeLessonEndingIn(file, [&](quint32 at) {
                // The first entry is larger than the size declared.
                return directory + endRecord(0, 1, 47, at) + QByteArray(64, 'p');
            }));
        } else if (layout.contains(QLatin1String("copies"))) {
            // Each copy as the record stood before the comment: libzip reads
            // the whole directory again for each.
            const bool zip64 = layout.startsWith(QLatin1String("ZIP64"));
            const int entries = layout.section(' ', -2, -2).toInt();
            const int copies = layout.section(' ', -1).toInt();
            RawZip lesson;
            lesson.addFile("xml/1", slideDocument("<remark>one</remark>"));
            for (int i = 1; i < entries; ++i)
                lesson.addFile("media/" + QByteArray::number(i), QByteArray());
            lesson.setZip64(zip64 ? RawZip::Zip64::Full : RawZip::Zip64::None);
            const QByteArray archive = lesson.bytes();
            const QByteArray records = archive.right(zip64 ? 42 : 22); // ZIP64: the locator and the record
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(archive) == archive.size());
            out.close();
            QVERIFY(appendComment(file, repeated(records, copies)));
            QVERIFY(QFileInfo(file).size() < 2 * MiB);
        } else if (layout == QLatin1String("48 entries sharing a local header of 16,383 fields")) {
            const QByteArray local = localHeader("a", emptyExtraFields(16383, 0x1000));
            const QByteArray directory = repeated(directoryEntry("a", emptyExtraFields(1, 0x0f00), 0), 48);
            QVERIFY(writeBytes(file, withEndRecordCopied(local, directory, 48)));
        } else if (layout == QLatin1String("23 entries of 16,383 fields, other ids locally")) {
            QByteArray locals;
            QByteArray directory;
            for (int i = 0; i < 23; ++i) {
                const QByteArray name = "media/" + QByteArray::number(i);
                directory += directoryEntry(name, emptyExtraFields(16383, 0x9000), quint32(locals.size()));
                locals += localHeader(name, emptyExtraFields(16383, 0x1000));
            }
            QVERIFY(writeBytes(file, withEndRecordCopied(locals, directory, 23)));
        } else if (layout == QLatin1String("10,000 names of one hash")) {
            const QByteArray local = localHeader("a", QByteArray());
            const QByteArray directory = namesOfOneHash(10000, 4000);
            QVERIFY(writeBytes(file, local + directory +
                                         endRecord(0, 10000, quint32(directory.size()), quint32(local.size()))));
        } else if (layout == QLatin1String("2,977 records of no entries")) {
            media = noise(3000);
            QVERIFY(lessonEndingIn(media).write(file));
            const QByteArray archive = readFile(file);
            const quint32 directoryAt = qFromLittleEndian<quint32>(archive.constData() + archive.size() - 6);
            const char *const first = archive.constData() + directoryAt;
            const quint32 firstBytes = 46 + qFromLittleEndian<quint16>(first + 28) +
                                       qFromLittleEndian<quint16>(first + 30) + qFromLittleEndian<quint16>(first + 32);
            // A record of no entries, whose directory holds one: libzip makes
            // room for 65,536 more before it reads it.
            const QByteArray empty = endRecord(0, 0, firstBytes, directoryAt);
            QVERIFY(appendComment(file, repeated(empty, 2977)));
        } else {
            const qint64 distance = layout.section(' ', 1, 1).toLongLong();
            QVERIFY(writeDirectoryBefore(file, directoryEntries(4000000), distance));
        }

        resetPeakMemory();
        const Reading reading = read(file);
        QFile::remove(file);
        QCOMPARE(reading.result, refusal.isEmpty());
        QVERIFY2(reading.cpuMs < kSlowestRefusalMs / 2, qPrintable(QString::number(reading.cpuMs)));
#ifndef __SANITIZE_ADDRESS__
        QVERIFY2(reading.extraPeakBytes < 400 * MiB, qPrintable(QString::number(reading.extraPeakBytes)));
#endif
        if (refusal.isEmpty()) {
            QCOMPARE(reading.slides.size(), 1);
            if (!media.isEmpty())
                QCOMPARE(readFile(reading.sourceFolder + QStringLiteral("/last.bin")), media);
        } else {
            QVERIFY2(!reading.log.filter(refusal).isEmpty(), qPrintable(reading.log.join('\n')));
        }
        QDir(reading.saveFolder).removeRecursively();
    }

    // A lesson file that shrinks while it is read (a stick pulled out, a copy
    // or a download rewriting it) opens or is refused, with the reason in
    // the log; the reader never ends the process by a signal. Another thread
    // cuts the file anywhere and writes the rest back, again and again, at
    // random times.
    void lessonShrinkingWhileReadEndsWithAResult()
    {
        const QString file = path(QStringLiteral("shrinking.oxlf"));
        ZipFixture lesson = ZipFixture().add("xml/1", slideDocument("<remark>one</remark>"));
        for (int i = 0; i < 8; ++i)
            lesson.addStored(QStringLiteral("media/%1.bin").arg(i), noise(256 * 1024 + i));
        QVERIFY(lesson.write(file));
        const QByteArray whole = readFile(file);
        std::atomic<bool> running{true};
        std::thread cutter([&] {
            QFile target(file);
            if (!target.open(QIODevice::ReadWrite))
                return;
            QRandomGenerator generator(7);
            while (running) {
                const qint64 cut = generator.bounded(whole.size());
                target.resize(cut);
                target.seek(cut);
                target.write(whole.constData() + cut, whole.size() - cut);
                // Whole for a while: readings also begin on the whole file.
                std::this_thread::sleep_for(std::chrono::microseconds(generator.bounded(4000)));
            }
        });
        int opened = 0;
        int refused = 0;
        QStringList unexplained;
        for (int run = 0; run < 300; ++run) {
            const Reading reading = read(file);
            QDir(reading.saveFolder).removeRecursively();
            (reading.result ? opened : refused) += 1;
            if (!reading.result && reading.log.isEmpty())
                unexplained << QString::number(run);
        }
        running = false;
        cutter.join();
        qInfo("300 readings of a shrinking lesson: %d opened, %d refused", opened, refused);
        QVERIFY2(unexplained.isEmpty(), qPrintable(unexplained.join(' ')));
        QVERIFY(refused > 0);
    }

    // The slides are the names in the archive: a slide whose entry is left
    // out at unpack is counted as not read, and the slides after it are read.
    void slideEntriesLeftOutAtUnpackAreCounted_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("bad checksum") << "crc";
        QTest::newRow("encrypted") << "encrypted";
        QTest::newRow("compressed in an unknown way") << "method";
        QTest::newRow("two entries on its path") << "collision";
    }

    void slideEntriesLeftOutAtUnpackAreCounted()
    {
        QFETCH(QString, fault);
        ZipFixture fixture;
        for (int i = 1; i <= 5; ++i)
            fixture.add(QStringLiteral("xml/%1").arg(i),
                        slideDocument("<remark>s" + QByteArray::number(i) + "</remark>"));
        if (fault == QLatin1String("crc"))
            fixture.setField(1, Field::Crc, 0x12345678);
        else if (fault == QLatin1String("collision"))
            fixture.add(QStringLiteral("xml//2"), slideDocument("<remark>other</remark>"));
        const QString file = writeArchive(fixture);
        QVERIFY(!file.isEmpty());
        if (fault == QLatin1String("encrypted")) {
            QVERIFY(patchHeaders(file, 1, [](QByteArray &data, int central, int local) {
                put16(data, central + 8, qFromLittleEndian<quint16>(data.constData() + central + 8) | 1);
                put16(data, local + 6, qFromLittleEndian<quint16>(data.constData() + local + 6) | 1);
            }));
        } else if (fault == QLatin1String("method")) {
            QVERIFY(patchHeaders(file, 1, [](QByteArray &data, int central, int local) {
                // bzip2, which libzip knows and the unpacker does not take.
                put16(data, central + 10, 12);
                put16(data, local + 8, 12);
            }));
        }

        const Reading reading = read(file);
        QVERIFY(reading.result);
        QStringList remarks;
        for (const PPTSlide &slide : reading.slides)
            remarks << slide.remark;
        QCOMPARE(remarks, (QStringList{"s1", "s3", "s4", "s5"}));
        QCOMPARE(reading.skipped, 1);
        QVERIFY2(!reading.log.filter(QStringLiteral("slide 2 skipped")).isEmpty(), qPrintable(reading.log.join('\n')));
    }

    // --- slide documents ---------------------------------------------------

    void slidesOverALimitAreSkipped_data()
    {
        QTest::addColumn<QByteArray>("slide");
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("limit"); // its key, where a limit refuses it
        QTest::newRow("100,000 nested elements")
            << slideDocument(nested("<a>", "</a>", 100000)) << QByteArray() << QStringLiteral("slide/maxDepth");
        QTest::newRow("4,800 nested groups")
            << slideDocument(nestedGroups(4800)) << QByteArray() << QStringLiteral("slide/maxDepth");
        QTest::newRow("one level deeper than the limit")
            << slideDocument(nested("<a>", "</a>", 256)) << QByteArray() << QStringLiteral("slide/maxDepth");
        QTest::newRow("more elements than the limit")
            << slideDocument(repeated("<a/>", 1001)) << QByteArray("[slide]\nmaxElements=1000\n")
            << QStringLiteral("slide/maxElements");
        QTest::newRow("billion laughs") << billionLaughs() << QByteArray() << QString();
        QTest::newRow("4 KiB entity referenced 2,000 times")
            << withEntities("<!ENTITY e \"" + QByteArray(4096, 'e') + "\">",
                            "<remark>" + repeated("&e;", 2000) + "</remark>")
            << QByteArray() << QString();
        QTest::newRow("entity that refers to itself")
            << withEntities("<!ENTITY a \"x&b;\"><!ENTITY b \"&a;\">", "<remark>&a;</remark>") << QByteArray()
            << QString();
        // Slides hold no document type; entities would let a few bytes stand
        // for any amount of text.
        QTest::newRow("a few entity references")
            << withEntities("<!ENTITY co \"Tavlo 课件\">", "<remark>&co; &amp; &co;</remark>") << QByteArray()
            << QString();
        // Quotes and brackets where they have no meaning do not hide the
        // markup after them.
        QTest::newRow("a quote in a processing instruction, 65 attributes")
            << slideDocument("<?note it's?>" + attributes(65)) << QByteArray() << QStringLiteral("slide/maxAttributes");
        QTest::newRow("a quote in a CDATA section, 65 attributes")
            << slideDocument("<remark><![CDATA[it's [ ]]></remark>" + attributes(65)) << QByteArray()
            << QStringLiteral("slide/maxAttributes");
        QTest::newRow("a quote in a comment, 65 attributes") << slideDocument("<!-- it's [ -->" + attributes(65))
                                                             << QByteArray() << QStringLiteral("slide/maxAttributes");
        QTest::newRow("document over the size limit")
            << slideDocument("<remark>" + QByteArray(5000, 'r') + "</remark>") << QByteArray("[slide]\nmaxBytes=4096\n")
            << QStringLiteral("slide/maxBytes");
        // A document type that holds more than the root's name.
        QTest::newRow("document type with an empty internal subset")
            << withDocumentType("<!DOCTYPE PPTSlide []>") << QByteArray() << QString();
        QTest::newRow("document type with a system identifier")
            << withDocumentType("<!DOCTYPE PPTSlide SYSTEM \"slide.dtd\">") << QByteArray() << QString();
        QTest::newRow("document type with a public identifier")
            << withDocumentType("<!DOCTYPE PPTSlide PUBLIC \"-//Tavlo//Slide//EN\" \"slide.dtd\">") << QByteArray()
            << QString();
        QTest::newRow("an entity declared after a bare document type")
            << withDocumentType("<!DOCTYPE PPTSlide>\n<!ENTITY e \"x\">") << QByteArray() << QString();
        QTest::newRow("an entity referred to after a bare document type")
            << withDocumentType("<!DOCTYPE PPTSlide>", "<remark>&e;</remark>") << QByteArray() << QString();
        QTest::newRow("a bare document type longer than a tag")
            << withDocumentType("<!DOCTYPE" + QByteArray(64 * 1024, ' ') + "PPTSlide>") << QByteArray()
            << QStringLiteral("slide/maxTagBytes");
        QTest::newRow("a bare document type after the root")
            << QByteArray("<PPTSlide><remark>r</remark></PPTSlide><!DOCTYPE PPTSlide>") << QByteArray() << QString();
    }

    void slidesOverALimitAreSkipped()
    {
        QFETCH(QByteArray, slide);
        QFETCH(QByteArray, settings);
        QFETCH(QString, limit);
        useSettings(settings);
        const QString file = writeArchive(threeSlides(slide));
        const Reading reading = read(file);
        QVERIFY(reading.result);
        QStringList remarks;
        for (const PPTSlide &read : reading.slides)
            remarks << read.remark;
        QCOMPARE(remarks, (QStringList{"one", "three"}));
        // A limit that left it out is named, with a value past the one in
        // force, as the limits of the whole lesson are.
        QCOMPARE(reading.report.passedLimit, limit);
        QCOMPARE(reading.report.pagesPastLimits, limit.isEmpty() ? QStringList() : QStringList{"2"});
        if (!limit.isEmpty())
            QVERIFY(reading.report.limitValue > CoursewareLimits::load().value(limit));
        QVERIFY2(reading.cpuMs < 1000, qPrintable(QString::number(reading.cpuMs)));
        QVERIFY2(reading.extraPeakBytes < 256 * MiB, qPrintable(QString::number(reading.extraPeakBytes)));
    }

    void slidesWithinTheLimitsReadWhole_data()
    {
        QTest::addColumn<QByteArray>("slide");
        QTest::addColumn<int>("groupDepth");
        QTest::addColumn<QString>("remark");
        QTest::newRow("groups nested 120 levels") << slideDocument(nestedGroups(120)) << 120 << QString();
        QTest::newRow("elements nested up to the limit")
            << slideDocument(nested("<a>", "</a>", 254, "<b/>")) << -1 << QString();
        QTest::newRow("saved by QDomDocument(\"PPTSlide\")") << savedWithDocumentType() << -1 << QStringLiteral("课件");
        QTest::newRow("bare document type with white space")
            << withDocumentType("<!DOCTYPE\r\n\tPPTSlide \n>", "<remark>r</remark>") << -1 << QStringLiteral("r");
        QTest::newRow("UTF-16 with byte order mark")
            << utf16Slide(QStringLiteral("<remark>Tavlo 课件 &amp; 😀</remark>"), true) << -1
            << QStringLiteral("Tavlo 课件 & 😀");
        // Characters of two halves, whatever piece of the document the
        // reader takes at a time.
        const QString faces = QString::fromUtf8("😀").repeated(200000);
        QTest::newRow("200,000 characters of two halves in UTF-16")
            << utf16Slide(QStringLiteral("<remark>") + faces + QStringLiteral("</remark>"), false) << -1 << faces;
    }

    void slidesWithinTheLimitsReadWhole()
    {
        QFETCH(QByteArray, slide);
        QFETCH(int, groupDepth);
        QFETCH(QString, remark);
        const Reading reading = read(writeArchive(ZipFixture().add("xml/1", slide)));
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.size(), 1);
        QCOMPARE(reading.slides[0].remark, remark);
        if (groupDepth >= 0) {
            QCOMPARE(reading.slides[0].elements.size(), 1);
            QCOMPARE(::groupDepth(reading.slides[0].elements[0]), groupDepth);
        }
    }

    // --- lessons -------------------------------------------------------------

    void lessonLimitsLeaveOutTheSlidesPastThem_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("key"); // in courseware.ini, which the report names
        // Each slide: about 500 bytes, 100 elements in its list and some 110
        // nodes.
        QTest::newRow("slide documents of the lesson") << QByteArray("[lesson]\nmaxSlideBytes=1200\n")
                                                       << "that the lesson's slides have left of their limit of 1200"
                                                       << "lesson/maxSlideBytes";
        QTest::newRow("items of the lesson")
            << QByteArray("[lesson]\nmaxItems=250\n") << "that the lesson's slides have left of their limit of 250"
            << "lesson/maxItems";
        QTest::newRow("nodes of the lesson")
            << QByteArray("[lesson]\nmaxNodes=250\n") << "that the lesson's slides have left of their limit of 250"
            << "lesson/maxNodes";
    }

    void lessonLimitsLeaveOutTheSlidesPastThem()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QString, reason);
        QFETCH(QString, key);
        useSettings(settings);
        const auto slide = [](const QByteArray &remark) {
            return slideDocument("<remark>" + remark + "</remark><elements>" + repeated("<a/>", 100) + "</elements>");
        };
        QVERIFY(slide("one").size() > 500 && slide("one").size() < 600);
        const QString archive = writeArchive(
            ZipFixture().add("xml/1", slide("one")).add("xml/2", slide("two")).add("xml/3", slide("three")));
        const Reading reading = read(archive);
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, 1);
        QStringList remarks;
        for (const PPTSlide &read : reading.slides)
            remarks << read.remark;
        QCOMPARE(remarks, (QStringList{"one", "two"}));
        QVERIFY2(!reading.log.filter(QStringLiteral("slide 3 skipped")).filter(reason).isEmpty(),
                 qPrintable(reading.log.join('\n')));
        // Left out by the limit, not as unreadable, and the limit named.
        QList<PPTSlide> slides;
        QString media;
        PPTReadReport report;
        QVERIFY(PPTTranslator::ReadPPT(slides, archive, reading.saveFolder, media, report));
        QCOMPARE(report.skippedPages, QStringList{"3"});
        QCOMPARE(report.pagesPastLimits, QStringList{"3"});
        QCOMPARE(report.passedLimit, key);
    }

    // Slides made to pass each limit just so, or to spend memory and time
    // within them, are refused while they are read: quickly and at little
    // memory, and the slide beside them still opens. Rows without a reason
    // are slides within every limit, read whole at the cost of their size.
    void craftedSlidesAreRefusedWhileRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // of the first crafted slide left out
        QTest::addColumn<int>("readWhole");  // crafted slides read: -1 for all, when nothing is refused
        const auto row = [](const char *name, const QString &kind, const QString &reason, int readWhole = -1) {
            QTest::newRow(name) << kind << reason << (reason.isEmpty() || readWhole >= 0 ? readWhole : 0);
        };
        row("30 MiB AudioInfo of zeros", "AudioInfo of zeros", "text of more than 4194304 bytes");
        row("17 MB AudioInfo of random digits", "AudioInfo of random digits", "text of more than 4194304 bytes");
        row("slide of 64 MiB and more", "slide bytes", "more than the limit of 67108864");
        row("257 levels", "depth", "nested deeper than 256");
        row("200,001 elements", "elements", "more than 200000 elements");
        row("entities adding 1 Mi and more", "entities", "a document type");
        row("text of 4 MiB and 1 byte", "text", "text of more than 4194304 bytes");
        row("comment of 4 MiB and 7 bytes", "comment", "a comment of more than 4194304 bytes");
        row("tag of 64 KiB and more", "tag", "a tag of more than 65536 bytes");
        row("65 attributes", "attributes", "an element with more than 64 attributes");
        row("300,000 attributes", "300,000 attributes", "an element with more than 64 attributes");
        row("AudioInfo of 1 Mi characters and more", "AudioInfo characters",
            "audio entries of more than 1048576 characters");
        row("50,001 list entries", "list entries", "items that the lesson's slides have left of their limit of 50000");
        row("50,001 audio markers", "audio markers",
            "items that the lesson's slides have left of their limit of 50000");
        // Layouts that once led the counts astray, and the slides' names
        // pre-scan past them.
        const QString documentType = QStringLiteral("a document type");
        const QString attributeLimit = QStringLiteral("an element with more than 64 attributes");
        row("document type with a quote in a comment, 150,000 references of 4,000 characters",
            "document type, 150,000 references", documentType);
        row("document type with a quote in a comment, 40,000 attributes", "document type, 40,000 attributes",
            documentType);
        row("bracket in a document type's comment, 300,000 attributes",
            "bracket in a document type's comment, 300,000 attributes", documentType);
        row("bracket in a document type's comment, 100,000 references of 4,000 characters",
            "bracket in a document type's comment, 100,000 references", documentType);
        row("quote in a document type's processing instruction, 40,000 attributes",
            "quote in a document type's processing instruction, 40,000 attributes", documentType);
        row("media named in GBK and UTF-8 alike beside 60,000 references of 4,000 characters",
            "GBK name, 60,000 references", documentType);
        row("media named in GBK and UTF-8 alike beside 40,000 attributes", "GBK name, 40,000 attributes",
            attributeLimit);
        row("200,000 text nodes in the element list", "200,000 text nodes in the element list",
            "items that the lesson's slides have left of their limit of 50000");
        row("UTF-16 without byte order mark, 100,000 attributes", "UTF-16, 100,000 attributes", attributeLimit);
        row("UTF-16 without byte order mark, 30 MB of text", "UTF-16, 30 MB text", "text of more than 4194304 bytes");
        row("UTF-16 without byte order mark, a tag of 3 MiB", "UTF-16, 3 MiB tag", "a tag of more than 65536 bytes");
        row("2,000 slides of 5 KB, each with 255 references of 4,096 characters", "2,000 slides, 255 references each",
            documentType);
        row("24 slides of AudioInfo nested 250 levels around 1,000,000 characters",
            "24 slides, AudioInfo nested 250 levels", QString());
        row("7 slides of a remark of 4,000,000 characters nested 250 levels", "7 slides, remark nested 250 levels",
            QString());
        // Where the slide scanner and the XML reader part on where a comment
        // ends; references, which cost the XML reader what a node costs.
        row("\"<!--->\" and a CDATA section in a comment, then 100,000 attributes", "\"<!--->\", 100,000 attributes",
            attributeLimit);
        row("\"<!--->\" and a CDATA section in a comment, then a document type of 60,000 attribute definitions",
            "\"<!--->\", 60,000 attribute definitions", documentType);
        // Each slide of references is some 838,860 nodes.
        const CoursewareLimits defaults;
        row("28 MiB of character references and 682,500 attribute nodes",
            "28 MiB of character references, 682,500 attribute nodes",
            "nodes that the lesson's slides have left of their limit", int(defaults.maxLessonNodes / 838870));
        // 1,300,000 references a slide, 65,000 bytes of them an attribute.
        row("45 MB of character references in attribute values", "references in attribute values",
            "nodes that the lesson's slides have left of their limit", int(defaults.maxLessonNodes / 1300010));
        // Lessons that repeat what the slide limits allow, or fill several of
        // them at once, end at the lesson's budget of bytes and nodes, which
        // slides refused partway spend too.
        const QString nodes = QStringLiteral("nodes that the lesson's slides have left of their limit of %1")
                                  .arg(defaults.maxLessonNodes);
        row("one slide of 199,000 elements of 64 attributes", "199,000 elements of 64 attributes",
            QStringLiteral("that the lesson's slides have left of their limit of %1")
                .arg(defaults.maxLessonSlideBytes));
        row("one slide of 95,000 elements of 64 attributes", "95,000 elements of 64 attributes", nodes);
        // The nodes hold as many of them whole as fit, each just under
        // 200,000 nodes with its root, its id and the white space around them.
        row("120 slides of 199,990 empty elements", "120 slides of 199,990 empty elements", nodes,
            int(defaults.maxLessonNodes / 199997));
        // The values of an audio entry's JSON are nodes: a slide of 5,000
        // markers of 30 keys spends some 305,000 of them.
        row("40 slides of 1 MiB of audio markers", "40 slides of audio markers", nodes,
            int(defaults.maxLessonNodes / 305010));
        row("36 item-dense slides, each refused at the item limit", "36 item-dense slides",
            "items that the lesson's slides have left of their limit of 50000");
        row("36 item-dense slides beside media named in GBK and UTF-8 alike", "GBK name, 36 item-dense slides",
            "items that the lesson's slides have left of their limit of 50000");
    }

    void craftedSlidesAreRefusedWhileRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QFETCH(int, readWhole);
        int crafted = 0;
        const QString file = writeCraftedLesson(kind, crafted);
        QVERIFY(!file.isEmpty());
        resetPeakMemory();
        const Reading reading = read(file);
        const qint64 peak = peakMemoryBytes();
        qInfo("%s: %lld ms, peak resident memory %lld MB", QTest::currentDataTag(), reading.ms, peak / 1000000);
        QDir(reading.saveFolder).removeRecursively();
        QVERIFY(reading.result);
        const int read = readWhole < 0 ? crafted : readWhole;
        QCOMPARE(reading.skipped, crafted - read);
        QCOMPARE(reading.slides.size(), 1 + read);
        QCOMPARE(reading.slides[0].remark, QStringLiteral("one"));
        const QString firstLeftOut = QStringLiteral("slide %1 skipped").arg(2 + read);
        QVERIFY2(reason.isEmpty() || !reading.log.filter(firstLeftOut).filter(reason).isEmpty(),
                 qPrintable(reading.log.join('\n')));
        QVERIFY2(reading.cpuMs < kSlowestRefusalMs, qPrintable(QString::number(reading.cpuMs)));
#ifndef __SANITIZE_ADDRESS__
        QVERIFY2(peak <= 400 * 1000 * 1000, qPrintable(QString::number(peak)));
#endif
    }

    // Element names are kept once each and found again through their hash:
    // names made to share one (the hash of Qt's default seed of 0, under
    // which "Aa" and "BB" hash alike) still cost each element a few
    // comparisons, not one for every name before it.
    void namesSharingOneHashReadInTime()
    {
        QByteArray elements;
        int count = 0;
        for (int bits = 0; count < 199990; ++bits, ++count) {
            QByteArray name = "<";
            for (int pair = 0; pair < 18; ++pair)
                name += bits & (1 << pair) ? "BB" : "Aa";
            elements += name + "/>";
        }
        qSetGlobalQHashSeed(0);
        const Reading reading =
            read(writeArchive(ZipFixture().add("xml/1", slideDocument("<remark>r</remark>" + elements))));
        qSetGlobalQHashSeed(-1);
        qInfo("%lld ms", reading.ms);
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.value(0).remark, QStringLiteral("r"));
        QVERIFY2(reading.cpuMs < kSlowestRefusalMs, qPrintable(QString::number(reading.cpuMs)));
    }

    // 9,990 entries in folders of their own share one file name of two bytes
    // (图 in GBK, U+037C in UTF-8); one more name that reads both ways is on
    // no slide, so the search of the slides never ends early; and 47 MiB of
    // slide text name the first at every 4 bytes (between ">" and "<") and,
    // in a second slide, at every 9 (as the text of an element). Once the
    // slides settle what the name stands for, meeting it again costs one
    // look-up, not a walk through its 9,990 entries: the lesson reads in well
    // under 3 s of CPU (it once took 175 s), and every entry is unpacked
    // under the reading the slides refer to.
    void nameSharedByThousandsOfEntriesReadsInTime()
    {
        constexpr int Folders = 9990;
        const QByteArray name("\xcd\xbc");
        RawZip zip;
        zip.addFile("xml/1", slideDocument("<remark>one</remark>"));
        int slide = 1;
        for (const QByteArray &piece : {">" + name + "<", "<a>" + name + "</a>"}) {
            RawZip::Entry text;
            text.name = "xml/" + QByteArray::number(++slide);
            text.content = slideDocument("<remark>" + repeated(piece, int(47 * MiB / 2 / piece.size())) + "</remark>");
            text.deflated = true;
            text.utf8Flag = true;
            zip.add(text);
        }
        const auto gbkNamed = [](const QByteArray &path) {
            RawZip::Entry entry;
            entry.name = path;
            entry.content = "picture";
            entry.host = RawZip::Fat;
            entry.attributes = 0x20;
            return entry;
        };
        for (int i = 0; i < Folders; ++i)
            zip.add(gbkNamed("media/d" + QByteArray::number(i) + "/" + name));
        zip.add(gbkNamed(QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("media/图片.png"))));
        const QString file = path(QStringLiteral("shared-name.oxlf"));
        QVERIFY(zip.write(file));

        const Reading reading = read(file);
        qInfo("read in %lld ms (%lld ms of CPU)", reading.ms, reading.cpuMs);
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.value(0).remark, QStringLiteral("one"));
        for (const int i : {0, 4321, Folders - 1})
            QVERIFY(QFileInfo::exists(reading.sourceFolder + QStringLiteral("/d%1/").arg(i) + QString::fromUtf8(name)));
        // 3 s on the plain build.
        QVERIFY2(reading.cpuMs < 3 * kSlowestRefusalMs / 2, qPrintable(QString::number(reading.cpuMs)));
        QDir(reading.saveFolder).removeRecursively();
    }

    // A lesson of a Windows zip tool (names in GBK without the UTF-8 flag)
    // holding a picture whose name reads both ways and that no slide shows:
    // the slides are searched for that name to their end. The search costs a
    // small part of what reading the slides costs: the lesson reads within
    // 1.3 times the same lesson beside a picture of a plain name (1.12 to
    // 1.21 times here while the search decoded the slides as the reader
    // does). The two read in turns, the cheapest of three each. Slides
    // rewritten in GBK are still decoded for the search, and cost 1.14 to
    // 1.23 times.
    void nameSearchCostsLittleBesideTheSlides_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("slides");
        QTest::newRow("400 typical slides") << QStringLiteral("typical") << 400;
        QTest::newRow("120 rich slides") << QStringLiteral("rich") << 120;
    }

    void nameSearchCostsLittleBesideTheSlides()
    {
        QFETCH(QString, kind);
        QFETCH(int, slides);
        const QString folder = path(QStringLiteral("search-%1").arg(++m_case));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
        QFile photo(folder + QStringLiteral("/media/photo.png"));
        QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write("photo") == 5);
        photo.close();
        const QString written = folder + QStringLiteral("/written.oxlf");
        QCOMPARE(PPTTranslator::WritePPT(realLessonSlides(kind, slides, {"photo.png"}), written,
                                         folder + QStringLiteral("/work"), folder + QStringLiteral("/media")),
                 written);
        const QZipReader writtenZip(written);
        const auto lessonBeside = [&](const QByteArray &unused) {
            RawZip zip;
            for (int i = 1; i <= slides; ++i)
                zip.addWindowsFile("xml/" + QByteArray::number(i),
                                   writtenZip.fileData(QStringLiteral("xml/%1").arg(i)));
            zip.addWindowsFile("media/photo.png", "photo");
            zip.addWindowsFile("media/" + unused, "unused picture");
            const QString file = path(QStringLiteral("search-%1.oxlf").arg(++m_case));
            return zip.write(file) ? file : QString();
        };
        const QString searched = lessonBeside(QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("图片.png")));
        const QString plain = lessonBeside("picture.png");
        QVERIFY(!searched.isEmpty() && !plain.isEmpty());
        qint64 searchedMs = std::numeric_limits<qint64>::max();
        qint64 plainMs = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            for (const QString &file : {plain, searched}) {
                const Reading reading = read(file);
                QVERIFY(reading.result);
                QCOMPARE(reading.slides.size(), slides);
                QCOMPARE(reading.skipped, 0);
                qint64 &cheapest = file == plain ? plainMs : searchedMs;
                cheapest = qMin(cheapest, reading.cpuMs);
                QDir(reading.saveFolder).removeRecursively();
            }
        }
        const double ratio = double(searchedMs) / double(qMax<qint64>(1, plainMs));
        qInfo("%s: %lld ms of CPU beside a plain name, %lld ms beside one searched for: %.2f times",
              QTest::currentDataTag(), plainMs, searchedMs, ratio);
#ifndef __SANITIZE_ADDRESS__
        // The sanitizer weighs the program's own loops, not the XML reader's.
        QVERIFY2(ratio < 1.3, qPrintable(QString::number(ratio)));
#endif
    }

    // A slide refused partway has spent what was read of it: the lesson's
    // budget then leaves out a slide that would have fitted beside the first.
    void refusedSlidesSpendTheLessonsBytes()
    {
        const QByteArray first = slideDocument("<remark>one</remark>");
        const QByteArray second = slideDocument("<remark>" + QByteArray(2000, 'x') + "</remark>");
        const QByteArray third = slideDocument("<remark>three</remark>" + QByteArray(1200, ' '));
        // The second fits the lesson's bytes but stops at 1,000 bytes of text;
        // the third fits what is left beside the first two only if the
        // second spent nothing.
        useSettings(QStringLiteral("[slide]\nmaxTextBytes=1000\n[lesson]\nmaxSlideBytes=%1\n")
                        .arg(first.size() + second.size() + 10)
                        .toUtf8());
        const QString file = writeArchive(ZipFixture().add("xml/1", first).add("xml/2", second).add("xml/3", third));
        const Reading reading = read(file);
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.size(), 1);
        QCOMPARE(reading.skipped, 2);
        QVERIFY2(!reading.log.filter(QStringLiteral("slide 2 skipped"))
                      .filter(QStringLiteral("text of more than 1000"))
                      .isEmpty(),
                 qPrintable(reading.log.join('\n')));
        QVERIFY2(!reading.log.filter(QStringLiteral("slide 3 skipped"))
                      .filter(QStringLiteral("that the lesson's slides have left"))
                      .isEmpty(),
                 qPrintable(reading.log.join('\n')));
    }

    // Slides at the new limits, one below what is refused, still read whole.
    void slidesJustWithinTheNewLimitsRead_data()
    {
        QTest::addColumn<QByteArray>("slide");
        QTest::addColumn<int>("markers");
        QTest::newRow("64 attributes") << slideDocument(attributes(64)) << 0;
        QTest::newRow("49,998 audio markers") << audioSlide("[{\"dots\":[" + repeated("0,", 49997) + "0]}]") << 49998;
    }

    void slidesJustWithinTheNewLimitsRead()
    {
        QFETCH(QByteArray, slide);
        QFETCH(int, markers);
        const Reading reading = read(writeArchive(ZipFixture().add("xml/1", slide)));
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, 0);
        QCOMPARE(reading.slides.size(), 1);
        if (markers > 0)
            QCOMPARE(reading.slides[0].elements.value(0).audio.AudioInfo.value(0).dots.size(), markers);
        else
            QCOMPARE(reading.slides[0].remark, QStringLiteral("r"));
    }

    // A lesson whose every slide is refused does not open as an empty one.
    void lessonWithoutAReadableSlideFails_data()
    {
        QTest::addColumn<ZipFixture>("archive");
        QTest::newRow("its one slide over a limit")
            << ZipFixture().add("xml/1", slideDocument(nested("<a>", "</a>", 300)));
        QTest::newRow("only an empty slide folder") << ZipFixture().addDirectory("xml/");
        QTest::newRow("no slide a slide document")
            << ZipFixture().add("xml/1", "<PPTSlide><id>").add("xml/2", "<PPTSlide/>");
    }

    void lessonWithoutAReadableSlideFails()
    {
        QFETCH(ZipFixture, archive);
        const Reading reading = read(writeArchive(archive));
        QVERIFY(!reading.result);
        QVERIFY(reading.slides.isEmpty());
        QVERIFY2(!reading.log.filter(QStringLiteral("could be read")).isEmpty(), qPrintable(reading.log.join('\n')));
    }

    // The worst lesson within every default limit at once: slides that each
    // keep every slide limit, filling the lesson's items and nodes with the
    // dearest of each (groups nested 120 deep, each group a structure of a
    // kilobyte and more; empty elements; elements of 64 attributes; elements
    // nested to the depth limit; an audio entry of 1 Mi characters) and its
    // bytes with the dearest bytes (elements of names of 1,000 bytes, pieces
    // of text of 4 MiB that the slides keep), and far more of each after them.
    // A slide larger than what the lesson has left is refused before it is
    // read, so the order matters: the nodes first, or the bytes first; and
    // once with a media name that makes the names be searched in the slides
    // first. Its zip directory fills its own budget beside them: 1,000
    // entries, whose end record the comment repeats 32 times, make libzip
    // read some 97,000 directory entries. It ends within 3 s and 400 MB (the
    // bound here leaves a loaded machine room).
    void worstLessonWithinEveryLimitAtOnce_data()
    {
        QTest::addColumn<QString>("order"); // n: the dearest nodes, b: the dearest bytes
        QTest::addColumn<bool>("searchNames");
        QTest::newRow("dearest nodes first") << QStringLiteral("nb") << false;
        QTest::newRow("dearest bytes first") << QStringLiteral("bn") << false;
        QTest::newRow("dearest nodes first, media names searched in the slides first") << QStringLiteral("nb") << true;
    }

    void worstLessonWithinEveryLimitAtOnce()
    {
        QFETCH(QString, order);
        QFETCH(bool, searchNames);
        const QString file = path(QStringLiteral("worst-%1.oxlf").arg(++m_case));
        qint64 zeros = 0;
        {
            RawZip zip;
            int number = 0;
            qint64 surplus = 0; // what the slides unpack to beyond their deflated bytes
            const auto add = [&zip, &number, &surplus](const QByteArray &content, int times = 1) {
                surplus += times * (content.size() - RawZip::deflate(content).size());
                for (int i = 0; i < times; ++i) {
                    RawZip::Entry entry;
                    entry.name = "xml/" + QByteArray::number(++number);
                    entry.content = content;
                    entry.deflated = true;
                    zip.add(entry);
                }
            };
            add(slideDocument("<remark>one</remark>"));
            for (const QChar part : order) {
                if (part == QLatin1Char('n')) {
                    const QByteArray groups =
                        nested("<PPTElement><id>g</id><type>group</type><group>", "</group></PPTElement>", 119,
                               "<PPTElement><id>leaf</id><type>text</type></PPTElement>");
                    add(slideDocument("<elements>" + repeated(groups, 400) + "</elements>"), 4);
                    add(slideDocument(repeated("<a/>", 199990)), 12);
                    add(slideDocument("<notes>" + repeated(elementOf64Attributes(), 3000) + "</notes>"), 4);
                    add(slideDocument(nested("<a>", "</a>", 254, "<b/>")));
                    add(audioSlide("[{\"filename\":\"" + QByteArray(MiB - 20, 'f') + "\"}]"));
                } else {
                    QByteArray longNames;
                    for (int i = 0; i < 30000; ++i)
                        longNames += "<n" + QByteArray::number(i) + QByteArray(1000, 'x') + "/>";
                    add(slideDocument(longNames), 3);
                    add(slideDocument("<remark>" + QByteArray(4 * MiB - 1, 't') + "</remark>"), 12);
                }
            }
            if (searchNames) {
                RawZip::Entry picture;
                picture.name = "media/" + QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("图片.png"));
                picture.content = "picture";
                zip.add(picture);
            }
            // Zeros fill what the unpack may write beyond the file's bytes,
            // as much as a file of a few MB may (2 MB of noise, stored,
            // make sure it carries that much).
            zip.addFile("media/noise.bin", noise(2 * 1000 * 1000));
            const qint64 zerosSurplus = CoursewareLimits().flatSurplusCap() - surplus;
            zeros = zerosSurplus + RawZip::zeros("", zerosSurplus).deflatedData.size();
            zip.add(RawZip::zeros("media/zeros.bin", zeros));
            for (int i = number + (searchNames ? 3 : 2); i < 1000; ++i)
                zip.addFile("media/" + QByteArray::number(i), QByteArray());
            const QByteArray archive = zip.bytes();
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(archive) == archive.size());
            out.close();
            QVERIFY(appendComment(file, repeated(archive.right(22), 32)));
        }
        resetPeakMemory();
        const Reading reading = read(file);
        const qint64 peak = peakMemoryBytes();
        qInfo("%s: %lld ms (%lld ms of CPU), peak resident memory %lld MB", QTest::currentDataTag(), reading.ms,
              reading.cpuMs, peak / 1000000);
        const qint64 zerosUnpacked = QFileInfo(reading.sourceFolder + QStringLiteral("/zeros.bin")).size();
        QDir(reading.saveFolder).removeRecursively();
        QVERIFY(reading.result);
        QCOMPARE(reading.slides.value(0).remark, QStringLiteral("one"));
        QVERIFY(reading.slides.size() >= 2);
        QCOMPARE(zerosUnpacked, zeros);
        QVERIFY2(!reading.log.filter(QStringLiteral("that the lesson's slides have left")).isEmpty(),
                 qPrintable(reading.log.join('\n')));
        // Its goal is 3 s on a quiet machine; a loaded one has taken up to
        // 3.9 s, of which some 1.2 s go to unpacking the surplus.
        QVERIFY2(reading.cpuMs < 3 * kSlowestRefusalMs, qPrintable(QString::number(reading.cpuMs)));
#ifndef __SANITIZE_ADDRESS__
        // Under AddressSanitizer the peak holds its shadow memory and the
        // freed blocks it keeps back, not the reader's own.
        QVERIFY2(peak <= 400 * 1000 * 1000, qPrintable(QString::number(peak)));
#endif
    }

    void realCoursewareOf200SlidesReadsUnchanged()
    {
        const QString media = path(QStringLiteral("real/media"));
        QDir().mkpath(media);
        QFile picture(media + QStringLiteral("/photo.png"));
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(noise(300 * 1024));
        picture.close();
        QList<PPTSlide> slides;
        const QList<PPTSlide> rich = richSlides();
        for (int i = 0; i < 200; ++i) {
            PPTSlide slide = rich.at(i % rich.size());
            slide.id = QStringLiteral("slide-%1").arg(i);
            slides.append(slide);
        }
        const QString target = path(QStringLiteral("real/lesson.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, path(QStringLiteral("real/work")), media), target);
        const Reading reading = read(target);
        QVERIFY(reading.result);
        QCOMPARE(dumpSlides(reading.slides), dumpSlides(asReadBack(slides, reading.sourceFolder)));
    }

    // Lessons as teachers make them, each kind at the largest count a
    // teacher makes, written by the writer and read whole under the defaults
    // (CoursewareLimits.h tells what each kind spends of the budget).
    void realLessonsReadWholeUnderTheDefaults_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::newRow("1,000 simple slides") << QStringLiteral("simple") << 1000;
        QTest::newRow("400 typical slides") << QStringLiteral("typical") << 400;
        QTest::newRow("120 rich slides") << QStringLiteral("rich") << 120;
        QTest::newRow("40 ink slides") << QStringLiteral("ink") << 40;
        QTest::newRow("200 slides of 40 word boxes") << QStringLiteral("words") << 200;
    }

    void realLessonsReadWholeUnderTheDefaults()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        const QString folder = path(QStringLiteral("real-%1").arg(kind));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
        const QStringList pictures{QStringLiteral("photo.png"), QStringLiteral("diagram.png")};
        for (const QString &name : pictures) {
            QFile picture(folder + QStringLiteral("/media/") + name);
            QVERIFY(picture.open(QIODevice::WriteOnly) && picture.write(noise(4096)) == 4096);
        }
        const QList<PPTSlide> slides = realLessonSlides(kind, count, pictures);
        const QString target = folder + QStringLiteral("/lesson.oxlf");
        QCOMPARE(PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/work"), folder + "/media"), target);
        resetPeakMemory();
        const Reading reading = read(target);
        qInfo("%d %s slides, %lld bytes: read in %lld ms", count, qPrintable(kind), QFileInfo(target).size(),
              reading.ms);
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, 0);
        // Every slide in its place; the first and the last field for field.
        QStringList ids;
        for (const PPTSlide &slide : reading.slides)
            ids << slide.id;
        QStringList written;
        for (const PPTSlide &slide : slides)
            written << slide.id;
        QCOMPARE(ids, written);
        const QList<PPTSlide> ends{slides.first(), slides.last()};
        QCOMPARE(dumpSlides({reading.slides.first(), reading.slides.last()}),
                 dumpSlides(asReadBack(ends, reading.sourceFolder)));
        QDir(folder).removeRecursively();
    }

    // A board of 20 full pages (40 elements each: text, shapes, pictures and
    // nested groups, every one animated) saves and reads back whole, slide
    // for slide, with the defaults; under a budget of nodes too small for it
    // the writer refuses it rather than write what would not read back.
    void fullBoardSavesAndReadsBackWholeWithTheDefaults()
    {
        const QList<PPTSlide> slides = fullBoardSlides(20);
        const QString folder = path(QStringLiteral("full-board"));
        const QString target = folder + QStringLiteral("/lesson.oxlf");
        const QString work = folder + QStringLiteral("/work");
        useSettings("[lesson]\nmaxNodes=400000\n");
        QCOMPARE(PPTTranslator::WritePPT(slides, target, work, QString()), QString());
        qunsetenv("TAVLO_COURSEWARE_SETTINGS");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(PPTTranslator::WritePPT(slides, target, work, QString()), target);
        const qint64 writeMs = timer.elapsed();
        const Reading reading = read(target);
        qInfo("%d slides: written in %lld ms, read in %lld ms", int(slides.size()), writeMs, reading.ms);
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, 0);
        QCOMPARE(dumpSlides(reading.slides), dumpSlides(asReadBack(slides, reading.sourceFolder)));
    }

    // --- writer ------------------------------------------------------------

    void writerRefusesWhatTheFormatOrTheLimitsCannotCarry_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QList<qint64>>("sparseMedia"); // sizes of sparse media files
        QTest::addColumn<int>("emptyMedia");            // count of empty media files
        QTest::addColumn<QString>("target");            // relative to the case folder
        const QString beside = QStringLiteral("lesson.oxlf");
        const qint64 GiB = qint64(1) << 30;
        QTest::newRow("3 GiB media file") << QByteArray() << QList<qint64>{3 * GiB} << 0 << beside;
        QTest::newRow("media file larger than one entry carries")
            << QByteArray("[archive]\nmaxEntryBytes=8589934592\n") << QList<qint64>{3 * GiB} << 0 << beside;
        QTest::newRow("archive passing 4 GiB")
            << QByteArray("[archive]\nmaxEntryBytes=2000000000\nmaxTotalBytes=1099511627776\n")
            << QList<qint64>{1900000000, 1900000000, 1900000000} << 0 << beside;
        QTest::newRow("total over the limit")
            << QByteArray("[archive]\nmaxTotalBytes=1000000\n") << QList<qint64>{600000, 600000} << 0 << beside;
        QTest::newRow("more entries than the limit")
            << QByteArray("[archive]\nmaxEntries=5\n") << QList<qint64>{} << 3 << beside;
        QTest::newRow("more entries than the format carries")
            << QByteArray("[archive]\nmaxEntries=1000000\n") << QList<qint64>{} << 65534 << beside;
        QTest::newRow("a slide over the slide size limit")
            << QByteArray("[slide]\nmaxBytes=2000\n") << QList<qint64>{} << 0 << beside;
        QTest::newRow("a slide over the element limit")
            << QByteArray("[slide]\nmaxElements=100\n") << QList<qint64>{} << 0 << beside;
        QTest::newRow("a slide nested deeper than the limit")
            << QByteArray("[slide]\nmaxDepth=8\n") << QList<qint64>{} << 0 << beside;
        QTest::newRow("slides over the lesson's size limit")
            << QByteArray("[lesson]\nmaxSlideBytes=20000\n") << QList<qint64>{} << 0 << beside;
        QTest::newRow("slides over the lesson's item limit")
            << QByteArray("[lesson]\nmaxItems=10\n") << QList<qint64>{} << 0 << beside;
        QTest::newRow("target inside the work folder's slide folder")
            << QByteArray() << QList<qint64>{} << 0 << QStringLiteral("work/xml/lesson.oxlf");
        QTest::newRow("target inside the work folder")
            << QByteArray() << QList<qint64>{} << 0 << QStringLiteral("work/lesson.oxlf");
    }

    void writerRefusesWhatTheFormatOrTheLimitsCannotCarry()
    {
        QFETCH(QByteArray, settings);
        QFETCH(QList<qint64>, sparseMedia);
        QFETCH(int, emptyMedia);
        QFETCH(QString, target);
        useSettings(settings);
        const QString folder = path(QStringLiteral("writer-%1").arg(++m_case));
        const QString media = folder + QStringLiteral("/media");
        QVERIFY(QDir().mkpath(media));
        for (int i = 0; i < sparseMedia.size(); ++i) {
            QFile file(media + QStringLiteral("/big-%1.mp4").arg(i));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(sparseMedia.at(i)));
        }
        for (int i = 0; i < emptyMedia; ++i)
            QVERIFY(QFile(media + QStringLiteral("/%1.png").arg(i)).open(QIODevice::WriteOnly));
        const QString targetPath = folder + QLatin1Char('/') + target;
        QVERIFY(QDir().mkpath(QFileInfo(targetPath).absolutePath()));
        QFile old(targetPath);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("the teacher's earlier work") > 0);
        old.close();

        TestSupport::CpuTimer timer;
        timer.start();
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), targetPath, folder + QStringLiteral("/work"), media), QString());
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the teacher's earlier work"));
        QCOMPARE(QDir(QFileInfo(targetPath).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QFileInfo(targetPath).fileName()});
    }

    // At every limit on slides, the writer refuses exactly the lessons that
    // the reader would not read whole: the smallest limit the writer accepts
    // reads every slide back, one less leaves a slide out.
    void writerAndReaderAgreeOnTheSlideLimits_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("slide size") << "slide/maxBytes";
        QTest::newRow("slide elements") << "slide/maxElements";
        QTest::newRow("slide depth") << "slide/maxDepth";
        QTest::newRow("lesson size") << "lesson/maxSlideBytes";
        QTest::newRow("lesson items") << "lesson/maxItems";
        QTest::newRow("lesson nodes") << "lesson/maxNodes";
    }

    void writerAndReaderAgreeOnTheSlideLimits()
    {
        QFETCH(QString, key);
        const QList<PPTSlide> slides = richSlides();
        const QString folder = path(QStringLiteral("agree-%1").arg(++m_case));
        const QString unlimited = folder + QStringLiteral("/unlimited.oxlf");
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(PPTTranslator::WritePPT(slides, unlimited, folder + QStringLiteral("/work"), QString()), unlimited);
        const auto limitTo = [&](qint64 value) {
            const QStringList parts = key.split('/');
            useSettings(QStringLiteral("[%1]\n%2=%3\n").arg(parts[0], parts[1]).arg(value).toUtf8());
        };
        const auto writes = [&](qint64 value) {
            limitTo(value);
            const QString target = folder + QStringLiteral("/limited.oxlf");
            return PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/work"), QString()) == target;
        };
        qint64 refused = 0;
        qint64 accepted = qint64(1) << 24;
        QVERIFY(writes(accepted));
        while (accepted - refused > 1) {
            const qint64 middle = (refused + accepted) / 2;
            (writes(middle) ? accepted : refused) = middle;
        }
        QVERIFY(writes(accepted));
        const Reading whole = read(folder + QStringLiteral("/limited.oxlf"));
        QVERIFY(whole.result);
        QCOMPARE(whole.skipped, 0);
        QCOMPARE(whole.slides.size(), slides.size());
        limitTo(accepted - 1);
        const Reading short1 = read(unlimited);
        QVERIFY2(short1.skipped > 0, qPrintable(QString::number(accepted)));
    }

    void largeMediaIsWrittenByteForByte()
    {
        const QString media = path(QStringLiteral("large/media"));
        QVERIFY(QDir().mkpath(media));
        const QByteArray content = noise(5 * MiB + 3);
        QFile file(media + QStringLiteral("/film.mp4"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
        file.close();
        const QString target = path(QStringLiteral("large/lesson.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(richSlides(), target, path(QStringLiteral("large/work")), media), target);
        const Reading reading = read(target);
        QVERIFY(reading.result);
        QFile back(reading.sourceFolder + QStringLiteral("/film.mp4"));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QVERIFY(back.readAll() == content);
    }

    // The writer deflates media only as far as the reader lets an unpack
    // write beyond what the file carries; the rest it stores, and the lesson
    // opens whole under the same limit.
    void writerStoresWhatTheSurplusCannotCarry_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<qint64>("smallest"); // the archive's size, at least
        QTest::addColumn<qint64>("largest");  // and at most
        QTest::newRow("room for all three") << QByteArray() << qint64(0) << MiB;
        QTest::newRow("room for one of three")
            << QByteArray("[archive]\nmaxSurplusBytes=10485760\n") << 12 * MiB << 13 * MiB;
        QTest::newRow("no room, the slides stored too")
            << QByteArray("[archive]\nmaxSurplusBytes=0\n") << 18 * MiB << 19 * MiB;
    }

    void writerStoresWhatTheSurplusCannotCarry()
    {
        QFETCH(QByteArray, settings);
        QFETCH(qint64, smallest);
        QFETCH(qint64, largest);
        useSettings(settings);
        const QString folder = path(QStringLiteral("surplus-%1").arg(++m_case));
        const QString media = folder + QStringLiteral("/media");
        QVERIFY(QDir().mkpath(media));
        const QByteArray silence(6 * MiB, '\0');
        const QStringList names{QStringLiteral("a.wav"), QStringLiteral("b.wav"), QStringLiteral("c.wav")};
        for (const QString &name : names) {
            QFile file(media + QLatin1Char('/') + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(silence) == silence.size());
        }
        const QString target = folder + QStringLiteral("/lesson.oxlf");
        const QList<PPTSlide> slides = richSlides();
        QCOMPARE(PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/work"), media), target);
        const qint64 size = QFileInfo(target).size();
        QVERIFY2(size >= smallest && size <= largest, qPrintable(QString::number(size)));
        const Reading reading = read(target);
        QVERIFY2(reading.result, qPrintable(reading.log.join('\n')));
        QCOMPARE(reading.skipped, 0);
        QCOMPARE(reading.slides.size(), slides.size());
        for (const QString &name : names)
            QVERIFY(readFile(reading.sourceFolder + QLatin1Char('/') + name) == silence);
    }

    // --- regression table ----------------------------------------------------

    // The smallest hostile files found, each ending within the limits with
    // the result it must give.
    void hostileFilesFromTheTable_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("slideIds");
        const QStringList good{QStringLiteral("good")};
        QTest::newRow("compressed size 0x7fffffff") << "compressed-size-7fffffff.oxlf" << false << QStringList();
        QTest::newRow("compressed size 0x80000000") << "compressed-size-80000000.oxlf" << false << QStringList();
        QTest::newRow("inflates past its declared size")
            << "inflates-past-declared-size.oxlf" << false << QStringList();
        QTest::newRow("4 MiB of zeros deflated 1000:1") << "flat-zeros.oxlf" << true << good;
        QTest::newRow("declares 65,535 entries") << "declares-65535-entries.oxlf" << false << QStringList();
        QTest::newRow("100,000-deep slide") << "deep-slide.oxlf" << true << good;
        QTest::newRow("4,800 nested groups") << "nested-groups.oxlf" << true << good;
        QTest::newRow("entity expansion") << "entity-expansion.oxlf" << true << good;
    }

    void hostileFilesFromTheTable()
    {
        QFETCH(QString, file);
        QFETCH(bool, result);
        QFETCH(QStringList, slideIds);
        const QString source = QStringLiteral(COURSEWARE_FIXTURES_DIR "/hostile/") + file;
        QVERIFY(QFileInfo(source).size() < 10 * 1024);
        const QString copy = path(QStringLiteral("table-%1.oxlf").arg(++m_case));
        QVERIFY(QFile::copy(source, copy));
        const Reading reading = read(copy);
        QCOMPARE(reading.result, result);
        QStringList ids;
        for (const PPTSlide &slide : reading.slides)
            ids << slide.id;
        QCOMPARE(ids, slideIds);
        QVERIFY2(reading.cpuMs < 2000, qPrintable(QString::number(reading.cpuMs)));
        QVERIFY2(reading.extraPeakBytes < 256 * MiB, qPrintable(QString::number(reading.extraPeakBytes)));
    }
};

TAVLO_TEST_CLASS(CoursewareLimitsTest);
#include "tst_courseware_limits.moc"

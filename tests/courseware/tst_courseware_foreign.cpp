// Courseware written by other zip tools, and archives crafted where their
// formats leave room: ZIP64 records, names without the UTF-8 flag, folder
// entries of every host system, links and names that collide. Each lesson
// opens with all its slides and media, or the entry or archive is refused
// with the reason in the log. The reproducers kept under fuzz/seeds/archives
// are read as a regression table at the end.
#include "CoursewareFixtures.h"
#include "MessageCapture.h"
#include "RawZip.h"
#include "RealLessons.h"
#include "TestRegistry.h"

#include "PPTData/PPTTranslator.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtEndian>
#include <QtTest>

#include <private/qzipreader_p.h>

using namespace Bralen::Kesh_Desktop::PPTData;
using namespace CoursewareFixtures;

// QTest::addColumn<RawZip> and QFETCH carry the archive through QVariant, which needs RawZip
// declared as a metatype. The declaration has to stand outside any namespace and before the first
// use of the type in a data column.
Q_DECLARE_METATYPE(RawZip)

namespace {

constexpr qint64 MiB = 1 << 20;
// Unix hosts keep the file mode in the upper 16 bits of the external attributes: octal 040755 is a
// directory with rwxr-xr-x, so the value becomes 0x41ED0000. The lower bits stay 0, which leaves
// the DOS folder attribute 0x10 unset.
constexpr quint32 UnixFolder = 0040755u << 16;
// Octal 0100644 is a regular file readable by everyone and gives 0x81A40000. The "u" suffix
// matters, because the shifted value sets bit 31.
constexpr quint32 UnixFile = 0100644u << 16;

// How one zip tool lays out the entries of a lesson.
struct Layout
{
    // The defaults describe a Unix tool with flagged UTF-8 names, so a test names only what
    // differs. host decides how a reader must take the attributes: a mode in the upper half for
    // Unix, DOS bits in the low byte for FAT and NTFS.
    quint8 host = RawZip::Unix;
    quint32 folderAttributes = UnixFolder;
    quint32 fileAttributes = UnixFile;
    bool deflated = false;
    bool utf8Flag = true;
    bool folderSlash = true; // folder entries named with a trailing "/"
};

QByteArray pictureOf(const QString &name)
{
    // The content is derived from the name and is never empty, so a picture unpacked under the
    // wrong name, or not at all, fails the comparison with this value.
    return "picture " + name.toUtf8();
}

// A slide showing one picture, encoded as codec has it (UTF-8 when null).
QByteArray pictureSlide(const QString &id, const QString &picture, QTextCodec *codec)
{
    // Both values go in by one arg() call, so a "%1" inside a picture name would not be replaced
    // again. Nothing is escaped for XML: the name must not hold "<" or "&".
    const QString body = QStringLiteral("<PPTSlide><id>%1</id><elements><PPTElement><id>p</id><type>image</type>"
                                        "<image><name>%2</name></image></PPTElement></elements></PPTSlide>")
                             .arg(id, picture);
    if (!codec)
        return "<?xml version='1.0' encoding='UTF-8'?>\n" + body.toUtf8();
    // The declaration is joined as plain ASCII bytes and just the body goes through the codec, so
    // the codec must keep ASCII unchanged, as GBK does. A UTF-16 slide needs the whole document
    // encoded, which lessonNaming() does.
    return "<?xml version='1.0' encoding='" + codec->name() + "'?>\n" + codec->fromUnicode(body);
}

// The lesson "xml/", one slide per picture, "media/" and the pictures; names
// encoded by names, slides by slides (UTF-8 when null).
RawZip lesson(const Layout &layout, const QStringList &pictures, QTextCodec *names = nullptr,
              QTextCodec *slides = nullptr)
{
    // Copies the layout into one entry, so that an archive has the same host, flag and compression
    // throughout. The folder argument chooses between the two attribute values and has no say over
    // the name: the caller adds the slash.
    const auto entry = [&](const QByteArray &name, const QByteArray &content, bool folder) {
        RawZip::Entry made;
        made.name = name;
        made.content = content;
        made.host = layout.host;
        made.attributes = folder ? layout.folderAttributes : layout.fileAttributes;
        made.deflated = layout.deflated;
        made.utf8Flag = layout.utf8Flag;
        return made;
    };
    // Applied to the media names alone. The slide names "xml/1", "xml/2" and so on are ASCII and
    // have the same bytes in UTF-8 and GBK.
    const auto encoded = [names](const QString &name) { return names ? names->fromUnicode(name) : name.toUtf8(); };
    // Without the slash the folder entries are called "xml" and "media", and the host's attributes
    // are the one sign left that they are folders.
    const QByteArray slash = layout.folderSlash ? "/" : "";
    RawZip zip;
    zip.add(entry("xml" + slash, QByteArray(), true));
    // Slide i + 1 is stored as "xml/<i+1>", has the id "s<i+1>" and shows pictures.at(i).
    // verifyWholeLesson() counts on this pairing: for {"a.png", "b.png"}, entry xml/2 holds slide
    // s2, which shows b.png.
    for (int i = 0; i < pictures.size(); ++i)
        zip.add(entry(QByteArray::number(i + 1).prepend("xml/"),
                      pictureSlide(QStringLiteral("s%1").arg(i + 1), pictures.at(i), slides), false));
    zip.add(entry("media" + slash, QByteArray(), true));
    for (const QString &picture : pictures)
        zip.add(entry(encoded(QStringLiteral("media/") + picture), pictureOf(picture), false));
    return zip;
}

// The lesson of one slide showing 图片.png, named in GBK in the archive
// without the UTF-8 flag (its bytes are valid UTF-8 too, as ͼƬ.png), the
// slide naming it by markup, the whole slide written in codec.
RawZip lessonNaming(const QString &markup, QTextCodec *codec)
{
    // markup is put in as it stands, so it may hold CDATA, character references or comments. The
    // encoding goes into the declaration and has to match the codec that encodes the text
    // afterwards.
    const QString slide = QStringLiteral("<?xml version='1.0' encoding='%1'?>\n<PPTSlide><id>s1</id><elements>"
                                         "<PPTElement><id>p</id><type>image</type><image><name>%2</name></image>"
                                         "</PPTElement></elements></PPTSlide>")
                              .arg(QString::fromLatin1(codec->name()), markup);
    RawZip zip;
    // Declaration and body are encoded together, which is what lets this helper write a UTF-16
    // slide.
    zip.addFile("xml/1", codec->fromUnicode(slide));
    RawZip::Entry picture;
    // The picture's name is GBK whatever codec the slide uses, so the slide and the archive name
    // one picture by different bytes.
    picture.name = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("media/图片.png"));
    // The content is made from the intended Unicode name, so verifyWholeLesson() can compare it
    // with pictureOf() of the name it expects.
    picture.content = pictureOf(QStringLiteral("图片.png"));
    picture.host = RawZip::Fat;
    picture.attributes = 0x20;
    zip.add(picture);
    return zip;
}

// The lesson as files below folder, for a zip tool to pack: "xml/" with one
// slide per picture, "media/" with the pictures.
bool writeLessonFolder(const QString &folder, const QStringList &pictures)
{
    // QFile creates no parent folders, so both have to exist before the first file is opened.
    // mkpath() also succeeds when a folder is there already.
    if (!QDir().mkpath(folder + QStringLiteral("/xml")) || !QDir().mkpath(folder + QStringLiteral("/media")))
        return false;
    // The two files are closed at the end of each round, so their bytes are on disk before a
    // caller starts its zip tool. Names and ids follow the same pairing as lesson().
    for (int i = 0; i < pictures.size(); ++i) {
        QFile slide(folder + QStringLiteral("/xml/%1").arg(i + 1));
        QFile picture(folder + QStringLiteral("/media/") + pictures.at(i));
        if (!slide.open(QIODevice::WriteOnly) || !picture.open(QIODevice::WriteOnly) ||
            slide.write(pictureSlide(QStringLiteral("s%1").arg(i + 1), pictures.at(i), nullptr)) < 0 ||
            picture.write(pictureOf(pictures.at(i))) < 0)
            return false;
    }
    return true;
}

QStringList filesBelow(const QString &folder)
{
    // The result holds folders as well as files, including hidden entries and links whose target
    // is missing. An empty list therefore means that not even an empty folder is left, or that the
    // folder itself does not exist.
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives the same empty array as an empty file. Callers compare
    // with content that is not empty, so a missing file still fails the test.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put64(QByteArray &data, int at, quint64 value)
{
    // Zip fields are little-endian. data() detaches the array first, so other copies sharing its
    // bytes keep their value. There is no bounds check: at + 8 must not go past the end.
    qToLittleEndian<quint64>(value, data.data() + at);
}

} // namespace

// The tests share one pattern: build or pack an archive, pass it to read(), then check the
// Reading, either with verifyWholeLesson() or by looking for the reason in the log. A slot ending
// in _data fills the table for the slot of the same name without that ending, and Qt Test runs the
// latter once per row.
class CoursewareForeignTest : public QObject
{
    Q_OBJECT

private:
    // Holds the archives and unpacked lessons of all tests and is removed with its content when
    // the test object goes.
    QTemporaryDir m_dir;
    // Raised for each path that must be new, and shared by all tests, so no row meets files left
    // by another. Reading a RawZip raises it twice: archive-1.oxlf is followed by save-2.
    int m_case = 0;
    QHash<int, QString> m_typicalLessons; // written by the writer, by the page that uses the picture

    // What one ReadPPT call gave back, with the log lines of that call. A default Reading has
    // result false and skipped -1, a count no test expects, so it cannot pass for a lesson that
    // opened.
    struct Reading
    {
        bool result = false;
        int skipped = -1;
        QList<PPTSlide> slides;
        QString media;
        QString unpackFolder;
        QStringList log;
    };

    Reading read(const QString &archive)
    {
        Reading reading;
        // A folder of its own per read keeps the checks for left-over files true: whatever lies in
        // it came from this call.
        const QString save = m_dir.filePath(QStringLiteral("save-%1").arg(++m_case));
        // Set up before ReadPPT runs, so that the reasons logged while reading are caught, and
        // local, so that the next read starts with its own messages.
        MessageCapture capture;
        reading.result = PPTTranslator::ReadPPT(reading.slides, archive, save, reading.media, reading.skipped);
        reading.log = capture.messages();
        // The folder is worked out here from the archive's name and not returned by the reader.
        // baseName() stops at the first dot, so archive-3.oxlf belongs to "archive-3"; names used
        // with read() should have no other dot.
        reading.unpackFolder = save + QLatin1Char('/') + QFileInfo(archive).baseName();
        return reading;
    }

    Reading read(const RawZip &zip)
    {
        const QString file = m_dir.filePath(QStringLiteral("archive-%1.oxlf").arg(++m_case));
        // If the archive cannot be written, the default Reading makes the calling test fail at its
        // first check of a lesson that should open.
        return zip.write(file) ? read(file) : Reading();
    }

    static QString logged(const Reading &reading, const QString &text)
    {
        // Gives the first line that contains the text, or a null string. Callers test isEmpty(),
        // so text should be specific enough not to match an unrelated message.
        for (const QString &line : reading.log) {
            if (line.contains(text))
                return line;
        }
        return QString();
    }

    // Every slide of the lesson is there and finds its picture; leftOut slides
    // more were named in the archive.
    static void verifyWholeLesson(const Reading &reading, const QStringList &pictures, int leftOut = 0)
    {
        // A failed check returns from this helper alone. The calling test goes on with its next
        // statement, so nothing after the call may count on the lesson being whole.
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, leftOut);
        // The size is checked before the loop indexes slides, so a lesson with too few slides
        // fails here and is not read beyond its end.
        QCOMPARE(reading.slides.size(), pictures.size());
        for (int i = 0; i < pictures.size(); ++i) {
            QCOMPARE(reading.slides[i].id, QStringLiteral("s%1").arg(i + 1));
            // value(0) gives an empty element when the slide has none. The path is then empty and
            // the comparison fails, where an index would run out of range.
            const QString path = reading.slides[i].elements.value(0).image.imgPath;
            // The full path is compared, so a picture found in another folder, or under another
            // reading of its name, does not count.
            QCOMPARE(path, reading.media + QLatin1Char('/') + pictures.at(i));
            QCOMPARE(readFile(path), pictureOf(pictures.at(i)));
        }
        // The folder listing is sorted by name and the lesson's order need not be: 甲 (U+7532)
        // comes first in one lesson but sorts after 乙 (U+4E59). Comparing the whole listing also
        // catches an additional file or folder unpacked into media.
        QStringList sorted = pictures;
        sorted.sort();
        QCOMPARE(QDir(reading.media).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), sorted);
    }

private slots:
    // Qt Test runs no test function after initTestCase fails, so the others can take the temporary
    // folder for granted.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // --- other zip writers ---------------------------------------------------

    void lessonsOfOtherZipWritersOpenWhole_data()
    {
        // Values streamed into a row must follow the order of these columns, and QFETCH finds them
        // by the same names and types.
        QTest::addColumn<RawZip>("archive");
        QTest::addColumn<QStringList>("pictures");
        const QStringList pictures{"a.png", "b.png"};
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        // Whether the GBK codec exists depends on how Qt was built. Without this check the null
        // pointer would make lesson() fall back to UTF-8 and the GBK rows would test something
        // else.
        QVERIFY(gbk);
        const auto layout = [](quint8 host, quint32 folder, quint32 file) {
            Layout made;
            made.host = host;
            made.folderAttributes = folder;
            made.fileAttributes = file;
            return made;
        };
        QTest::newRow("ZIP64, classic fields set to their markers")
            << lesson(Layout(), pictures).setZip64(RawZip::Zip64::Full) << pictures;
        QTest::newRow("ZIP64 as zip -fz writes it")
            << lesson(Layout(), pictures).setZip64(RawZip::Zip64::Partial) << pictures;
        // With attributes 0 nothing but the trailing slash tells a folder from a file.
        QTest::newRow("host 0, folders with attributes 0") << lesson(layout(RawZip::Fat, 0, 0), pictures) << pictures;
        QTest::newRow("host 0, folders with attributes 0x20")
            << lesson(layout(RawZip::Fat, 0x20, 0x20), pictures) << pictures;
        // Mode 0600 has permission bits but no file type, neither directory nor regular file, so
        // here too the slash has to decide.
        QTest::newRow("host 3, folders with mode 0600")
            << lesson(layout(RawZip::Unix, 0600u << 16, 0600u << 16), pictures) << pictures;
        // Here the mode contradicts the name: it says regular file while the name ends in a slash.
        // The lesson opens whole only if the slash wins.
        QTest::newRow("host 3, folders with a file's mode")
            << lesson(layout(RawZip::Unix, UnixFile, UnixFile), pictures) << pictures;
        // NTFS hosts use the DOS bits in the low byte: 0x10 is a folder and 0x20 the archive bit
        // of an ordinary file.
        QTest::newRow("host 10 (NTFS)") << lesson(layout(RawZip::Ntfs, 0x10, 0x20), pictures) << pictures;
        QTest::newRow("host 19 (OS X)") << lesson(layout(RawZip::Darwin, UnixFolder, UnixFile), pictures) << pictures;
        // Java's ZipOutputStream (and jar): host 0, no attributes, every entry
        // deflated (folders too), sizes in a descriptor after the data.
        Layout java = layout(RawZip::Fat, 0, 0);
        java.deflated = true;
        QTest::newRow("Java's ZipOutputStream") << lesson(java, pictures).setDataDescriptors(true) << pictures;
        Layout windows = layout(RawZip::Fat, 0x10, 0x20);
        windows.utf8Flag = false;
        const QStringList chinese{QStringLiteral("甲.png"), QStringLiteral("乙.png")};
        // Names and slides are both GBK here, so the reader has to convert each before a picture's
        // name in a slide can match the one in the archive.
        QTest::newRow("GBK names without the UTF-8 flag") << lesson(windows, chinese, gbk, gbk) << chinese;
        QTest::newRow("UTF-8 names without the flag") << lesson(windows, chinese) << chinese;
        // The GBK bytes of 图片 are valid UTF-8 as well; those of 照片 are not.
        const QStringList picture{QStringLiteral("图片.png")};
        const QStringList photo{QStringLiteral("照片.png")};
        // One archive holding a name that is valid UTF-8 and one that is not. 照 is D5 D5 in GBK,
        // and D5 cannot follow D5 in UTF-8, while 图片 passes as either encoding.
        const QStringList both{QStringLiteral("图片.png"), QStringLiteral("照片.png")};
        // In GBK, 图片 is CD BC C6 AC. Read as UTF-8 those bytes are U+037C and U+01AC, so the bytes
        // alone do not settle the name; the slide, which is UTF-8, names the picture meant.
        QTest::newRow("GBK 图片.png without the flag") << lesson(windows, picture, gbk) << picture;
        QTest::newRow("GBK 图片.png without the flag, GBK slides") << lesson(windows, picture, gbk, gbk) << picture;
        QTest::newRow("GBK 照片.png without the flag") << lesson(windows, photo, gbk) << photo;
        QTest::newRow("GBK 图片.png and 照片.png without the flag") << lesson(windows, both, gbk) << both;
        // The name as the slide reader reads it, whatever the markup around
        // it or the slide's encoding.
        QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
        QTest::newRow("GBK 图片.png named in a CDATA section")
            << lessonNaming(QStringLiteral("<![CDATA[图片.png]]>"), utf8) << picture;
        // Hexadecimal 56FE is 图 and decimal 29255, which is hexadecimal 7247, is 片. The name never
        // appears literally in the slide, so it is found only after the references are resolved.
        QTest::newRow("GBK 图片.png named by character references")
            << lessonNaming(QStringLiteral("&#x56FE;&#29255;.png"), utf8) << picture;
        // In UTF-16 neither the UTF-8 nor the GBK bytes of the name occur in the slide, so
        // searching its raw bytes would find nothing.
        QTest::newRow("GBK 图片.png named in a UTF-16 slide")
            << lessonNaming(QStringLiteral("图片.png"), QTextCodec::codecForName("UTF-16")) << picture;
        // In this row and the two after it the slide has white space around the name and the
        // archive does not, and the picture still has to be found.
        QTest::newRow("GBK 图片.png named between ideographic spaces")
            << lessonNaming(QStringLiteral("\u3000图片.png\u3000"), utf8) << picture;
        QTest::newRow("GBK 图片.png named between no-break spaces")
            << lessonNaming(QStringLiteral("\u00a0图片.png\u00a0"), utf8) << picture;
        QTest::newRow("GBK 图片.png named on a line of its own")
            << lessonNaming(QStringLiteral("\n        图片.png\n    "), utf8) << picture;
        // The comment holds the wrong reading of the name and splits the right one. A plain text
        // search of the slide would pick ͼƬ.png; the element's text, joined across the comment, is
        // 图片.png.
        QTest::newRow("GBK 图片.png named in two halves around a comment")
            << lessonNaming(QStringLiteral("图<!-- ͼƬ.png -->片.png"), utf8) << picture;
        // Names with white space around them, each beside a picture of the
        // name without it: each slide shows its own.
        for (const QString &spaced : {QStringLiteral(" pic.png"), QStringLiteral("pic.png "),
                                      QStringLiteral("\u00a0pic.png"), QStringLiteral("pic.png\t")}) {
            // The spaced name comes first, so slide s1 must show the spaced picture and s2 the
            // plain one. If the reader trimmed names outright, both would end on pic.png and one
            // content would be wrong.
            const QStringList named{spaced, QStringLiteral("pic.png")};
            QTest::newRow(qPrintable(QStringLiteral("\"%1\" beside pic.png").arg(spaced)))
                << lesson(Layout(), named) << named;
        }
        const QStringList ideographic{QStringLiteral("\u3000图片.png"), QStringLiteral("图片.png")};
        QTest::newRow("\u3000图片.png beside 图片.png") << lesson(Layout(), ideographic) << ideographic;
        QTest::newRow("GBK \u3000图片.png beside 图片.png without the flag")
            << lesson(windows, ideographic, gbk) << ideographic;
        // A space and GBK bytes that read as UTF-8 too: the slides settle it.
        const QStringList spacedBothWays{QStringLiteral(" 图片.png"), QStringLiteral("图片.png")};
        QTest::newRow("GBK \" 图片.png\" beside 图片.png without the flag")
            << lesson(windows, spacedBothWays, gbk) << spacedBothWays;
        // Without the plain 图片.png beside it, the slide still has to lead to the name that keeps
        // its ideographic space.
        const QStringList ideographicAlone{ideographic.first()};
        QTest::newRow("GBK \u3000图片.png alone without the flag")
            << lesson(windows, ideographicAlone, gbk) << ideographicAlone;
        // The same bytes as the GBK 图片 above, meant as UTF-8.
        const QStringList lookalike{QStringLiteral("\u037c\u01ac.png")};
        // U+037C U+01AC in UTF-8 is CD BC C6 AC, the very bytes of the GBK row. Only the slide's
        // text differs, so a reader that settled on one encoding for these bytes would fail one of
        // the two rows.
        QTest::newRow("UTF-8 name that is valid GBK without the flag") << lesson(windows, lookalike) << lookalike;
        Layout dos = layout(RawZip::Fat, 0x10, 0x20);
        QTest::newRow("host 0, folders with attribute 0x10") << lesson(dos, pictures) << pictures;
        // The earlier row already holds its finished archive, so changing dos affects only the
        // next one. Without a slash, attribute 0x10 is what marks the folder.
        dos.folderSlash = false;
        QTest::newRow("host 0, folders with attribute 0x10 and no /") << lesson(dos, pictures) << pictures;
        Layout ntfs = layout(RawZip::Ntfs, 0x10, 0x20);
        ntfs.folderSlash = false;
        QTest::newRow("host 10, folders with attribute 0x10 and no /") << lesson(ntfs, pictures) << pictures;
        // The Unix counterpart: with no slash, the directory type in the mode has to be enough.
        Layout unix = layout(RawZip::Unix, UnixFolder, UnixFile);
        unix.folderSlash = false;
        QTest::newRow("host 3, folders with a folder's mode and no /") << lesson(unix, pictures) << pictures;
    }

    void lessonsOfOtherZipWritersOpenWhole()
    {
        QFETCH(RawZip, archive);
        QFETCH(QStringList, pictures);
        const Reading reading = read(archive);
        verifyWholeLesson(reading, pictures);
        // The pattern "^xml/" leaves out the folder "xml" itself, which filesBelow() lists too.
        // The list is in text order, so this expectation holds up to nine slides; from ten on
        // "xml/10" would sort before "xml/2".
        QStringList slides;
        for (int i = 1; i <= pictures.size(); ++i)
            slides << QStringLiteral("xml/%1").arg(i);
        QCOMPARE(filesBelow(reading.unpackFolder).filter(QRegularExpression("^xml/")), slides);
    }

    void infoZipZip64LessonOpens()
    {
        const QString zip = QStandardPaths::findExecutable(QStringLiteral("zip"));
        // A missing tool fails the test and does not skip it, so a machine without the package
        // cannot pass unnoticed.
        QVERIFY2(!zip.isEmpty(), "Info-ZIP's zip (package zip, scripts/test-packages.txt) is missing");
        const QString folder = m_dir.filePath(QStringLiteral("infozip"));
        const QStringList pictures{"a.png", "b.png", "c.png"};
        QVERIFY(writeLessonFolder(folder, pictures));
        const QString archive = m_dir.filePath(QStringLiteral("infozip.oxlf"));
        QProcess process;
        // The tool runs inside the lesson's folder, so the stored names are "xml/1" and
        // "media/a.png" with no leading path.
        process.setWorkingDirectory(folder);
        process.start(zip, {"-q", "-fz", "-r", archive, "xml", "media"});
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 0);
        // -fz forces ZIP64 records on an archive far too small to need them. Finding the signature
        // shows that the tool did so; otherwise the test would pass on a classic zip.
        QVERIFY(readFile(archive).contains(QByteArray("PK\x06\x06", 4))); // a ZIP64 end record
        verifyWholeLesson(read(archive), pictures);
    }

    // Lessons packed by the zip tools of the system, as a teacher might
    // repack one: their end records, comments, ZIP64 records and data
    // descriptors. Each row runs its tool in a folder holding "xml" and
    // "media"; "{archive}" stands for the archive's path, and input goes to
    // the tool's standard input.
    void lessonsOfZipToolsOpenWhole_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("package"); // the Debian package that brings it (scripts/test-packages.txt)
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        // Python's zipfile, deflating, with a comment; "stream" writes to a
        // file it cannot seek in, so that each entry's sizes follow its data.
        const QString python = QStringLiteral(
            "import os, sys, zipfile\n"
            "class Stream:\n"
            "    def __init__(self, file): self.file = file\n"
            "    def write(self, data): return self.file.write(data)\n"
            "    def flush(self): self.file.flush()\n"
            "out = open(sys.argv[1], 'wb')\n"
            "with zipfile.ZipFile(Stream(out) if sys.argv[2] == 'stream' else out, 'w', zipfile.ZIP_DEFLATED) as z:\n"
            "    z.comment = sys.stdin.buffer.read()\n"
            "    for folder in ('xml', 'media'):\n"
            "        z.write(folder)\n"
            "        for name in sorted(os.listdir(folder)):\n"
            "            z.write(folder + '/' + name)\n");
        // PK\5\6 is the signature of the zip end record. A reader searching backwards from the end
        // of the file meets this one inside the comment before the real record, and has to see
        // that it is not the one.
        const QByteArray comment("课件 PK\x05\x06 note");
        QTest::newRow("Info-ZIP zip") << "zip"
                                      << "zip" << QStringList{"-q", "-r", "{archive}", "xml", "media"} << QByteArray();
        // With -z the tool takes the comment from its standard input.
        QTest::newRow("Info-ZIP zip, a comment holding PK\\5\\6")
            << "zip"
            << "zip" << QStringList{"-q", "-r", "-z", "{archive}", "xml", "media"} << comment;
        // With -c, sys.argv[0] is "-c" itself, so the script finds the archive in argv[1] and the
        // mode "file" or "stream" in argv[2].
        QTest::newRow("Python zipfile, a comment holding PK\\5\\6")
            << "python3"
            << "python3" << QStringList{"-c", python, "{archive}", "file"} << comment;
        QTest::newRow("Python zipfile, sizes after the data")
            << "python3"
            << "python3" << QStringList{"-c", python, "{archive}", "stream"} << QByteArray();
        QTest::newRow("7z") << "7z"
                            << "p7zip-full" << QStringList{"a", "-tzip", "-bd", "-bso0", "{archive}", "xml", "media"}
                            << QByteArray();
        QTest::newRow("bsdtar") << "bsdtar"
                                << "libarchive-tools"
                                << QStringList{"--format", "zip", "-cf", "{archive}", "xml", "media"} << QByteArray();
    }

    void lessonsOfZipToolsOpenWhole()
    {
        QFETCH(QString, tool);
        QFETCH(QString, package);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        const QString program = QStandardPaths::findExecutable(tool);
        QVERIFY2(!program.isEmpty(), qPrintable(tool + QStringLiteral(" (package ") + package + ") is missing"));
        const QString folder = m_dir.filePath(QStringLiteral("tool-%1").arg(++m_case));
        const QStringList pictures{"a.png", "b.png", "c.png"};
        QVERIFY(writeLessonFolder(folder, pictures));
        // Reuses the number just raised for the folder, so a row's folder and archive carry the
        // same one.
        const QString archive = m_dir.filePath(QStringLiteral("tool-%1.oxlf").arg(m_case));
        // Works on the row's own copy of the arguments, since QFETCH makes a local one. It
        // replaces the mark wherever it occurs in an argument, so the Python source must not
        // contain it.
        arguments.replaceInStrings(QStringLiteral("{archive}"), archive);
        QProcess process;
        process.setWorkingDirectory(folder);
        process.start(program, arguments);
        QVERIFY(process.waitForStarted(30000));
        process.write(input);
        // Closing the channel is what ends the input. The Python script reads its standard input
        // to the end even when there is no comment, and would otherwise wait until the timeout.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(60000));
        // The exit code means something only after a normal exit, so a crashed tool is ruled out
        // first. What the tool wrote to its error channel becomes the failure message.
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 process.readAllStandardError().constData());
        // A zip comment is stored uncompressed, so its bytes have to occur in the file as they
        // are. This shows that the tool took the input and the row really tests a comment.
        if (!input.isEmpty())
            QVERIFY(readFile(archive).contains(input)); // the comment
        verifyWholeLesson(read(archive), pictures);
    }

    // A lesson of typical slides filling more than half of the default
    // budget, beside a picture whose name reads two ways (the GBK bytes of
    // 图片 are valid UTF-8 too), packed as other writers pack it: Info-ZIP's
    // zip stores UTF-8 names without the UTF-8 flag, Windows tools GBK names,
    // either of them in page order or in name order (xml/1, xml/10, xml/100,
    // ...). Every slide is read, and where a page uses the picture (page 5,
    // far down the name order) it is unpacked under the name the slide gives.
    void largeLessonsWithANameOfTwoReadingsOpenWhole_data()
    {
        QTest::addColumn<QString>("packer"); // "zip", or the code page of names stored by RawZip
        QTest::addColumn<bool>("nameOrder");
        QTest::addColumn<int>("picturePage"); // 0: the picture is on no page
        QTest::newRow("Info-ZIP zip, picture unused") << "zip" << false << 0;
        QTest::newRow("Info-ZIP zip, name order, picture on page 5") << "zip" << true << 5;
        QTest::newRow("GBK names, picture unused") << "GBK" << false << 0;
        QTest::newRow("GBK names, name order, picture on page 5") << "GBK" << true << 5;
        QTest::newRow("UTF-8 names without the flag, name order, picture on page 5") << "UTF-8" << true << 5;
    }

    void largeLessonsWithANameOfTwoReadingsOpenWhole()
    {
        QFETCH(QString, packer);
        QFETCH(bool, nameOrder);
        QFETCH(int, picturePage);
        constexpr int SlideCount = 300;
        const QString picture = QStringLiteral("图片.png");
        const QString folder = m_dir.filePath(QStringLiteral("large-%1").arg(++m_case));
        QVERIFY(QDir().mkpath(folder));
        // Writes both pictures in either layout: as the media folder for WritePPT and as part of
        // the tree packed by zip. An opened file that takes no bytes counts as a failure.
        const auto writePictures = [&picture](const QString &media) {
            QDir().mkpath(media);
            for (const QString &name : {QStringLiteral("photo.png"), picture}) {
                QFile file(media + QLatin1Char('/') + name);
                if (!file.open(QIODevice::WriteOnly) || file.write(pictureOf(name)) <= 0)
                    return false;
            }
            return true;
        };
        // The writer's slide documents, written once for the rows that share
        // them, then packed as the row's writer packs them.
        QString &written = m_typicalLessons[picturePage];
        // Rows are keyed by picturePage, so a full run writes two lessons: one for page 0 and one
        // for page 5. The first row to need one makes it, so a row run alone works too. written
        // refers into the hash, which must not gain entries while it is in use.
        if (written.isEmpty()) {
            QList<PPTSlide> slides = realLessonSlides(QStringLiteral("typical"), SlideCount, {"photo.png"});
            if (picturePage > 0) {
                // Pages count from 1 and the list from 0, so page 5 is slides[4]. The loop takes
                // elements by reference, which makes the new name stay in the slide that is
                // written.
                for (PPTElement &element : slides[picturePage - 1].elements) {
                    if (element.type == QLatin1String("image"))
                        element.image.name = picture;
                }
            }
            // The media folder has to be filled before WritePPT is given it.
            QVERIFY(writePictures(folder + QStringLiteral("/media")));
            const QString target = folder + QStringLiteral("/written.oxlf");
            QCOMPARE(PPTTranslator::WritePPT(slides, target, folder + QStringLiteral("/work"),
                                             folder + QStringLiteral("/media")),
                     target);
            // Set only after the writer succeeded. If it fails, the entry stays empty and the next
            // row tries again.
            written = target;
        }
        QZipReader writtenZip(written);
        QStringList slideNames;
        for (int i = 1; i <= SlideCount; ++i)
            slideNames << QStringLiteral("xml/%1").arg(i);
        // Text order puts the names starting with xml/1, xml/2, xml/3 and xml/4 first: 111 + 111 +
        // 12 + 11 = 245 of the 300. Page 5 is then the 246th slide in the archive.
        if (nameOrder)
            slideNames.sort();
        const QString archive = folder + QStringLiteral("/lesson.oxlf");
        if (packer == QLatin1String("zip")) {
            const QString tree = folder + QStringLiteral("/tree");
            QVERIFY(QDir().mkpath(tree + QStringLiteral("/xml")));
            QVERIFY(writePictures(tree + QStringLiteral("/media")));
            for (const QString &name : slideNames) {
                // An entry missing from the written lesson gives empty data, so the write returns
                // 0 and the test stops here. The file is closed at the end of the round, before
                // zip reads it.
                QFile slide(tree + QLatin1Char('/') + name);
                QVERIFY(slide.open(QIODevice::WriteOnly) && slide.write(writtenZip.fileData(name)) > 0);
            }
            // Names listed in the row's order; the tool keeps it.
            QProcess zip;
            zip.setWorkingDirectory(tree);
            // No -r is given: the files are named one by one, so the archive has no folder entries
            // and the order is that of slideNames.
            zip.start(QStringLiteral("zip"),
                      QStringList{"-q", archive} + slideNames + QStringList{"media/photo.png", "media/" + picture});
            QVERIFY(zip.waitForFinished(60000));
            QCOMPARE(zip.exitCode(), 0);
        } else {
            // packer doubles as the codec name in this branch, so a new row may use any name
            // QTextCodec knows.
            QTextCodec *codec = QTextCodec::codecForName(packer.toLatin1());
            QVERIFY(codec);
            RawZip zip;
            for (const QString &name : slideNames)
                zip.addWindowsFile(name.toLatin1(), writtenZip.fileData(name));
            zip.addWindowsFile("media/photo.png", pictureOf("photo.png"));
            // The picture's name is the only one here with non-ASCII characters, so it alone
            // depends on the codec. Its content is made from the Unicode name, as the check at the
            // end expects.
            zip.addWindowsFile(codec->fromUnicode("media/" + picture), pictureOf(picture));
            QVERIFY(zip.write(archive));
        }
        const Reading reading = read(archive);
        QVERIFY(reading.result);
        QCOMPARE(reading.skipped, 0);
        QCOMPARE(reading.slides.size(), SlideCount);
        // The last id is checked besides the count: whatever order the archive has, slide 300 has
        // to come last.
        QCOMPARE(reading.slides.last().id, QStringLiteral("typical-%1").arg(SlideCount));
        if (picturePage > 0) {
            // In a typical slide the picture is expected as the seventh element. If the fixture's
            // layout changes, this index has to follow; value() then gives an empty path and the
            // comparison fails.
            const QString path = reading.slides.at(picturePage - 1).elements.value(6).image.imgPath;
            QCOMPARE(path, reading.media + QLatin1Char('/') + picture);
            QCOMPARE(readFile(path), pictureOf(picture));
        }
    }

    // --- entries that are not unpacked -----------------------------------------

    void linksAreNotUnpacked_data()
    {
        QTest::addColumn<QByteArray>("linkName");
        QTest::newRow("folder entry that is a link") << QByteArray("media/");
        QTest::newRow("file entry that is a link") << QByteArray("media/c.png");
    }

    void linksAreNotUnpacked()
    {
        QFETCH(QByteArray, linkName);
        const QStringList pictures{"a.png"};
        RawZip zip = lesson(Layout(), pictures);
        RawZip::Entry link;
        link.name = linkName;
        // A link entry's content is the path it points to. Here that is the existing test folder,
        // so a link that did get created would lead somewhere real and not dangle.
        link.content = m_dir.path().toUtf8();
        // Octal 0120000 is the symbolic link type and 0777 the usual permissions of a link.
        link.attributes = 0120777u << 16;
        // The link comes after the lesson's own entries. In the first row its name "media/"
        // repeats the folder entry already there, and the folder with its picture must survive
        // that.
        zip.add(link);
        const Reading reading = read(zip);
        verifyWholeLesson(reading, pictures);
        QVERIFY(!logged(reading, QStringLiteral("is a link not unpacked")).isEmpty());
        // QDir::System makes the iterator list links with a missing target too. Links are not
        // followed, so one pointing at the test folder would be reported and not walked into.
        QDirIterator it(reading.unpackFolder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY2(!QFileInfo(it.next()).isSymLink(), qPrintable(it.filePath()));
    }

    void entriesLandingOnOnePathAreBothLeftOut_data()
    {
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<bool>("secondFlagged"); // as UTF-8
        QTest::addColumn<int>("slidesLeftOut");
        QTest::newRow("the same name twice") << QByteArray("media/c.png") << QByteArray("media/c.png") << true << 0;
        QTest::newRow("names that differ only as written")
            << QByteArray("media/c.png") << QByteArray("media/./c.png") << true << 0;
        QTest::newRow("a folder where a file is")
            << QByteArray("media/c.png") << QByteArray("media/c.png/") << true << 0;
        QTest::newRow("a file where a folder is")
            << QByteArray("media/c.png/") << QByteArray("media/c.png") << true << 0;
        QTest::newRow("a file, then a file in it")
            << QByteArray("media/c.png") << QByteArray("media/c.png/d.png") << true << 0;
        QTest::newRow("a file in a file, then the file")
            << QByteArray("media/c.png/d.png") << QByteArray("media/c.png") << true << 0;
        // Slide 3 is named, so it counts as a slide left out.
        QTest::newRow("a slide twice") << QByteArray("xml/3") << QByteArray("xml//3") << true << 1;
        // 照片 in GBK is no valid UTF-8: read as GB18030 it is the other name.
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        QTest::newRow("one name flagged as UTF-8, the other GBK")
            << QStringLiteral("media/照片.png").toUtf8() << gbk->fromUnicode(QStringLiteral("media/照片.png")) << false
            << 0;
    }

    void entriesLandingOnOnePathAreBothLeftOut()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(bool, secondFlagged);
        QFETCH(int, slidesLeftOut);
        const QStringList pictures{"a.png", "b.png"};
        RawZip zip = lesson(Layout(), pictures);
        // Both colliding entries hold a complete slide with an id of its own. In the row about
        // xml/3, unpacking either would add a third slide and break the count in
        // verifyWholeLesson().
        zip.addFile(first, pictureSlide(QStringLiteral("first"), QStringLiteral("a.png"), nullptr));
        RawZip::Entry other;
        other.name = second;
        other.content = pictureSlide(QStringLiteral("second"), QStringLiteral("a.png"), nullptr);
        // False in just one row, where the second name is GBK: there the collision shows only
        // after both names have been decoded to the same text.
        other.utf8Flag = secondFlagged;
        zip.add(other);
        const Reading reading = read(zip);
        // The rest of the lesson has to be untouched by the collision: the two good slides and
        // their pictures are there, and skipped counts the slide only when an xml/ name was
        // involved.
        verifyWholeLesson(reading, pictures, slidesLeftOut);
        QVERIFY(!logged(reading, QStringLiteral("neither unpacked")).isEmpty());
        // verifyWholeLesson() looks at the media folder alone. Asking for the path itself covers
        // the slide row as well, where the file would lie in xml.
        QVERIFY(!QFileInfo::exists(reading.unpackFolder + QLatin1Char('/') + QString::fromUtf8(first)));
        QVERIFY(!QFileInfo::exists(reading.unpackFolder + QLatin1Char('/') + QString::fromUtf8(second)));
    }

    // An entry "xml" without "/" beside the slides in the folder "xml", before
    // or after them. As a file it collides with the folder: no slide is
    // unpacked, the lesson does not open and nothing is left. With the DOS
    // folder attribute it is the folder, and the lesson opens.
    void entryNamedAsTheSlideFolder_data()
    {
        QTest::addColumn<bool>("entryFirst");
        QTest::addColumn<quint8>("host");
        QTest::addColumn<quint32>("attributes");
        QTest::addColumn<bool>("opens");
        // In the first three rows the entry counts as a file, so "xml" would have to be both a
        // file and the folder of xml/1. The order must not matter, hence one row with the file
        // first and two with it last.
        QTest::newRow("a file, first") << true << quint8(RawZip::Unix) << UnixFile << false;
        QTest::newRow("a file, last") << false << quint8(RawZip::Unix) << UnixFile << false;
        QTest::newRow("a DOS file, last") << false << quint8(RawZip::Fat) << quint32(0x20) << false;
        QTest::newRow("a host 0 folder, first") << true << quint8(RawZip::Fat) << quint32(0x10) << true;
        QTest::newRow("a host 10 folder, last") << false << quint8(RawZip::Ntfs) << quint32(0x10) << true;
    }

    void entryNamedAsTheSlideFolder()
    {
        QFETCH(bool, entryFirst);
        QFETCH(quint8, host);
        QFETCH(quint32, attributes);
        QFETCH(bool, opens);
        RawZip::Entry named;
        named.name = "xml";
        named.host = host;
        named.attributes = attributes;
        RawZip zip;
        if (entryFirst)
            zip.add(named);
        zip.addFile("xml/1", pictureSlide(QStringLiteral("s1"), QStringLiteral("a.png"), nullptr));
        zip.addFile("media/a.png", pictureOf(QStringLiteral("a.png")));
        if (!entryFirst)
            zip.add(named);
        const Reading reading = read(zip);
        if (opens) {
            verifyWholeLesson(reading, {QStringLiteral("a.png")});
            return;
        }
        // The one slide is lost to the collision, so the lesson is refused as a whole. The
        // picture, which collides with nothing, must not stay behind either.
        QVERIFY(!reading.result);
        QVERIFY(reading.slides.isEmpty());
        QVERIFY2(!logged(reading, QStringLiteral("neither unpacked")).isEmpty(), qPrintable(reading.log.join('\n')));
        QCOMPARE(filesBelow(reading.unpackFolder), QStringList());
    }

    // --- names without the UTF-8 flag ----------------------------------------

    // Info-ZIP's Unicode path field names the entry when it was written for
    // the name stored; a field left from another name is ignored.
    void unicodePathFieldNamesTheEntry_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("fieldWrittenFor");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("picture");
        QTextCodec *gbk = QTextCodec::codecForName("GBK");
        QVERIFY(gbk);
        // The stored name says nothing about the real one. The picture can be found only through
        // the field, whose name the slide uses.
        QTest::newRow("field over an ASCII stand-in") << QByteArray("media/__.png") << QByteArray("media/__.png")
                                                      << QStringLiteral("media/图片.png") << QStringLiteral("图片.png");
        const QByteArray gbkPicture = gbk->fromUnicode(QStringLiteral("media/图片.png"));
        QTest::newRow("field over a GBK name")
            << gbkPicture << gbkPicture << QStringLiteral("media/图片.png") << QStringLiteral("图片.png");
        // The field was written for media/old.png but sits on an entry stored as 照片.png in GBK.
        // Since such a field carries a checksum of the name it belongs to, the mismatch shows, and
        // the stored bytes have to be decoded instead.
        const QByteArray gbkPhoto = gbk->fromUnicode(QStringLiteral("media/照片.png"));
        QTest::newRow("field left from another name")
            << gbkPhoto << QByteArray("media/old.png") << QStringLiteral("media/旧.png") << QStringLiteral("照片.png");
    }

    void unicodePathFieldNamesTheEntry()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, fieldWrittenFor);
        QFETCH(QString, fieldName);
        QFETCH(QString, picture);
        RawZip::Entry media;
        media.name = stored;
        media.content = pictureOf(picture);
        media.host = RawZip::Fat;
        media.attributes = 0x20;
        // The flag is off, so the encoding of the stored bytes is open and the field has something
        // to decide.
        media.utf8Flag = false;
        media.extra = RawZip::unicodePathField(fieldWrittenFor, fieldName);
        RawZip zip;
        zip.addFile("xml/1", pictureSlide(QStringLiteral("s1"), picture, nullptr));
        zip.add(media);
        verifyWholeLesson(read(zip), {picture});
    }

    // --- ZIP64 records that lie ----------------------------------------------

    void lyingZip64RecordsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("archive");
        QTest::addColumn<QString>("reason");
        const QString unreadable = QStringLiteral("the zip directory cannot be read");
        const QByteArray good = lesson(Layout(), {"a.png"}).setZip64(RawZip::Zip64::Full).bytes();
        // Counted from the end of the file: the classic end record takes 22 bytes and the ZIP64
        // locator before it 20. This holds as long as the archive has no comment.
        const int locator = good.size() - 22 - 20;
        // The ZIP64 end record is 56 bytes long and lies right before the locator. The offsets
        // added to it below are those of its fields: 24 and 32 for the entry counts, 40 for the
        // directory's size, 48 for its offset.
        const int record = locator - 56;
        // The ZIP64 field of the slide's directory record: uncompressed
        // size, compressed size, offset.
        const int sizes =
            good.indexOf(QByteArray("\x01\x00\x18\x00", 4), good.indexOf("xml/1", good.indexOf("PK\x01\x02"))) + 4;
        // Each row changes one number in a fresh copy of a valid archive, so a refusal can come
        // from that number only.
        const auto patched = [&good](int at, quint64 value) {
            QByteArray data = good;
            put64(data, at, value);
            return data;
        };
        // Byte 8 of the locator holds the offset of the ZIP64 end record, here a place far beyond
        // the end of the file.
        QTest::newRow("ZIP64 end record beyond the file") << patched(locator + 8, 0x7fffffffffffull) << unreadable;
        // Offset 0 lies within the file but holds the first entry's header, so the record's
        // signature does not match there.
        QTest::newRow("ZIP64 end record elsewhere") << patched(locator + 8, 0) << unreadable;
        // Only the total is changed, and the count for this disk keeps its true value. The two
        // rows that follow set both, so a reader cannot refuse them merely because the counts
        // differ.
        QTest::newRow("2^40 entries") << patched(record + 32, quint64(1) << 40)
                                      << QStringLiteral("1099511627776 entries, more than the limit");
        const auto entries = [&patched, record](quint64 count) {
            QByteArray data = patched(record + 24, count); // on this disk
            put64(data, record + 32, count);               // in all
            return data;
        };
        QTest::newRow("10^8 entries") << entries(100000000) << QStringLiteral("100000000 entries, more than the limit");
        QTest::newRow("4 * 10^9 entries")
            << entries(4000000000u) << QStringLiteral("4000000000 entries, more than the limit");
        QTest::newRow("a directory of 184 GB") << patched(record + 40, 184000000000u) << unreadable;
        QTest::newRow("directory beyond the file") << patched(record + 48, quint64(1) << 62) << unreadable;
        // As a signed 64-bit number 2^63 + 1 is negative and would pass a test for "too large".
        // The row expects the limit of 2^30 bytes to be applied all the same.
        QTest::newRow("entry of 2^63 + 1 bytes")
            << patched(sizes, (quint64(1) << 63) + 1) << QStringLiteral("more than the limit of 1073741824");
        // Adding an offset to 2^64 - 2 wraps around: with 10 the sum is 8, which would seem to fit
        // the file. The entry is xml/1, which follows the folder "xml/" and so is number 1 when
        // counting from 0.
        QTest::newRow("compressed size of 2^64 - 2")
            << patched(sizes + 8, ~quint64(1)) << QStringLiteral("the data of entry 1 does not fit the file");
        QByteArray noField = good;
        // Changes the field's id from 1 to 9, so it is no longer a ZIP64 field. The classic sizes
        // still hold their markers and nothing is left to say what they stand for.
        noField[sizes - 4] = '\x09';
        QTest::newRow("sizes marked but no ZIP64 field") << noField << unreadable;
    }

    void lyingZip64RecordsAreRefused()
    {
        QFETCH(QByteArray, archive);
        QFETCH(QString, reason);
        const QString file = m_dir.filePath(QStringLiteral("lying-%1.oxlf").arg(++m_case));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(archive) == archive.size());
        // Closed before reading, so that the bytes are no longer in the buffer of out when the
        // reader opens the file.
        out.close();
        const Reading reading = read(file);
        QVERIFY(!reading.result);
        QVERIFY(reading.slides.isEmpty());
        QVERIFY2(!logged(reading, reason).isEmpty(), qPrintable(reading.log.join('\n')));
        // A refused archive must leave nothing behind, not even an empty folder.
        QCOMPARE(filesBelow(reading.unpackFolder), QStringList());
    }

    // --- the writer and the reader agree -------------------------------------

    // Media that deflate far better than any bomb ratio a guard could set: a
    // flat white picture, deflated, and a gigabyte of silence, which would
    // write more beyond the file's bytes than the reader allows and is
    // stored.
    void whatTheWriterWritesTheReaderReads()
    {
        const qint64 GiB = qint64(1) << 30;
        // The archive and the unpacked lesson each take about a gigabyte. The silent source file
        // is sparse and should need little, so a full disk is skipped here and not reported as a
        // fault of the reader.
        if (QStorageInfo(m_dir.path()).bytesAvailable() < 3 * GiB)
            QSKIP("needs 3 GiB free where the test unpacks");
        const QString media = m_dir.filePath(QStringLiteral("flat/media"));
        QVERIFY(QDir().mkpath(media));
        QImage white(1024, 768, QImage::Format_RGB888);
        white.fill(Qt::white);
        QVERIFY(white.save(media + QStringLiteral("/white.bmp")));
        // 1024 x 768 pixels of 3 bytes are 2359296 bytes, just over 2 MiB. The check makes sure
        // the picture was saved uncompressed and so has something to deflate.
        QVERIFY(QFileInfo(media + QStringLiteral("/white.bmp")).size() > 2 * MiB);
        QFile silence(media + QStringLiteral("/silence.raw"));
        QVERIFY(silence.open(QIODevice::WriteOnly) && silence.resize(GiB)); // sparse
        silence.close();
        const QList<PPTSlide> slides = richSlides();
        const QString target = m_dir.filePath(QStringLiteral("flat/lesson.oxlf"));
        QCOMPARE(PPTTranslator::WritePPT(slides, target, m_dir.filePath(QStringLiteral("flat/work")), media), target);
        const qint64 size = QFileInfo(target).size();
        // A result above 1 GiB shows that the silence was stored, since deflated zeros would
        // shrink to a small fraction. The 8 MiB on top leave room for the picture, the slides and
        // the zip records.
        QVERIFY2(size > GiB && size < GiB + 8 * MiB, qPrintable(QString::number(size)));

        const Reading reading = read(target);
        QVERIFY2(reading.result, qPrintable(reading.log.join('\n')));
        QCOMPARE(reading.slides.size(), slides.size());
        QCOMPARE(readFile(reading.media + QStringLiteral("/white.bmp")),
                 readFile(media + QStringLiteral("/white.bmp")));
        // Read piece by piece, because readFile() would take the whole gigabyte into memory.
        QFile back(reading.media + QStringLiteral("/silence.raw"));
        QVERIFY(back.open(QIODevice::ReadOnly));
        QCOMPARE(back.size(), GiB);
        const QByteArray zeros(4 * MiB, '\0');
        // 4 MiB divide 1 GiB evenly into 256 rounds, so each read has to return a full block. A
        // short read differs in size from zeros and fails.
        for (qint64 at = 0; at < GiB; at += zeros.size())
            QVERIFY(back.read(zeros.size()) == zeros);
        back.close();
        // Gives the unpacked gigabyte back before later tests run; the archive stays until the
        // temporary folder is removed.
        QDir(reading.unpackFolder).removeRecursively();
    }

    // --- regression corpus -----------------------------------------------------

    // The reproducers of the faults above, kept where the fuzz target starts
    // from. Each is read with the default limits; a refused file names its
    // reason in the log.
    void reproducersGiveTheirResult_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("slides");
        QTest::addColumn<QStringList>("media"); // the files of the media folder
        QTest::addColumn<QString>("logLine");
        const QStringList ab{"a.png", "b.png"};
        QTest::newRow("ZIP64 lesson") << "zip64-lesson.oxlf" << true << 2 << ab << QString();
        QTest::newRow("ZIP64 lesson of zip -fz") << "zip64-fz-lesson.oxlf" << true << 2 << ab << QString();
        QTest::newRow("ZIP64 entry count over the limit")
            << "zip64-entry-count.oxlf" << false << 0 << QStringList() << "entries, more than the limit";
        QTest::newRow("ZIP64 size over the limit")
            << "zip64-entry-size.oxlf" << false << 0 << QStringList() << "more than the limit of 1073741824";
        // The expected names are in the order of the folder listing, by code point: 乙 (U+4E59)
        // before 甲 (U+7532).
        QTest::newRow("GBK names") << "gbk-names.oxlf" << true << 2
                                   << QStringList{QStringLiteral("乙.png"), QStringLiteral("甲.png")} << QString();
        QTest::newRow("colliding names") << "colliding-names.oxlf" << true << 1 << QStringList{"a.png"}
                                         << "neither unpacked";
        QTest::newRow("Java's folder entries") << "java-folders.oxlf" << true << 2 << ab << QString();
        QTest::newRow("host 10 folder entries") << "ntfs-folders.oxlf" << true << 2 << ab << QString();
        QTest::newRow("host 19 folder entries") << "darwin-folders.oxlf" << true << 2 << ab << QString();
        QTest::newRow("host 0 folder entries without /") << "dos-folders.oxlf" << true << 2 << ab << QString();
        const QStringList picture{QStringLiteral("图片.png")};
        QTest::newRow("GBK 图片.png") << "gbk-picture-name.oxlf" << true << 1 << picture << QString();
        QTest::newRow("Unicode path field") << "unicode-path-field.oxlf" << true << 1 << picture << QString();
        QTest::newRow("a file where the slide folder is")
            << "file-over-slide-folder.oxlf" << false << 0 << QStringList() << "neither unpacked";
        QTest::newRow("folder entry that is a link")
            << "link-folder.oxlf" << true << 1 << QStringList{"a.png"} << "is a link not unpacked";
        QTest::newRow("flat white picture deflated 900:1")
            << "flat-picture.oxlf" << true << 1 << QStringList{"white.bmp"} << QString();
        QTest::newRow("only an empty slide folder")
            << "empty-xml-folder.oxlf" << false << 0 << QStringList() << "could be read";
        QTest::newRow("its one slide over a limit")
            << "one-slide-too-deep.oxlf" << false << 0 << QStringList() << "could be read";
        // A slide over a limit is left out and the others open. With a single slide, as in the row
        // before, nothing remains to show and the lesson is refused.
        QTest::newRow("one of three slides over a limit")
            << "one-of-three-too-deep.oxlf" << true << 2 << QStringList() << "1 of 3 slides";
    }

    void reproducersGiveTheirResult()
    {
        QFETCH(QString, file);
        QFETCH(bool, result);
        QFETCH(int, slides);
        QFETCH(QStringList, media);
        QFETCH(QString, logLine);
        // FUZZ_SEEDS_DIR is joined to the literal by the preprocessor, so the build has to define
        // it as a quoted string.
        const QString source = QStringLiteral(FUZZ_SEEDS_DIR "/archives/") + file;
        QVERIFY2(QFileInfo(source).size() < 64 * 1024, qPrintable(source)); // the fuzzer's input length
        const QString copy = m_dir.filePath(QStringLiteral("corpus-%1.oxlf").arg(++m_case));
        // The reader gets a copy, so the kept file is not touched, and the numbered name gives the
        // unpack folder. A reproducer that does not exist fails here, since its size of 0 passes
        // the check above.
        QVERIFY(QFile::copy(source, copy));
        const Reading reading = read(copy);
        QCOMPARE(reading.result, result);
        QCOMPARE(reading.slides.size(), slides);
        // A refused archive has no media folder, and listing a missing folder gives the empty list
        // these rows expect.
        QCOMPARE(QDir(reading.unpackFolder + QStringLiteral("/media")).entryList(QDir::Files, QDir::Name), media);
        if (!logLine.isEmpty())
            QVERIFY2(!logged(reading, logLine).isEmpty(), qPrintable(reading.log.join('\n')));
    }
};

// Registers the class once it is complete. The .moc file is included after it because a Q_OBJECT
// class defined in a .cpp file needs its generated code compiled into the same file.
TAVLO_TEST_CLASS(CoursewareForeignTest);
#include "tst_courseware_foreign.moc"

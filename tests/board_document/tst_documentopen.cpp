// Opening and closing courseware: pages, the first page on show, the folders
// on disk, and files that cannot be read.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/SizeControl.h"
#include "canvas/commonToolkit.h"
#include "pages/PPTEditSliderData.h"

#include "MessageCapture.h"
#include "TestRegistry.h"
#include "ZipFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QtTest>

namespace {

// Names in a folder, sub-folders included; empty for a missing folder.
QStringList contents(QString const &folder)
{
    // Names are relative to the folder, so a file one level down reads "sub/a.png". They are
    // sorted because the iterator promises no order and callers compare whole lists.
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

// Message boxes on screen that name the file.
QList<QMessageBox *> boxesNaming(QString const &name)
{
    // Finds only boxes still on screen, and the caller has to delete them. Several tests name
    // their file lesson.oxlf, so a box left open would be counted by a later test.
    QList<QMessageBox *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible() && box->text().contains(name))
            found << box;
    }
    return found;
}

// Debug lines are kept while it lives.
struct DebugOn
{
    // setFilterRules replaces the whole set of rules, and the destructor sets debug lines off
    // rather than bringing back earlier rules. Two of these must therefore not overlap.
    DebugOn() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true")); }
    ~DebugOn() { QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false")); }
};

// A path whose folders cannot be made: it runs through a regular file.
QString pathUnderAFile(QTemporaryDir const &dir)
{
    // Opening for writing creates the file, and it stays in the temporary folder after the QFile
    // closes. Making a folder below it then fails whatever rights the user has, which a folder
    // merely marked read-only would not ensure.
    QFile blocker(dir.filePath("blocker"));
    blocker.open(QIODevice::WriteOnly);
    return blocker.fileName() + QStringLiteral("/folder");
}

} // namespace

// Each test, and each data row of a test, opens its files on a DocumentBoard of its own. What they
// do share is process-wide: the courseware settings, the resource folder path, the environment and
// the open message boxes. A test that changes one of these has to put it back.
class DocumentOpenTest : public QObject
{
    Q_OBJECT
private slots:
    void unreadableFileGivesOneBlankPage_data();
    void unreadableFileGivesOneBlankPage();
    void slidesBecomePagesAndTheFirstIsShown();
    void lessonWithoutSlidesIsReportedUnreadable();
    void slidesLeftOutAreCountedOnce();
    void slideEntryLeftOutAtUnpackIsCounted();
    void manyPagesLeftOutAreNamedTenAtMost();
    void slidesPastTheLessonLimitAreReportedApart();
    void numbersNotFiniteReadAsZero_data();
    void numbersNotFiniteReadAsZero();
    void lessonRefusedForSpaceSaysSo();
    void lessonPastALimitSaysWhichToRaise_data();
    void lessonPastALimitSaysWhichToRaise();
    void foldersAreLaidOutAndEmptiedOnClose();
    void mediaAnswerTheScenesQueries_data();
    void mediaAnswerTheScenesQueries();
    void readOnlyBoardFolderMovesToTheUsersData();
    void courswareThatCannotBeUnpackedIsReported();
};

void DocumentOpenTest::unreadableFileGivesOneBlankPage_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/lesson.oxlf");
    QTest::newRow("empty path") << QString();
}

void DocumentOpenTest::unreadableFileGivesOneBlankPage()
{
    QFETCH(QString, path);
    DocumentBoard board;
    // The debug rule and the capture must both be in place before the load, because the log is
    // searched afterwards for a line written during it.
    DebugOn debug;
    MessageCapture log;

    board.manager->loadPPTFile(path);

    QCOMPARE(board.manager->getSlideCount(), 1);
    // The blank page is a real entry of the page table under the id on show, not just an empty
    // view.
    PPTEditSliderData *page = board.manager->pageTable().value(board.shownPageId());
    QVERIFY(page);
    QCOMPARE(page->background.type, QString("solid"));
    QCOMPARE(page->background.color, QString("#343d45"));
    // One signal only: the failed load must not announce an empty document first and the blank
    // page after it.
    QCOMPARE(board.slideChanges.count(), 1);
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
    QVERIFY(!log.containing({"error finish load oxlf file "}).isEmpty());
    // Only a file that was asked for is reported; the board's start opens none.
    const QList<QMessageBox *> boxes = path.isEmpty() ? QList<QMessageBox *>() : boxesNaming("lesson.oxlf");
    QCOMPARE(boxes.size(), path.isEmpty() ? 0 : 1);
    qDeleteAll(boxes);
    // What the teacher sees: the page's colour over the whole view.
    board.view.resize(400, 300);
    // The view is much smaller than the page here, and the pixel read is the middle of the 400 x
    // 300 picture.
    const QImage shown = board.view.grab().toImage();
    QCOMPARE(shown.pixelColor(200, 150), QColor("#343d45"));
}

void DocumentOpenTest::slidesBecomePagesAndTheFirstIsShown()
{
    DocumentBoard board;
    const QString file = writeCourseware(board.files.path(), "three", plainSlides({"s1", "s2", "s3"}));
    QVERIFY(!file.isEmpty());

    board.manager->loadPPTFile(file);

    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s2", "s3"}));
    // Opening three pages announces a single change, page 1 of 3, not one for each page built.
    QCOMPARE(board.slideChanges.count(), 1);
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 3));
    QCOMPARE(board.shownPageId(), QString("s1"));
    // Finding the item by id is not enough: the check after it makes sure that it was put into
    // this board's own scene.
    BaseGraphicsItem *shape = board.scene.queryItem("s1-shape");
    QVERIFY(shape);
    QCOMPARE(shape->scene(), &board.scene);
}

void DocumentOpenTest::lessonWithoutSlidesIsReportedUnreadable()
{
    DocumentBoard board;
    // The archive itself can be written and found, but it yields no page. The outcome has to match
    // that of an unreadable file: one blank page and one message.
    const QString file = writeEmptyCourseware(board.files.path(), "empty");

    board.manager->loadPPTFile(file);

    QCOMPARE(board.manager->getSlideCount(), 1);
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
    QCOMPARE(board.manager->pageTable().value(board.shownPageId())->background.color, QString("#343d45"));
    const QList<QMessageBox *> boxes = boxesNaming("empty.oxlf");
    QCOMPARE(boxes.size(), 1);
    // The text has to begin with "The courseware cannot be opened", not with the message about
    // single pages left out.
    QVERIFY(boxes.first()->text().startsWith(QStringLiteral("课件无法打开")));
    qDeleteAll(boxes);
    // Nothing of the file stays in the work folder, no folder made for it either.
    QCOMPARE(contents(board.manager->folders().workFolder()), QStringList({"pptImg"}));
}

void DocumentOpenTest::slidesLeftOutAreCountedOnce()
{
    DocumentBoard board;
    const QString file = board.files.filePath("partial.oxlf");
    // Two kinds of bad slide: entry 2 never closes its root element, and entry 4 is well formed
    // but has no id. Both are left out, and the good slides around them stay in order.
    QVERIFY(TestSupport::ZipFixture()
                .add("xml/1", "<PPTSlide><id>s1</id></PPTSlide>")
                .add("xml/2", "<PPTSlide><id>s2</id>")
                .add("xml/3", "<PPTSlide><id>s3</id></PPTSlide>")
                .add("xml/4", "<PPTSlide/>")
                .write(file));

    board.manager->loadPPTFile(file);

    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s3"}));
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 2));
    const QList<QMessageBox *> boxes = boxesNaming("partial.oxlf");
    QCOMPARE(boxes.size(), 1);
    // Pages are named by their place in the file, 2 and 4, not by their place among the pages that
    // opened. The text says that 2 pages could not be read and that pages 2 and 4 were skipped.
    QCOMPARE(boxes.first()->text(), QStringLiteral("课件中有2页无法读取，已略过第2页、第4页：partial.oxlf"));
    qDeleteAll(boxes);
}

// Slide 2 of five has a damaged entry: the other four open and the teacher
// is told of the one left out.
void DocumentOpenTest::slideEntryLeftOutAtUnpackIsCounted()
{
    DocumentBoard board;
    const QString file = board.files.filePath("damaged.oxlf");
    TestSupport::ZipFixture fixture;
    for (int i = 1; i <= 5; ++i)
        fixture.add(QStringLiteral("xml/%1").arg(i),
                    QStringLiteral("<PPTSlide><id>s%1</id></PPTSlide>").arg(i).toUtf8());
    // Entries count from 0, so index 1 is xml/2. Its XML is sound and only the checksum is wrong,
    // so the slide is lost while unpacking, before any XML is read, and still has to be reported.
    QVERIFY(fixture.setField(1, TestSupport::ZipFixture::Field::Crc, 0x12345678).write(file));

    board.manager->loadPPTFile(file);

    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s3", "s4", "s5"}));
    const QList<QMessageBox *> boxes = boxesNaming("damaged.oxlf");
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first()->text().contains(QStringLiteral("1页无法读取，已略过第2页：")),
             qPrintable(boxes.first()->text()));
    qDeleteAll(boxes);
}

// A lesson that loses eleven pages names the first ten of them.
void DocumentOpenTest::manyPagesLeftOutAreNamedTenAtMost()
{
    DocumentBoard board;
    const QString file = board.files.filePath("many.oxlf");
    TestSupport::ZipFixture fixture;
    fixture.add("xml/1", "<PPTSlide><id>s1</id></PPTSlide>");
    // Slides 2 to 12 break off inside the id, which makes eleven unreadable pages, one more than
    // the message names.
    for (int i = 2; i <= 12; ++i)
        fixture.add(QStringLiteral("xml/%1").arg(i), "<PPTSlide><id>");
    QVERIFY(fixture.write(file));

    board.manager->loadPPTFile(file);

    QCOMPARE(board.manager->pageList(), QStringList({"s1"}));
    const QList<QMessageBox *> boxes = boxesNaming("many.oxlf");
    QCOMPARE(boxes.size(), 1);
    // The count gives all 11, the list stops at page 10 of the lost ones, which is page 11 of the
    // file, and the closing 等 ("and so on") stands for page 12.
    QCOMPARE(boxes.first()->text(),
             QStringLiteral("课件中有11页无法读取，已略过第2页、第3页、第4页、第5页、第6页、第7页、"
                            "第8页、第9页、第10页、第11页等：many.oxlf"));
    qDeleteAll(boxes);
}

// A lesson larger than the board's limit of nodes (set low here): the slides
// past it are reported apart from the one that could not be read, with the
// limit's key in courseware.ini and the lines to write there, which the log
// names too.
void DocumentOpenTest::slidesPastTheLessonLimitAreReportedApart()
{
    DocumentBoard board;
    // The limit has to be in force before the load, and the settings file lies in the board's own
    // temporary folder.
    QVERIFY(useCoursewareSettings(board.files.path(), "[lesson]\nmaxNodes=40\n"));
    const QString file = board.files.filePath("large.oxlf");
    TestSupport::ZipFixture fixture;
    fixture.add("xml/1", "<PPTSlide><id>s1</id></PPTSlide>").add("xml/2", "<PPTSlide><id>");
    // Each of these slides holds eleven elements: the root, the id, the remark and eight inside
    // it. That is far below 40 alone, so the limit bites only because nodes add up over the
    // lesson: s3 and s4 still fit, s5 and s6 do not.
    for (int i = 3; i <= 6; ++i)
        fixture.add(QStringLiteral("xml/%1").arg(i),
                    QStringLiteral("<PPTSlide><id>s%1</id><remark>%2</remark></PPTSlide>")
                        .arg(i)
                        .arg(QString(QStringLiteral("<a/>")).repeated(8))
                        .toUtf8());
    QVERIFY(fixture.write(file));

    MessageCapture log;
    board.manager->loadPPTFile(file);
    // Dropped straight after the load, ahead of the checks: a failing QCOMPARE returns from the
    // test at once and would leave the low limit to the tests that follow.
    dropCoursewareSettings();

    QCOMPARE(board.manager->pageList(), QStringList({"s1", "s3", "s4"}));
    const QList<QMessageBox *> boxes = boxesNaming("large.oxlf");
    QCOMPARE(boxes.size(), 1);
    // The settings file, in full, where the teacher or the school raises it.
    const QString settings = QDir::toNativeSeparators(board.files.filePath("courseware.ini"));
    // The lines to write there give back the default the school lowered.
    QCOMPARE(boxes.first()->text(), QStringLiteral("课件大于白板的上限，有2页未能打开，已略过第5页、第6页：large.oxlf\n"
                                                   "该上限可在 %1 中调整，在其中写入以下两行（数值为个数）：\n"
                                                   "[lesson]\nmaxNodes=2000000\n"
                                                   "课件中有1页无法读取，已略过第2页：large.oxlf")
                                        .arg(settings));
    qDeleteAll(boxes);
    // The filters are chained, so one and the same log line has to hold both the wording and the
    // key.
    QVERIFY2(!log.messages().filter(QStringLiteral("left out by the limit")).filter("lesson/maxNodes").isEmpty(),
             qPrintable(log.messages().join('\n')));
}

void DocumentOpenTest::numbersNotFiniteReadAsZero_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // Four fields by three values give twelve rows, named like "rotate nan".
    for (const char *field : {"rotate", "width", "left", "fontSize"}) {
        for (const char *value : {"nan", "inf", "-inf"})
            QTest::addRow("%s %s", field, value) << field << value;
    }
    // This value is finite as a double, so a test for nan and infinity alone would let it through.
    QTest::newRow("fontSize 1e308") << "fontSize"
                                    << "1e308";
}

// A number field at nan or inf, or too large for any slide, reads as a
// malformed number does, as 0: the text box shows and the select tool's band
// finds it as it does the box with that field at 0 (at a rotation of nan the
// box was drawn nowhere and could not be selected, so not removed either).
void DocumentOpenTest::numbersNotFiniteReadAsZero()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    // Writes a lesson with a single text box whose four number fields hold usable values, except
    // the one under test. The XML is spelled out by hand so that the reader meets the value as
    // plain text. If the file cannot be written the path is empty, no box is found, and the check
    // for valid bounds fails.
    const auto lesson = [&field](QString const &folder, QString const &fieldValue) {
        QMap<QString, QString> values{{"left", "300"}, {"width", "600"}, {"rotate", "15"}, {"fontSize", "40"}};
        values[field] = fieldValue;
        const QString file = folder + "/lesson.oxlf";
        const QString slide =
            QStringLiteral("<PPTSlide><id>s1</id><width>1920</width><height>1080</height><elements><PPTElement>"
                           "<id>box</id><type>text</type><left>%1</left><top>200</top><width>%2</width>"
                           "<height>120</height><rotate>%3</rotate><text><paragraphs><PPTParagraph><inlines>"
                           "<PPTInline><text>床前明月光</text><style><fontSize>%4</fontSize><fill><type>solid</type>"
                           "<color>#FF000000</color></fill></style></PPTInline></inlines></PPTParagraph>"
                           "</paragraphs></text></PPTElement></elements></PPTSlide>")
                .arg(values["left"], values["width"], values["rotate"], values["fontSize"]);
        return TestSupport::ZipFixture().add("xml/1", slide.toUtf8()).write(file) ? file : QString();
    };
    // What the teacher sees of the box, and whether the select tool finds it.
    struct Shown
    {
        QRectF bounds;
        QImage picture;
        bool selectable = false;
    };
    // Opens the lesson on a board that is gone when the lambda returns, so the result holds copies
    // of the bounds and the picture and no pointer to the item.
    const auto open = [&lesson](QString const &fieldValue) {
        DocumentBoard board;
        board.manager->loadPPTFile(lesson(board.files.path(), fieldValue));
        Shown shown;
        BaseGraphicsItem *box = board.scene.queryItem("box");
        if (!box)
            return shown;
        shown.bounds = box->sceneBoundingRect();
        const QRectF area(0, 0, 1920, 1080);
        shown.picture = QImage(960, 540, QImage::Format_ARGB32);
        shown.picture.fill(Qt::white);
        QPainter painter(&shown.picture);
        // With an empty target the scene fills the whole image, so the 1920 x 1080 page is drawn
        // at half size. The area is given explicitly because the scene's own rectangle could
        // follow the box and hide a difference in position.
        board.scene.render(&painter, QRectF(), area);
        painter.end();
        // A band of 4 x 4 around the middle of the bounds. Turning the box keeps its middle inside
        // it, so the band should meet the shape at 15 degrees as well as at 0.
        const QRectF band(shown.bounds.center() - QPointF(2, 2), QSizeF(4, 4));
        shown.selectable = board.scene.items(band, Qt::IntersectsItemShape).contains(box);
        return shown;
    };
    // The same field at 0 is the yardstick. It has to be valid and selectable itself, or two boxes
    // that both fail to show would compare as equal.
    const Shown atZero = open("0");
    const Shown read = open(value);
    QVERIFY(atZero.bounds.isValid());
    QVERIFY(atZero.selectable);
    QCOMPARE(read.bounds, atZero.bounds);
    QVERIFY(read.selectable);
    QVERIFY(read.picture == atZero.picture);
}

// A disk that the lesson would leave with less than its reserve free: the
// teacher reads that space is short, how much the lesson needs and how much
// is free. Here the reserve is set to the whole disk.
void DocumentOpenTest::lessonRefusedForSpaceSaysSo()
{
    DocumentBoard board;
    // The amount expected below is the disk's total size plus the file, so on a disk smaller than
    // reserveBytes it is the 100 percent that sets the reserve.
    QVERIFY(useCoursewareSettings(board.files.path(), "[disk]\nreserveBytes=1125899906842624\nreservePercent=100\n"));
    const QString file = writeCourseware(board.files.path(), "lesson", plainSlides({"s1"}));

    board.manager->loadPPTFile(file);
    dropCoursewareSettings();

    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
    const QList<QMessageBox *> boxes = boxesNaming("lesson.oxlf");
    QCOMPARE(boxes.size(), 1);
    const QString text = boxes.first()->text();
    QVERIFY2(text.startsWith(QStringLiteral("磁盘空间不足，课件无法打开：lesson.oxlf")), qPrintable(text));
    // It needs the whole disk and the lesson besides; a little is free.
    const QStorageInfo disk(board.manager->folders().workFolder());
    // Formatted as the message does it, with two decimals and units of 1024, so that 1572864 bytes
    // read as 1.50 MB in an English locale.
    const QString needed =
        QLocale().formattedDataSize(disk.bytesTotal() + QFileInfo(file).size(), 2, QLocale::DataSizeTraditionalFormat);
    // Captures a number and a unit twice: first what the lesson needs, then what is free.
    const QRegularExpression figures(
        QStringLiteral("打开它需要 ([0-9.,]+) (\\S+) 可用空间，磁盘现有 ([0-9.,]+) (\\S+) 可用。"));
    const QRegularExpressionMatch match = figures.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));
    QCOMPARE(match.captured(1) + QLatin1Char(' ') + match.captured(2), needed);
    // Free space changes while the tests run, so this figure only has to be above zero. The needed
    // amount rests on the disk's total size and can be compared exactly.
    QVERIFY(QLocale().toDouble(match.captured(3)) > 0);
    qDeleteAll(boxes);
}

void DocumentOpenTest::lessonPastALimitSaysWhichToRaise_data()
{
    // Each row gives the settings that make the lesson too large, the key the message has to name,
    // and the wording for the kind of number that belongs there.
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("unit");
    const QString count = QStringLiteral("数值为个数");
    QTest::newRow("its entries") << QByteArray("[archive]\nmaxEntries=2\n") << "archive/maxEntries" << count;
    QTest::newRow("the weight of its zip directory")
        << QByteArray("[archive]\nmaxEntriesRead=2\n") << "archive/maxEntriesRead" << count;
    // All three surplus settings are set to 0, so none of them leaves an allowance, yet the
    // message names only maxSurplusBytes. It is a size, so its hint says that a unit such as 600MB
    // may be written too.
    QTest::newRow("what it unpacks to beyond the file")
        << QByteArray("[archive]\nmaxSurplusBytes=0\nflatSurplusPerByte=0\nsurplusPerByte=0\n")
        << "archive/maxSurplusBytes" << QStringLiteral("数值为字节数，也可带单位写，如 600MB");
    QTest::newRow("the elements of its slide")
        << QByteArray("[slide]\nmaxElements=2\n") << "slide/maxElements" << count;
}

// A lesson refused whole by a limit of the board (set low here, after the
// lesson was written): the teacher reads that it is larger than the board
// takes, where the settings file is, and the two lines to write into it,
// which then open the lesson.
void DocumentOpenTest::lessonPastALimitSaysWhichToRaise()
{
    QFETCH(QByteArray, settings);
    QFETCH(QString, key);
    QFETCH(QString, unit);
    DocumentBoard board;
    const QString file = writeCourseware(board.files.path(), "lesson", plainSlides({"s1"}));
    QVERIFY(useCoursewareSettings(board.files.path(), settings));

    board.manager->loadPPTFile(file);

    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
    const QList<QMessageBox *> boxes = boxesNaming("lesson.oxlf");
    QCOMPARE(boxes.size(), 1);
    const QString text = boxes.first()->text();
    // The boxes go before the second load, so that the count at the end sees only what that load
    // reports. The text was copied first.
    qDeleteAll(boxes);
    // A key such as "slide/maxElements" splits into the section "slide" and the name
    // "maxElements", the two parts the settings file writes on separate lines.
    const QString section = key.section(QLatin1Char('/'), 0, 0);
    const QString name = key.section(QLatin1Char('/'), 1);
    // The fixed wording is escaped because the path in it holds characters with a meaning in
    // patterns. The section and key are captured as one block, the number is left open, and the
    // text must end there.
    const QRegularExpression message(
        QRegularExpression::escape(
            QStringLiteral(
                "课件大于白板的上限，无法打开：lesson.oxlf\n该上限可在 %1 中调整，在其中写入以下两行（%2）：\n")
                .arg(QDir::toNativeSeparators(board.files.filePath("courseware.ini")), unit)) +
        QStringLiteral("(\\[%1\\]\n%2=[0-9]+)$").arg(section, name));
    const QRegularExpressionMatch match = message.match(text);
    QVERIFY2(match.hasMatch(), qPrintable(text));

    // The school writes the two lines below what it had.
    QVERIFY(useCoursewareSettings(board.files.path(), settings + match.captured(1).toUtf8() + '\n'));
    board.manager->clearCurrentOpenFile();
    board.manager->loadPPTFile(file);
    dropCoursewareSettings();
    // No new message and the lesson's own first page on show: the advised lines alone were enough.
    QCOMPARE(boxesNaming("lesson.oxlf").size(), 0);
    QCOMPARE(board.shownPageId(), QString("s1"));
}

void DocumentOpenTest::foldersAreLaidOutAndEmptiedOnClose()
{
    DocumentBoard board;
    const QByteArray picture(1000, 'p');
    // The two media files also differ in size, 1000 and 500 bytes, and the first is read back
    // below to show that its content arrived whole.
    const QString file = writeCourseware(board.files.path(), "lesson", plainSlides({"s1"}),
                                         {{"a.png", picture}, {"clip.mp4", QByteArray(500, 'v')}});
    DocumentFolders const &folders = board.manager->folders();
    const QString dated = commonToolkit::CONST_ResourceFolderPath;
    // The double slashes are part of the paths as the board builds them. QFileInfo takes the last
    // part off both sides, which leaves the dated folder to compare.
    QCOMPARE(QFileInfo(folders.workFolder()).path(), QFileInfo(dated + "//x").path());
    QVERIFY(folders.workFolder().startsWith(dated + "//"));
    QCOMPARE(folders.thumbnailFolder(), folders.workFolder() + "//pptImg");
    QCOMPARE(folders.resourceFolder(), folders.workFolder() + "//resource");
    // The thumbnail folder is there before any file has been opened.
    QVERIFY(QFileInfo(folders.thumbnailFolder()).isDir());

    board.manager->loadPPTFile(file);

    // Kept as a copy, since the next load moves on to another unpack folder and this one is
    // checked after the close.
    const QString unpack = board.manager->unpackFolder();
    QVERIFY(unpack.startsWith(folders.workFolder() + "//"));
    QCOMPARE(contents(folders.resourceFolder()), QStringList({"a.png", "clip.mp4"}));
    QFile copied(folders.resourceFolder() + "/a.png");
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), picture);
    // The unpacked media stay where the players look for them.
    const QString media = SizeControl::getInstance()->mediaFilePath;
    QVERIFY(media.startsWith(QDir(unpack).absolutePath()));
    QCOMPARE(contents(media), QStringList({"a.png", "clip.mp4"}));

    board.manager->clearCurrentOpenFile();

    // Closing empties the folders but leaves them standing, so the next file can be opened without
    // laying them out again.
    for (QString const &folder : {folders.workFolder(), folders.thumbnailFolder(), folders.resourceFolder(), unpack})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QCOMPARE(contents(folders.resourceFolder()), QStringList());
    QCOMPARE(contents(folders.thumbnailFolder()), QStringList());
    QCOMPARE(contents(unpack), QStringList());
    QCOMPARE(board.manager->getSlideCount(), 0);
    QVERIFY(board.shownPageId().isEmpty());

    board.manager->loadPPTFile(file);
    // Even the same file unpacks into a new folder the second time, so nothing from the first
    // opening can be mistaken for the second's.
    QVERIFY(board.manager->unpackFolder() != unpack);
    QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
}

void DocumentOpenTest::mediaAnswerTheScenesQueries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::newRow("media file") << "clip.mp4" << true;
    QTest::newRow("unknown name") << "other.mp4" << false;
}

void DocumentOpenTest::mediaAnswerTheScenesQueries()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    DocumentBoard board;
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "lesson", plainSlides({"s1"}), {{"clip.mp4", QByteArray(500, 'v')}}));

    QString answer;
    // Called by name through the meta-object, so the name and argument types are matched only at
    // run time. invokeMethod returns false when nothing matches, and without the check an empty
    // answer would then pass for an unknown name.
    QVERIFY(QMetaObject::invokeMethod(board.manager.get(), "onQueryResourceResult", Q_RETURN_ARG(QString, answer),
                                      Q_ARG(QString, name)));

    if (known) {
        // The answer is a path to an existing file, not the bare name that was asked for. A name
        // the lesson does not hold gives an empty string.
        QCOMPARE(QFileInfo(answer).fileName(), name);
        QVERIFY(QFileInfo(answer).isFile());
    } else {
        QCOMPARE(answer, QString());
    }
}

void DocumentOpenTest::readOnlyBoardFolderMovesToTheUsersData()
{
    QTemporaryDir blocked;
    const QString dated = commonToolkit::CONST_ResourceFolderPath;
    // The resource folder path is a global that the board reads when it is built, so it is changed
    // before the board exists and set back after the board is gone.
    commonToolkit::CONST_ResourceFolderPath = pathUnderAFile(blocked) + "//20261214";
    const QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "//" +
                            QDate::currentDate().toString("yyyyMMdd") + "//";
    {
        DocumentBoard board;
        // The work folder is already in the user's data folder before any file is opened. The load
        // then shows that unpacking follows it there.
        QVERIFY(board.manager->folders().workFolder().startsWith(perUser));
        board.manager->loadPPTFile(writeCourseware(board.files.path(), "lesson", plainSlides({"s1", "s2"})));
        QCOMPARE(board.lastSlideChange(), qMakePair(1, 2));
        QVERIFY(board.manager->unpackFolder().startsWith(perUser));
    }
    commonToolkit::CONST_ResourceFolderPath = dated;
}

void DocumentOpenTest::courswareThatCannotBeUnpackedIsReported()
{
    QTemporaryDir blocked;
    const QString dated = commonToolkit::CONST_ResourceFolderPath;
    // Saved so that later tests find the user's data folder where it was.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    commonToolkit::CONST_ResourceFolderPath = pathUnderAFile(blocked) + "//20261214";
    // On Linux this variable decides where the per-user data folder lies. With both places running
    // through a regular file there is nowhere left to unpack to.
    qputenv("XDG_DATA_HOME", pathUnderAFile(blocked).toLocal8Bit());
    {
        DocumentBoard board;
        const QString file = writeCourseware(board.files.path(), "lesson", plainSlides({"s1", "s2"}));
        board.manager->loadPPTFile(file);

        // The file holds two good slides, so page 1 of 1 shows that the blank page took their
        // place.
        QCOMPARE(board.lastSlideChange(), qMakePair(1, 1));
        QCOMPARE(board.manager->pageTable().value(board.shownPageId())->background.color, QString("#343d45"));
        const QList<QMessageBox *> boxes = boxesNaming("lesson.oxlf");
        QCOMPARE(boxes.size(), 1);
        // Closing hides the box, and boxesNaming skips hidden ones, so later tests do not count
        // it.
        boxes.first()->close();
    }
    qputenv("XDG_DATA_HOME", dataHome);
    commonToolkit::CONST_ResourceFolderPath = dated;
}

TAVLO_TEST_CLASS(DocumentOpenTest);
#include "tst_documentopen.moc"

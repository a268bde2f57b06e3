// The document manager's off-screen rendering: thumbnails of an opened file
// (and none of a file closed meanwhile), the PNG and PDF exports behind the
// progress dialog, cancel, a second request while one runs, and failure.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"
#include "EffectLessons.h"
#include "PlaybackFixtures.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardMemory.h"
#include "pages/PPTEditSliderData.h"
#include "playback/PageRenderWorker.h"
#include "shapes/GeometryTextItem.h"
#include "shapes/TextPictureLimits.h"

#include "CpuTime.h"
#include "TestRegistry.h"
#include "TestTiming.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QThread>
#include <QtTest>

namespace {

// The PDF export of 40 pages at the effect budget, in CPU time: 11.9 to
// 18.1 s on a machine loaded 3 to 4 times over (the main line before the
// board-wide budget 12.1 s on the same machine).
constexpr qint64 EffectPagesPdfCpuMs = 30000;

// Slides of one background colour each.
QList<PPTSlide> colouredSlides(QString const &prefix, int count, QColor const &colour)
{
    QList<PPTSlide> slides;
    // Counting from 1 makes ids match page numbers: prefix d gives d-1 with the shape d-1-shape.
    // The shape covers only x 100 to 400 and y 100 to 300, which leaves the rest of the page free
    // for sampling the background.
    for (int n = 1; n <= count; ++n) {
        PPTSlide made = slide(QString("%1-%2").arg(prefix).arg(n),
                              {filledRect(QString("%1-%2-shape").arg(prefix).arg(n), QRectF(100, 100, 300, 200))});
        made.background.color = colour.name();
        slides << made;
    }
    return slides;
}

QString dialogText(QQuickWidget *dialog)
{
    // A missing dialog or text gives an empty string, so callers can poll this before the dialog
    // appears and after it has gone.
    QQuickItem *text = dialog ? dialog->rootObject()->findChild<QQuickItem *>("progressText") : nullptr;
    return text ? text->property("text").toString() : QString();
}

QStringList pngsIn(QString const &folder)
{
    // QDir::Files leaves out a folder that happens to be named like a picture. Sorting is by name,
    // which puts 10.png before 2.png, so tests with more than nine pages compare only the number
    // of files.
    return QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name);
}

// A text box of one run.
Bralen::Kesh_Desktop::PPTData::PPTElement textBox(QString const &id, QRectF const &box, QString const &text,
                                                  QColor const &colour)
{
    // Built from the inside out: run, paragraph, element. Each is appended by value, so it has to
    // be complete before it goes into the next.
    Bralen::Kesh_Desktop::PPTData::PPTInline run;
    run.text = text;
    run.style.fontName = QStringLiteral("WenQuanYi Micro Hei");
    run.style.fontSize = 28;
    run.style.fill.isWorking = true;
    run.style.fill.type = QStringLiteral("solid");
    run.style.fill.color = colour.name();
    Bralen::Kesh_Desktop::PPTData::PPTParagraph paragraph;
    paragraph.style.align = QStringLiteral("Left");
    paragraph.inlines << run;
    Bralen::Kesh_Desktop::PPTData::PPTElement element;
    element.id = id;
    element.type = QStringLiteral("text");
    element.left = box.left();
    element.top = box.top();
    element.width = box.width();
    element.height = box.height();
    element.text.paragraphs << paragraph;
    return element;
}

// More text boxes than a page builds rich texts for, the last one red in
// the lower right corner.
PPTSlide slideOfManyTextBoxes(QString const &id)
{
    PPTSlide made = slide(id);
    // The grey boxes use up the limit and ten more, in rows of 20. Box 25, for example, sits at x
    // 20 + 5 * 70 = 370 and y 20 + 30 = 50. They stay clear of the corner where the red box goes.
    for (int n = 0; n < PageLimits::MaxPageRichTexts + 10; ++n)
        made.elements << textBox(QString("%1-%2").arg(id).arg(n),
                                 QRectF(20 + (n % 20) * 70, 20 + (n / 20) * 30, 60, 20), QString::number(n),
                                 Qt::darkGray);
    // Added after all the others, so it is among the boxes past the limit.
    made.elements << textBox(id + "-last", QRectF(1500, 900, 400, 60), "最后一个文本框 LAST", Qt::red);
    return made;
}

// One flat colour at full page size, so a single pixel tells whether an exported page came from
// this picture or was rendered.
QPixmap boardImage(QColor const &colour)
{
    QPixmap image(1920, 1080);
    image.fill(colour);
    return image;
}

// Exports every page as PNG into a new folder, the page on show as a
// magenta picture of the board; the folder once the export said it
// succeeded and its dialog went, empty when it did not.
QString exportedPngs(DocumentBoard &board)
{
    const QString folder = board.files.filePath("pictures");
    QDir().mkpath(folder);
    board.manager->exportPPTToImg(folder, boardImage(Qt::magenta));
    // Success must be read while the dialog is up, and only then is its going awaited. A missing
    // dialog alone would prove nothing, as it is also missing before the export has begun. Waiting
    // this way keeps the event loop running.
    const bool succeeded = QTest::qWaitFor(
        [] { return progressDialog() && dialogText(progressDialog()) == QString("导出文件成功"); }, 30000);
    return succeeded && QTest::qWaitFor([] { return !progressDialog(); }, 3000) ? folder : QString();
}

} // namespace

// Rendering goes on while the event loop runs, so these tests poll with a timeout instead of
// expecting results straight after a call. Each test has its own DocumentBoard and its own files.
class DocumentRenderTest : public QObject
{
    Q_OBJECT
private slots:
    void openedFileGetsThumbnailsInOrder();
    void anotherFileMidThumbnailsStartsAtOne();
    void dragOnPageOneWhileThumbnailsRender();
    void pngExportWithThePageOnShow();
    void pngExportOfSlidesSharingAnId();
    void pngExportOfManyTextBoxes_data();
    void pngExportOfManyTextBoxes();
    void pngExportOfPicturesTheBoardGaveBack_data();
    void pngExportOfPicturesTheBoardGaveBack();
    void pngExportOfEffectsTheBoardGaveBack();
    void secondExportWhileOneRunsIsIgnored();
    void closeIconRemovesTheExport();
    void failedExportSaysSo();
    void pdfExport();
    void pdfExportOfPagesAtTheEffectBudget();
};

void DocumentRenderTest::openedFileGetsThumbnailsInOrder()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "five", colouredSlides("p", 5, Qt::yellow)));
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 5, 30000);
    for (int call = 0; call < 5; ++call) {
        const QImage picture = board.thumbnails.at(call).at(0).value<QPixmap>().toImage();
        // A page of 1920 by 1080 brought to a width of 500 is 281.25 high, cut to 281.
        QCOMPARE(picture.size(), QSize(500, 281));
        // The sampled point lies at about (1536, 960) on the full page, since the scale is 3.84.
        // That is well outside the shape, so the background colour is what is read.
        QCOMPARE(picture.pixelColor(400, 250), QColor(Qt::yellow));
        QCOMPARE(board.thumbnails.at(call).at(1).toInt(), call + 1);
        // The third argument is true for the first thumbnail of a file and false for the rest.
        QCOMPARE(board.thumbnails.at(call).at(2).toBool(), call == 0);
    }
}

void DocumentRenderTest::anotherFileMidThumbnailsStartsAtOne()
{
    DocumentBoard board;
    const QString first = writeCourseware(board.files.path(), "first", colouredSlides("a", 30, Qt::red));
    const QString second = writeCourseware(board.files.path(), "second", colouredSlides("b", 3, Qt::blue));
    board.manager->loadPPTFile(first);
    // The first file's worker sends thumbnails that stay queued meanwhile.
    QThread::msleep(300);
    // The sleep does not run the event loop, so nothing sent so far has been delivered when the
    // file is closed. Waiting with qWait would have handed the thumbnails over and emptied the
    // case.
    board.manager->clearCurrentOpenFile();
    board.manager->loadPPTFile(second);
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 3, 30000);
    // Reaching three is not enough: leftovers of the first file could still arrive. The extra wait
    // gives them time to show up and spoil the count.
    QTest::qWait(300);
    QCOMPARE(board.thumbnails.count(), 3);
    for (int call = 0; call < 3; ++call) {
        // Numbers from 1 and the blue background together show that each thumbnail belongs to the
        // second file.
        QCOMPARE(board.thumbnails.at(call).at(1).toInt(), call + 1);
        const QImage picture = board.thumbnails.at(call).at(0).value<QPixmap>().toImage();
        QCOMPARE(picture.pixelColor(400, 250), QColor(Qt::blue));
    }
}

void DocumentRenderTest::dragOnPageOneWhileThumbnailsRender()
{
    // The worker draws copies: the teacher's drag on page 1 (which builds
    // page 1 from the same working elements and writes into them) and the
    // thumbnails never share data. scripts/tsan.sh board_document runs this
    // under ThreadSanitizer.
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "drag", colouredSlides("d", 20, Qt::green)));
    BaseGraphicsItem *shape = board.scene.queryItem("d-1-shape");
    QVERIFY(shape);
    for (int step = 1; step <= 50; ++step)
        shape->move(2, 1, false);
    // The last call carries the whole way of the drag, not one more step. The 50 steps of (2, 1)
    // add up to (100, 50), and the shape ends at (100 + 100, 100 + 50) = (200, 150). Were the
    // total added to the steps, it would end at (300, 200).
    shape->move(100, 50, true);
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 20, 30000);
    QCOMPARE(shape->dataRect().topLeft(), QPointF(200, 150));
    for (int call = 0; call < 20; ++call) {
        const QImage picture = board.thumbnails.at(call).at(0).value<QPixmap>().toImage();
        QCOMPARE(picture.pixelColor(400, 250), QColor(Qt::green));
    }
}

void DocumentRenderTest::pngExportWithThePageOnShow()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "four", colouredSlides("e", 4, Qt::cyan)));
    // Page 2 is on show, so 2.png must be the magenta picture handed in, while 3.png is rendered
    // and comes out cyan.
    board.manager->togglePPTSlider(2);
    const QString folder = exportedPngs(board);
    QVERIFY(!folder.isEmpty());
    QCOMPARE(pngsIn(folder), QStringList({"1.png", "2.png", "3.png", "4.png"}));
    QCOMPARE(QImage(folder + "/2.png").pixelColor(960, 540), QColor(Qt::magenta));
    QCOMPARE(QImage(folder + "/3.png").pixelColor(960, 540), QColor(Qt::cyan));
}

void DocumentRenderTest::pngExportOfSlidesSharingAnId()
{
    DocumentBoard board;
    const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::cyan};
    QList<PPTSlide> slides;
    for (QColor const &colour : colours) {
        PPTSlide made = slide(QStringLiteral("same"));
        made.background.color = colour.name();
        slides << made;
    }
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "same", slides));
    // With four equal ids only the position can tell which page is on show. Matching by id would
    // put the magenta picture on the wrong page or on several.
    board.manager->togglePPTSlider(3);
    const QString folder = exportedPngs(board);
    QVERIFY(!folder.isEmpty());
    QCOMPARE(pngsIn(folder), QStringList({"1.png", "2.png", "3.png", "4.png"}));
    const QList<QColor> expected = {Qt::red, Qt::green, Qt::magenta, Qt::cyan};
    for (int page = 1; page <= 4; ++page)
        QCOMPARE(QImage(folder + QStringLiteral("/%1.png").arg(page)).pixelColor(960, 540), expected.at(page - 1));
}

void DocumentRenderTest::pngExportOfManyTextBoxes_data()
{
    QTest::addColumn<bool>("visited");
    // The export either builds the page itself or meets one the board has built before. Both ways
    // must treat the text boxes past the limit alike.
    QTest::newRow("page built for the export") << false;
    QTest::newRow("page the board built") << true;
}

// Text boxes past the rich texts of their page show their text plainly on
// the board and in the export, and keep their courseware text as it was read.
void DocumentRenderTest::pngExportOfManyTextBoxes()
{
    QFETCH(bool, visited);
    DocumentBoard board;
    QList<PPTSlide> slides = colouredSlides("t", 1, Qt::white);
    slides << slideOfManyTextBoxes("boxes");
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "boxes", slides));
    if (visited) {
        board.manager->togglePPTSlider(2);
        GeometryTextItem *last = nullptr;
        for (QGraphicsItem *item : board.scene.items()) {
            auto *box = dynamic_cast<GeometryTextItem *>(item);
            // Items of other types give a null cast, and a box may have no data, so both are
            // checked before the id is read.
            if (box && box->data() && box->data()->id == "boxes-last")
                last = box;
        }
        QVERIFY(last);
        QVERIFY(last->drawsPlainly());
        // Drawing plainly must not touch the data: still one paragraph, with the run's text
        // unchanged.
        QCOMPARE(last->data()->text.paragraphs.size(), 1);
        QCOMPARE(last->data()->text.paragraphs.first().inlines.first().text, QString("最后一个文本框 LAST"));
        // Back to page 1, so that page 2 is rendered for the export. Left on show, it would be
        // replaced by the magenta picture and the red text could not be found.
        board.manager->togglePPTSlider(1);
    }
    const QString folder = exportedPngs(board);
    QVERIFY(!folder.isEmpty());
    const QImage page = QImage(folder + "/2.png").convertToFormat(QImage::Format_RGB32);
    int red = 0;
    // The area covers the last box, x 1500 to 1900 and y 900 to 960, and 20 rows below it. The
    // bounds of the image are checked too, because pixelColor needs a valid position.
    for (int y = 900; y < 980 && y < page.height(); ++y) {
        for (int x = 1500; x < 1900 && x < page.width(); ++x) {
            const QColor pixel = page.pixelColor(x, y);
            // Adds 1 for a clearly red pixel. White fails on green and blue, and the dark grey of
            // the other boxes fails on red, so only the last box can raise the count.
            red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    QVERIFY2(red > 200, qPrintable(QString("%1 red pixels").arg(red)));
}

void DocumentRenderTest::pngExportOfPicturesTheBoardGaveBack_data()
{
    QTest::addColumn<bool>("visited");
    QTest::newRow("page built for the export") << false;
    QTest::newRow("page the board showed and gave its pictures back") << true;
}

// A page the board turned away from gave its pictures back; its export
// decodes them again: the picture and the shape it fills show.
void DocumentRenderTest::pngExportOfPicturesTheBoardGaveBack()
{
    QFETCH(bool, visited);
    DocumentBoard board;
    // This green differs from Qt::green and from the white of page 1, so a match means the picture
    // itself was decoded.
    QImage green(1200, 800, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    PPTElement picture = placedElement("picture", QStringLiteral("image"), QRectF(100, 100, 600, 400));
    picture.image.name = QStringLiteral("green.png");
    PPTElement filled = filledRect("filled", QRectF(900, 100, 400, 300));
    // The shape refers to the same file as the picture element, so one image has to serve both an
    // element and a fill.
    filled.shape.fill.type = QStringLiteral("image");
    filled.shape.fill.image = QStringLiteral("green.png");
    QList<PPTSlide> slides = colouredSlides("g", 1, Qt::white);
    slides << slide(QStringLiteral("pictures"), {picture, filled});
    // The buffer must be open for writing before save. Its bytes then go into the courseware under
    // the name both elements use.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QVERIFY(green.save(&png, "PNG"));
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "pictures", slides, {{"green.png", png.data()}}));
    if (visited) {
        // Showing page 2 and leaving it again is what makes the board give its pictures back. It
        // also puts page 1 on show, so that page 2 is rendered.
        board.manager->togglePPTSlider(2);
        board.manager->togglePPTSlider(1);
    }
    const QString folder = exportedPngs(board);
    QVERIFY(!folder.isEmpty());
    const QImage page(folder + "/2.png");
    // The two points are the centres of the elements: (400, 300) in the picture and (1100, 250) in
    // the filled shape.
    QCOMPARE(page.pixelColor(400, 300), QColor(0, 200, 0));
    QCOMPARE(page.pixelColor(1100, 250), QColor(0, 200, 0));
}

namespace {

// A full-page rectangle with a drop shadow and a reflection: its pictures
// take some 17 MB of the board's budget for pages left.
PPTElement fullPageShadowed(QString const &id)
{
    PPTElement made = filledRect(id, QRectF(0, 0, 1920, 1080), Qt::darkCyan);
    made.shadow.isWorking = true;
    made.shadow.color = QStringLiteral("#ff000000");
    made.shadow.blur = 10;
    made.shadow.distance = 10;
    made.shadow.direction = 135;
    made.reflection.isWorking = true;
    made.reflection.offset = 0.5;
    made.reflection.opacity = 0.5;
    return made;
}

} // namespace

// A page the board turned away from gave its shadow back to the board's
// budget for pages left; its export draws the shadow again.
void DocumentRenderTest::pngExportOfEffectsTheBoardGaveBack()
{
    DocumentBoard board;
    PPTElement box = filledRect(QStringLiteral("box"), QRectF(200, 200, 400, 300), Qt::blue);
    box.shadow.isWorking = true;
    box.shadow.color = QStringLiteral("#ff000000");
    box.shadow.distance = 40;
    box.shadow.direction = 135;
    box.shadow.opacity = 0.8;
    QList<PPTSlide> slides = colouredSlides("shadowed", 1, Qt::white);
    // Replaces the shape that colouredSlides made, leaving the shadowed box alone on a white page.
    slides.first().elements = {box};
    for (int n = 2; n <= 9; ++n)
        slides << slide(QStringLiteral("heavy-%1").arg(n), {fullPageShadowed(QStringLiteral("heavy-%1").arg(n))});
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "effects", slides));
    // Page 1 is left first, then seven heavy pages, with page 9 staying on show. At some 17 MB
    // each those seven come to about 119 MB, which pushes the oldest page's shadow out of the
    // budget.
    for (int n = 1; n <= 9; ++n)
        board.manager->togglePPTSlider(n);
    BaseGraphicsItem *shadowed = board.manager->pageTable().value("shadowed-1")->queryItem("box");
    QVERIFY(shadowed);
    // The export is only worth checking if the shadow is really gone by now. A kept shadow would
    // make the pixels below come out right without being drawn again.
    QVERIFY2(!shadowed->shadowItem(), "page 1 kept its shadow");
    QVERIFY(board.manager->keptPageBytes() <= BoardMemory::KeptPagePictureBytes);

    const QString folder = exportedPngs(board);
    QVERIFY(!folder.isEmpty());
    const QImage page = QImage(folder + "/1.png").convertToFormat(QImage::Format_RGB32);
    // The box ends at (600, 500). A shadow 40 away on the diagonal is shifted by about 28 each way
    // and reaches (628, 528), so (620, 520) lies in the shadow alone. Black at opacity 0.8 over
    // white leaves about 51, below the 100 allowed. The point (700, 600) is past both.
    QVERIFY2(page.pixelColor(620, 520).red() < 100, qPrintable(page.pixelColor(620, 520).name()));
    QCOMPARE(page.pixelColor(700, 600), QColor(Qt::white));
}

void DocumentRenderTest::secondExportWhileOneRunsIsIgnored()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "many", colouredSlides("f", 12, Qt::cyan)));
    const QString first = board.files.filePath("first");
    const QString second = board.files.filePath("second");
    QDir().mkpath(first);
    QDir().mkpath(second);
    board.manager->exportPPTToImg(first, boardImage(Qt::black));
    // Asked for before the event loop has run again, so the first export is surely still under
    // way.
    board.manager->exportPPTToImg(second, boardImage(Qt::black));
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(progressDialog()), QString("导出文件成功"), 30000);
    QCOMPARE(pngsIn(first).size(), 12);
    QCOMPARE(pngsIn(second).size(), 0);
    // The export counts as running until its dialog has gone, so a request made while the success
    // text still shows could be ignored.
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 30000);
    // Once it has ended, the next request runs.
    board.manager->exportPPTToImg(second, boardImage(Qt::black));
    QTRY_COMPARE_WITH_TIMEOUT(pngsIn(second).size(), 12, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 30000);
}

void DocumentRenderTest::closeIconRemovesTheExport()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "three", colouredSlides("g", 3, Qt::cyan)));
    const QString folder = board.files.filePath("pictures");
    QDir().mkpath(folder);
    board.manager->exportPPTToImg(folder, boardImage(Qt::black));
    // The close icon in the second that reads success.
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(progressDialog()), QString("导出文件成功"), 30000);
    QCOMPARE(pngsIn(folder).size(), 3);
    // The function belongs to the dialog's QML root, so it is called by name. It acts at once: the
    // folder is checked right after the call, without waiting. Cancelling removes the whole
    // folder, even when every page has been written.
    QMetaObject::invokeMethod(progressDialog()->rootObject(), "cancelExport");
    QVERIFY(!QFileInfo::exists(folder));
    QTRY_VERIFY(!progressDialog());

    // The close icon while pages are still being written (the next file
    // opened as the board window opens one: the last one closed first).
    QDir().mkpath(folder);
    board.manager->clearCurrentOpenFile();
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "long", colouredSlides("h", 40, Qt::cyan)));
    board.manager->exportPPTToImg(folder, boardImage(Qt::black));
    // Text other than 0 % shows that the export has moved on, and with 40 pages there is plenty
    // left to write when the cancel comes.
    QTRY_VERIFY_WITH_TIMEOUT(progressDialog() && dialogText(progressDialog()) != QString("进度:0 %"), 30000);
    QMetaObject::invokeMethod(progressDialog()->rootObject(), "cancelExport");
    QVERIFY(!QFileInfo::exists(folder));
    QTRY_VERIFY(!progressDialog());
    // Progress still on its way from the cancelled export must not bring the dialog back, hence
    // the second look after a pause.
    QTest::qWait(200);
    QVERIFY(!progressDialog());
}

void DocumentRenderTest::failedExportSaysSo()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "five", colouredSlides("k", 5, Qt::cyan)));
    const QString folder = board.files.filePath("pictures");
    // A folder in the place of the third picture makes writing that page fail, whatever rights the
    // user running the test has. The same call makes the parent folder.
    QDir().mkpath(folder + "/3.png");
    board.manager->exportPPTToImg(folder, boardImage(Qt::black));
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(progressDialog()), QString("导出文件失败"), 30000);
    // The success dialog goes away by itself. This wait shows that the failure dialog stays until
    // it is closed.
    QTest::qWait(1500);
    QVERIFY(progressDialog());
    // Pages written before the failure are not left behind. The blocking folder is not listed,
    // because only files count.
    QCOMPARE(pngsIn(folder), QStringList());
    QMetaObject::invokeMethod(progressDialog()->rootObject(), "cancelExport");
    QTRY_VERIFY(!progressDialog());
}

void DocumentRenderTest::pdfExport()
{
    DocumentBoard board;
    board.manager->loadPPTFile(writeCourseware(board.files.path(), "three", colouredSlides("m", 3, Qt::cyan)));
    const QString target = board.files.filePath("lesson.pdf");
    board.manager->exportPPTToPDF(target, boardImage(Qt::black));
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(progressDialog()), QString("导出文件成功"), 30000);
    QProcess info;
    // Needs the pdfinfo tool on the path. If it cannot be started, waitForFinished returns false
    // and the test fails there.
    info.start("pdfinfo", {target});
    QVERIFY(info.waitForFinished(30000));
    // The line end in the pattern keeps a count such as 30 from passing as 3.
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 30000);
}

// The PDF export of 40 pages each at the page's budget of effect pictures,
// in the CPU time of the whole process.
void DocumentRenderTest::pdfExportOfPagesAtTheEffectBudget()
{
    DocumentBoard board;
    board.view.resize(1920, 1080);
    board.view.Init();
    board.manager->loadPPTFile(EffectLessons::pagesOfHundredShadowedRectangles(board.files.path(), 40));
    QTRY_VERIFY_WITH_TIMEOUT(!board.shownPageId().isEmpty(), 30000);
    // Thumbnail workers of the opened file must be finished before the timer starts, since their
    // CPU time would be counted as part of the export.
    QTRY_VERIFY_WITH_TIMEOUT(!PageRenderWorker::anyAtWork(), 120000);
    const QString target = board.files.filePath("effects.pdf");
    TestSupport::CpuTimer spent;
    spent.start();
    board.manager->exportPPTToPDF(target, boardImage(Qt::black));
    // The wait is in wall time and far longer than the CPU limit, so a loaded machine does not end
    // the test before the limit is checked.
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(progressDialog()), QString("导出文件成功"), 300000);
    // Read as soon as success shows, before pdfinfo runs and the output is searched. The figure is
    // printed ahead of the checks, so a failing run reports it too.
    const qint64 cpuMs = spent.elapsed();
    qInfo().noquote() << QStringLiteral("40 pages at the effect budget exported in %1 ms of CPU").arg(cpuMs);
    QProcess info;
    info.start("pdfinfo", {target});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+40\\n")));
    // The limit grows with Slowdown: a factor of 2, for example, would allow 60000 ms.
    QVERIFY2(cpuMs <= EffectPagesPdfCpuMs * TestSupport::Slowdown, qPrintable(QString::number(cpuMs)));
    QTRY_VERIFY_WITH_TIMEOUT(!progressDialog(), 3000);
}

TAVLO_TEST_CLASS(DocumentRenderTest);
#include "tst_documentrender.moc"

// The PNG and PDF exports: files, the board's own image for the page on
// show, progress, cancel and what it removes, late reports, and writes that
// fail.
#include "playback/ExportPPT2ImgModule.h"
#include "playback/ExportPpt2Pdfmodule.h"

#include "FileSizeLimit.h"
#include "RenderFixtures.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Twice the 960 x 540 slide that RenderDocument::add makes by default, so slides are exported
// scaled by 2.
const QSize ScreenSize(1920, 1080);

// n counts from 1 and the six colours repeat: page 7 gives (7 - 1) % 6 = 0, red again.
// Neighbouring pages always differ.
QColor pageColour(int n)
{
    static const QList<QColor> colours = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan, Qt::magenta};
    return colours.at((n - 1) % colours.size());
}

void addPages(RenderDocument &document, int count)
{
    for (int n = 1; n <= count; ++n)
        document.add(QString("page-%1").arg(n), pageColour(n));
}

// Hands a worker its whole input, which must be done before start() and again before each further
// run. The target is a folder for the PNG export and a file path for the PDF export. current
// counts from 0 and names the page on show, for which the worker takes the board image instead of
// rendering the page.
template <typename Worker>
void prepare(Worker &worker, RenderDocument const &document, QString const &target, int current, QImage const &board)
{
    worker.setSaveFolderPath(target);
    worker.setImgSize(ScreenSize, ScreenSize);
    worker.setPPTData(document.ids, document.table);
    worker.setCurImg(current, QPixmap::fromImage(board));
}

// Lists files only, so a folder named 3.png is left out; failedPngStopsAndRemovesWhatItWrote
// relies on that.
QStringList pngsIn(QString const &folder)
{
    return QDir(folder).entryList({"*.png"}, QDir::Files, QDir::Name);
}

// pdfinfo's page count and the size of page 1 in points.
bool pdfInfo(QString const &path, int &pages, QSizeF &size)
{
    QProcess info;
    info.start("pdfinfo", {path});
    // A missing program, a run of more than 30 seconds and an error code all end here, with pages
    // and size untouched.
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return false;
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch count = QRegularExpression("Pages:\\s+(\\d+)").match(text);
    const QRegularExpressionMatch box = QRegularExpression("Page size:\\s+([\\d.]+) x ([\\d.]+) pts").match(text);
    if (!count.hasMatch() || !box.hasMatch())
        return false;
    pages = count.captured(1).toInt();
    size = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    return true;
}

// Allows each colour channel a difference of 4 and ignores alpha, which absorbs what the PDF's
// lossy pictures lose.
bool near(QColor const &actual, QColor const &expected)
{
    return qAbs(actual.red() - expected.red()) <= 4 && qAbs(actual.green() - expected.green()) <= 4 &&
           qAbs(actual.blue() - expected.blue()) <= 4;
}

// Page n of the PDF at 10 dots per inch.
QImage pdfPage(QString const &path, int n, QString const &folder)
{
    const QString prefix = folder + QString("/page%1").arg(n);
    QProcess raster;
    // The same number as first and last page picks one page, and -singlefile keeps the page number
    // out of the file name, so the result is exactly prefix.png. At 10 dots per inch a page 1920
    // points wide gives about 1920 / 72 x 10 = 267 pixels.
    raster.start("pdftoppm",
                 {"-png", "-r", "10", "-f", QString::number(n), "-l", QString::number(n), "-singlefile", path, prefix});
    if (!raster.waitForFinished(30000) || raster.exitCode() != 0)
        return QImage();
    return QImage(prefix + ".png");
}

// Everything in the folder, hidden files included.
QStringList entriesIn(QString const &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The reports of a worker reach this thread only while it processes events. So the tests call
// finish() before they read a spy, and the tests that cancel choose by that whether the cancel
// falls before or after delivery.
class ExportWorkerTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pngPagesWithTheBoardImageForThePageOnShow();
    void pdfPagesAtTheScreenSize();
    void savePdfWritesOnePagePerPixmap();
    void cancelRemovesThisExportsFilesOnly_data();
    void cancelRemovesThisExportsFilesOnly();
    void cancelAfterTheEndRemovesTheFinishedOutput();
    void failedPngStopsAndRemovesWhatItWrote();
    void failedPdfIsReported();
    void workerRunsAgainAfterAnExport();
    void aFileThatWasThereIsReplacedOnlyByAWholeExport_data();
    void aFileThatWasThereIsReplacedOnlyByAWholeExport();
};

void ExportWorkerTest::initTestCase()
{
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QFAIL("pdfinfo (poppler-utils, scripts/test-packages.txt) is missing");
}

void ExportWorkerTest::pngPagesWithTheBoardImageForThePageOnShow()
{
    QTemporaryDir folder;
    RenderDocument document;
    addPages(document, 4);
    // None of the page colours, so 2.png can match it only if the worker used the board image.
    const QImage board = plainImage(QColor(10, 20, 30));
    ExportPPT2ImgModule worker;
    QSignalSpy progress(&worker, &ExportPPT2ImgModule::sigProgressValueChanged);
    prepare(worker, document, folder.path(), 1, board);
    worker.start();
    QVERIFY(finish(worker));

    QCOMPARE(pngsIn(folder.path()), QStringList({"1.png", "2.png", "3.png", "4.png"}));
    QCOMPARE(QImage(folder.filePath("2.png")).convertToFormat(QImage::Format_ARGB32), board);
    for (int n : {1, 3, 4}) {
        const QImage page(folder.filePath(QString("%1.png").arg(n)));
        QCOMPARE(page.size(), ScreenSize);
        QCOMPARE(page.pixelColor(960, 540), pageColour(n));
    }
    // Page 2 is on show and its step, 2 / 4 = 0.5, is not reported; pages 1, 3 and 4 are.
    QCOMPARE(reportedValues(progress), QList<double>({0, 0.25, 0.75, 1.0}));
}

void ExportWorkerTest::pdfPagesAtTheScreenSize()
{
    QTemporaryDir folder;
    RenderDocument document;
    addPages(document, 3);
    const QString target = folder.filePath("lesson.pdf");
    ExportPpt2Pdfmodule worker;
    QSignalSpy progress(&worker, &ExportPpt2Pdfmodule::sigProgressValueChanged);
    // Page 1 would render red, so magenta in the file shows that the board image was used.
    prepare(worker, document, target, 0, plainImage(Qt::magenta));
    worker.start();
    QVERIFY(finish(worker));

    int pages = 0;
    QSizeF size;
    QVERIFY(pdfInfo(target, pages, size));
    QCOMPARE(pages, 3);
    // One point for each screen pixel, with a slack of 1 point for rounding in the file.
    QVERIFY2(qAbs(size.width() - 1920.2) <= 1 && qAbs(size.height() - 1080.1) <= 1,
             qPrintable(QString("%1 x %2 pt").arg(size.width()).arg(size.height())));
    const QList<double> values = reportedValues(progress);
    // The PDF export reports page 1 too, although it is the page on show: 0 at the start, then one
    // step of 1 / 3 for each page.
    QCOMPARE(values.size(), 4);
    QCOMPARE(values.at(0), 0.0);
    QCOMPARE(values.at(1), 1.0 / 3);
    QCOMPARE(values.at(2), 2.0 / 3);
    QCOMPARE(values.at(3), 1.0);
    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(),
             "pdftoppm (poppler-utils, scripts/test-packages.txt) is missing: the PDF pages cannot be read back");
    const QImage first = pdfPage(target, 1, folder.path());
    const QImage third = pdfPage(target, 3, folder.path());
    QVERIFY(!first.isNull() && !third.isNull());
    // The PDF keeps pictures in a lossy form.
    QVERIFY(near(first.pixelColor(first.width() / 2, first.height() / 2), Qt::magenta));
    QVERIFY(near(third.pixelColor(third.width() / 2, third.height() / 2), pageColour(3)));
}

void ExportWorkerTest::savePdfWritesOnePagePerPixmap()
{
    QTemporaryDir folder;
    const QString target = folder.filePath("pictures.pdf");
    ExportPpt2Pdfmodule worker;
    worker.setSaveFolderPath(target);
    // An empty list succeeds and creates no file.
    QVERIFY(worker.savePdf({}));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(worker.savePdf({QPixmap::fromImage(plainImage(Qt::red, QSize(960, 540))),
                            QPixmap::fromImage(plainImage(Qt::blue, QSize(960, 540)))}));
    int pages = 0;
    QSizeF size;
    QVERIFY(pdfInfo(target, pages, size));
    QCOMPARE(pages, 2);
    // The page takes its size from the picture, here 960 x 540, not from a screen size, as none
    // was set.
    QVERIFY(qAbs(size.width() - 960.1) <= 1 && qAbs(size.height() - 540.05) <= 1);
}

void ExportWorkerTest::cancelRemovesThisExportsFilesOnly_data()
{
    QTest::addColumn<bool>("foreignFile");
    QTest::newRow("folder of its own") << false;
    QTest::newRow("folder with another file") << true;
}

void ExportWorkerTest::cancelRemovesThisExportsFilesOnly()
{
    QFETCH(bool, foreignFile);
    QTemporaryDir root;
    const QString folder = root.filePath("export");
    QVERIFY(QDir().mkpath(folder));
    if (foreignFile) {
        QFile other(folder + "/notes.txt");
        QVERIFY(other.open(QIODevice::WriteOnly));
    }
    RenderDocument document;
    // With 40 pages a step is 1 / 40 = 0.025, so the first report above 0.04 is 0.05, after two
    // pages, and plenty remains to cancel.
    addPages(document, 40);
    ExportPPT2ImgModule worker;
    QSignalSpy progress(&worker, &ExportPPT2ImgModule::sigProgressValueChanged);
    QList<int> filesWhenCancelled;
    // The teacher cancels once two pages are written.
    connect(&worker, &ExportPPT2ImgModule::sigProgressValueChanged, this, [&](double value) {
        // The list doubles as a flag: only the first report past the limit counts files and
        // cancels.
        if (value > 0.04 && filesWhenCancelled.isEmpty()) {
            filesWhenCancelled << pngsIn(folder).size();
            worker.setIsExit(true);
        }
    });
    prepare(worker, document, folder, 0, plainImage(Qt::black));
    worker.start();
    // This macro keeps processing events, which the cancel needs: with a bare wait() the lambda
    // would not run before the thread had finished.
    QTRY_VERIFY_WITH_TIMEOUT(worker.isFinished(), 60000);
    QVERIFY(finish(worker));

    QCOMPARE(filesWhenCancelled.size(), 1);
    QVERIFY(filesWhenCancelled.first() >= 2);
    QVERIFY(!progress.isEmpty());
    QVERIFY(reportedValues(progress).last() < 1.0);
    // The folder goes when the export leaves it empty and stays when another file is in it.
    QCOMPARE(QFileInfo::exists(folder), foreignFile);
    if (foreignFile)
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"notes.txt"}));
}

void ExportWorkerTest::cancelAfterTheEndRemovesTheFinishedOutput()
{
    // Everything is written and reported, nothing delivered yet: the cancel
    // removes the files and the reports stay away.
    QTemporaryDir root;
    const QString folder = root.filePath("export");
    QVERIFY(QDir().mkpath(folder));
    const QString pdf = root.filePath("lesson.pdf");
    RenderDocument document;
    addPages(document, 3);
    ExportPPT2ImgModule pngs;
    ExportPpt2Pdfmodule pages;
    QSignalSpy pngProgress(&pngs, &ExportPPT2ImgModule::sigProgressValueChanged);
    QSignalSpy pdfProgress(&pages, &ExportPpt2Pdfmodule::sigProgressValueChanged);
    prepare(pngs, document, folder, 0, plainImage(Qt::black));
    prepare(pages, document, pdf, 0, plainImage(Qt::black));
    pngs.start();
    pages.start();
    // wait() blocks without processing events, so both threads are done while their reports are
    // still queued here.
    QVERIFY(pngs.wait(60000) && pages.wait(60000));
    QCOMPARE(pngsIn(folder).size(), 3);
    QVERIFY(QFileInfo::exists(pdf));

    pngs.setIsExit(true);
    pages.setIsExit(true);
    // Events are delivered only now; the counts of 0 below show that the cancel also held back the
    // queued reports.
    QVERIFY(finish(pngs) && finish(pages));
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(pdf));
    QCOMPARE(pngProgress.count(), 0);
    QCOMPARE(pdfProgress.count(), 0);
}

void ExportWorkerTest::failedPngStopsAndRemovesWhatItWrote()
{
    QTemporaryDir folder;
    // A folder where page 3 goes: its write fails, also for root.
    QVERIFY(QDir().mkpath(folder.filePath("3.png")));
    RenderDocument document;
    addPages(document, 5);
    ExportPPT2ImgModule worker;
    QSignalSpy progress(&worker, &ExportPPT2ImgModule::sigProgressValueChanged);
    QSignalSpy failed(&worker, &ExportPPT2ImgModule::sigExportFailed);
    // Page 5 is on show, so page 3 is one the worker renders itself.
    prepare(worker, document, folder.path(), 4, plainImage(Qt::black));
    worker.start();
    QVERIFY(finish(worker));

    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), folder.filePath("3.png"));
    // Pages 1 and 2 come before the failure, so their files must be gone; the folder 3.png is not
    // the export's and stays.
    QCOMPARE(pngsIn(folder.path()), QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"3.png"}));
    QVERIFY(!reportedValues(progress).contains(1.0));
}

void ExportWorkerTest::failedPdfIsReported()
{
    QTemporaryDir folder;
    QFile plain(folder.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("x");
    plain.close();
    // The parent of the target is a file, so the PDF cannot be created there whatever the user's
    // rights are.
    const QString target = folder.filePath("plain/lesson.pdf");
    RenderDocument document;
    addPages(document, 2);
    ExportPpt2Pdfmodule worker;
    QSignalSpy progress(&worker, &ExportPpt2Pdfmodule::sigProgressValueChanged);
    QSignalSpy failed(&worker, &ExportPpt2Pdfmodule::sigExportFailed);
    prepare(worker, document, target, 0, plainImage(Qt::black));
    worker.start();
    QVERIFY(finish(worker));
    QCOMPARE(failed.count(), 1);
    QVERIFY(!reportedValues(progress).contains(1.0));
    worker.setSaveFolderPath(target);
    QVERIFY(!worker.savePdf({QPixmap::fromImage(plainImage(Qt::red, QSize(10, 10)))}));
    QCOMPARE(QFile(folder.filePath("plain")).size(), qint64(1));
}

void ExportWorkerTest::workerRunsAgainAfterAnExport()
{
    QTemporaryDir first;
    QTemporaryDir second;
    RenderDocument document;
    addPages(document, 2);
    ExportPPT2ImgModule worker;
    QSignalSpy progress(&worker, &ExportPPT2ImgModule::sigProgressValueChanged);
    prepare(worker, document, first.path(), 0, plainImage(Qt::black));
    worker.start();
    QVERIFY(finish(worker));
    prepare(worker, document, second.path(), 1, plainImage(Qt::black));
    worker.start();
    QVERIFY(finish(worker));
    QCOMPARE(pngsIn(first.path()).size(), 2);
    QCOMPARE(pngsIn(second.path()).size(), 2);
    // The first run has page 1 on show and leaves out its 0.5. The second has page 2 on show,
    // whose step would be the last, and the closing 1.0 is reported all the same.
    QCOMPARE(reportedValues(progress), QList<double>({0, 1.0, 0, 0.5, 1.0}));
    // A cancelled later export removes its own files, never an earlier one's.
    QTemporaryDir third;
    prepare(worker, document, third.path(), 0, plainImage(Qt::black));
    worker.start();
    // wait() instead of finish(): the cancel comes after the files are written but before the
    // reports are delivered.
    QVERIFY(worker.wait(60000));
    worker.setIsExit(true);
    QCOMPARE(pngsIn(third.path()).size(), 0);
    QCOMPARE(pngsIn(second.path()).size(), 2);
}

void ExportWorkerTest::aFileThatWasThereIsReplacedOnlyByAWholeExport_data()
{
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<QString>("ending");
    // Gives nine rows, five for pictures and four for the PDF, with names such as "PDF, full
    // disk".
    for (bool pdf : {false, true}) {
        const char *kind = pdf ? "PDF" : "pictures";
        for (const char *ending : {"cancel", "failure", "full disk", "success", "cancel after the end"}) {
            // A PDF has no page of its own to fail at.
            if (!pdf || qstrcmp(ending, "failure") != 0)
                QTest::addRow("%s, %s", kind, ending) << pdf << QString(ending);
        }
    }
}

// The teacher's own files at the export's targets (1.png and 2.png of a
// folder, or the PDF) stay byte for byte unless the export completes.
void ExportWorkerTest::aFileThatWasThereIsReplacedOnlyByAWholeExport()
{
    QFETCH(bool, pdf);
    QFETCH(QString, ending);
    QTemporaryDir root;
    const QString folder = root.filePath("export");
    QVERIFY(QDir().mkpath(folder));
    const QStringList teachers = pdf ? QStringList{"lesson.pdf"} : QStringList{"1.png", "2.png"};
    for (QString const &name : teachers) {
        QFile own(QDir(folder).filePath(name));
        QVERIFY(own.open(QIODevice::WriteOnly) && own.write("the teacher's " + name.toUtf8()) > 0);
    }
    // A failure at a folder in page 4's place, or at the first write past a
    // size limit.
    const bool fullDisk = ending == "full disk";
    const bool fails = fullDisk || ending == "failure";
    if (ending == "failure")
        QVERIFY(QDir().mkpath(QDir(folder).filePath("4.png")));
    // Taken with the obstacle folder in place and with hidden files, so a leftover of any name
    // makes the later comparison fail.
    const QStringList before = entriesIn(folder);
    // A cancel needs pages left to do when the first report past 0.04 arrives; the other endings
    // need just enough pages to go beyond the teacher's two.
    const int pageCount = ending == "cancel" ? 40 : 5;
    RenderDocument document;
    addPages(document, pageCount);

    std::unique_ptr<PageExportWorker> worker;
    if (pdf)
        worker = std::make_unique<ExportPpt2Pdfmodule>();
    else
        worker = std::make_unique<ExportPPT2ImgModule>();
    const QString target = pdf ? QDir(folder).filePath("lesson.pdf") : folder;
    // The board image has the colour of page 1, so the loop at the end can check that page like
    // the others.
    prepare(*worker, document, target, 0, plainImage(pageColour(1)));
    QSignalSpy failed(worker.get(), &PageExportWorker::sigExportFailed);
    bool cancelled = false;
    if (ending == "cancel") {
        connect(worker.get(), &PageExportWorker::sigProgressValueChanged, this, [&](double value) {
            if (value > 0.04 && !cancelled) {
                cancelled = true;
                worker->setIsExit(true);
            }
        });
    }
    {
        // The limit exists only in the full disk rows and ends with this block, so it covers the
        // export but not the reading afterwards.
        std::unique_ptr<TestSupport::FileSizeLimit> limit;
        if (fullDisk)
            limit = std::make_unique<TestSupport::FileSizeLimit>(1024);
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 60000);
    }
    QVERIFY(finish(*worker));
    // Unlike in cancelAfterTheEndRemovesTheFinishedOutput, the reports have been delivered by now,
    // so this cancel meets an export that is complete for both sides.
    if (ending == "cancel after the end")
        worker->setIsExit(true);
    QCOMPARE(cancelled, ending == "cancel");
    QCOMPARE(failed.count(), fails ? 1 : 0);

    if (ending == "cancel" || fails) {
        QCOMPARE(entriesIn(folder), before);
        for (QString const &name : teachers) {
            QFile own(QDir(folder).filePath(name));
            QVERIFY(own.open(QIODevice::ReadOnly));
            QCOMPARE(own.readAll(), "the teacher's " + name.toUtf8());
        }
        return;
    }
    // The export put its own pages in their place; a cancel after the end
    // takes away only the files it made.
    if (pdf) {
        // Holds for the late cancel too: the PDF that replaced the teacher's stays, as taking it
        // away would leave neither.
        int pages = 0;
        QSizeF size;
        QVERIFY(pdfInfo(target, pages, size));
        QCOMPARE(pages, pageCount);
        QCOMPARE(entriesIn(folder), QStringList{"lesson.pdf"});
        return;
    }
    // After a late cancel 1.png and 2.png remain with the export's pages in them, while 3.png to
    // 5.png, which replaced nothing, are gone.
    QStringList expected = teachers;
    if (ending == "success")
        expected << "3.png"
                 << "4.png"
                 << "5.png";
    QCOMPARE(entriesIn(folder), expected);
    for (int n = 1; n <= expected.size(); ++n)
        QCOMPARE(QImage(QDir(folder).filePath(QString("%1.png").arg(n))).pixelColor(960, 540), pageColour(n));
}

TAVLO_TEST_CLASS(ExportWorkerTest);
#include "tst_export.moc"

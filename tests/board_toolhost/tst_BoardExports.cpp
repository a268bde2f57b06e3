// The export panel's entries in the board window: every page as a picture
// into a folder the window makes, or as one PDF, with the page on show as the
// board draws it; a folder that cannot be made; a cancel; and the copy of
// the open courseware file.
#include "CommandBoard.h"

#include "PlainCourseware.h"
#include "TestRegistry.h"
#include "canvas/ImageItem.h"
#include "playback/PPTDocManager.h"
#include "scene/MyScene.h"
#include "selection/MultiSelectedRectItem.h"
#include "widgets/panels/ExportPanel.h"
#include "window/MainPlayWindow.h"
#include "window/PluginManager.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsProxyWidget>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ToolHost;

namespace {

// One colour per slide, all different, so that a page missing, repeated or out of order shows in
// its pixels. None of them is close to Drawn.
const QStringList SlideColours = {"#2266aa", "#22aa66", "#aa8822"};
const QColor Drawn(0xD0, 0x20, 0x20);
// An upper limit, not a delay: the waits using it end as soon as their condition holds.
constexpr int ExportTimeoutMs = 60000;

// The document manager's export progress dialog on screen, or null.
QQuickWidget *documentProgressDialog()
{
    // The dialog is recognised by the name of its QML file, so renaming that file has to be
    // followed here.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *quick = qobject_cast<QQuickWidget *>(widget);
        if (quick && quick->isVisible() && quick->source().toString().endsWith(QLatin1String("MyprogressDialog.qml")))
            return quick;
    }
    return nullptr;
}

QString dialogText(QQuickWidget *dialog)
{
    // A missing dialog or text item gives an empty string, so exportedPages() can poll this before
    // the dialog has come up.
    QQuickItem *text = dialog ? dialog->rootObject()->findChild<QQuickItem *>(QStringLiteral("progressText")) : nullptr;
    return text ? text->property("text").toString() : QString();
}

QStringList pngsIn(QString const &folder)
{
    // Sorting by name puts 1.png to 3.png in page order. The order is textual, so it matches the
    // pages only up to nine.
    return QDir(folder).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// A board with the three-slide lesson open, on its second page, where a
// picture of colour Drawn covers the middle of the page (as the teacher put
// it there: the courseware itself does not have it).
struct LessonBoard : CommandBoard
{
    // The order matters: the picture goes onto the page on show, so the second page has to be
    // turned to before it is added.
    explicit LessonBoard(QString const &lesson)
    {
        window->LoadFile(lesson);
        window->documentManager()->togglePPTSlider(2);
        QPixmap picture(800, 450);
        picture.fill(Drawn);
        window->scene()->addPixmap(picture);
    }
};

// The page of a PDF as a picture (pdftoppm, 20 dots per inch).
QImage pdfPage(QString const &pdf, int page, QString const &folder)
{
    // With -singlefile pdftoppm adds no page number to the prefix, so each call writes the same
    // page.png. The picture is loaded before the next call replaces it.
    const QString prefix = QDir(folder).filePath(QStringLiteral("page"));
    const QString number = QString::number(page);
    // Not zero also when the program cannot be started. The null picture then fails the caller's
    // isNull() check.
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {"-f", number, "-l", number, "-r", "20", "-png", "-singlefile", pdf, prefix}) != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}

QString pdfInfo(QString const &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    // Empty when pdfinfo does not start or does not end in time; exportedPages() then reads a page
    // count of 0 and returns no pages.
    return info.waitForFinished(30000) ? QString::fromUtf8(info.readAllStandardOutput()) : QString();
}

// Exports every page of the board, as pictures into the folder or as the
// PDF file, and reads the pages back (the PDF's at 20 dots per inch); none
// when the export did not end.
QList<QImage> exportedPages(CommandBoard &board, bool pdf, QString const &target)
{
    if (pdf)
        emit board.window->exportPanel()->sigExportPpt(target);
    else
        emit board.window->exportPanel()->sigExportImage(target);
    // The wait keeps the event loop running and ends on the dialog's success text. Text left by an
    // earlier export would end it at once, so that dialog has to be gone before the next call.
    if (!QTest::qWaitFor([] { return dialogText(documentProgressDialog()) == QStringLiteral("导出文件成功"); },
                         ExportTimeoutMs))
        return {};
    QList<QImage> pages;
    if (pdf) {
        // Takes the 3 out of a line such as "Pages:          3".
        const QRegularExpression count(QStringLiteral("Pages:\\s+(\\d+)\\n"));
        const int pageCount = count.match(pdfInfo(target)).captured(1).toInt();
        for (int page = 1; page <= pageCount; ++page)
            pages << pdfPage(target, page, QFileInfo(target).path());
    } else {
        for (QString const &png : pngsIn(target))
            pages << QImage(QDir(target).filePath(png));
    }
    return pages;
}

int differingPixels(QImage const &a, QImage const &b)
{
    // Pictures of different size count as differing in all of a's pixels. A null a gives 0, the
    // same as equal pictures, so callers have to rule that out first.
    if (a.size() != b.size())
        return a.width() * a.height();
    // Both are brought to one format, so that the values compared do not depend on how each
    // picture was stored.
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            differing += first.pixel(x, y) != second.pixel(x, y);
    }
    return differing;
}

// Each channel may be off by the tolerance, and alpha is not looked at. With a tolerance of 6 a
// red of 34 matches 40 but not 41.
bool near(QColor const &a, QColor const &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The lesson file is written once and shared, while boards and output folders are made anew in
// each test, so no export finds files from another.
class BoardExportsTest : public QObject
{
    Q_OBJECT

private slots:
    // A failure here makes QtTest leave out the tests, which could not open the lesson anyway.
    void initTestCase()
    {
        m_lesson = m_files.filePath(QStringLiteral("lesson.oxlf"));
        QVERIFY(TestSupport::writePlainCourseware(m_lesson, SlideColours));
    }

    void everyPageIsExportedWithThePageOnShow_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pictures into a folder the window makes") << false;
        QTest::newRow("PDF") << true;
    }

    void everyPageIsExportedWithThePageOnShow()
    {
        QFETCH(bool, pdf);
        LessonBoard board(m_lesson);
        QTemporaryDir out;
        // Neither of the two nested folders exists yet, so the window has to make both, under
        // names outside ASCII.
        const QString target = out.filePath(pdf ? QStringLiteral("lesson.pdf") : QStringLiteral("白板/第一课"));
        const QList<QImage> pages = exportedPages(board, pdf, target);
        // An export that did not end gives an empty list, so this check also guards the at() calls
        // below.
        QCOMPARE(pages.size(), 3);
        if (!pdf)
            QCOMPARE(pngsIn(target), QStringList({"1.png", "2.png", "3.png"}));
        // PNG pages are exact; the PDF's come back through a rasteriser.
        const int tolerance = pdf ? 6 : 0;
        for (int page = 1; page <= 3; ++page) {
            const QImage &picture = pages.at(page - 1);
            QVERIFY(!picture.isNull());
            // The PDF's pages are rasterised at 20 dots per inch, so only the pictures have the
            // board's size.
            if (!pdf)
                QCOMPARE(picture.size(), QSize(1920, 1080));
            const QColor background(SlideColours.at(page - 1));
            // Only the page on show carries what was put on the board.
            const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            QVERIFY2(near(middle, page == 2 ? Drawn : background, tolerance),
                     qPrintable(QStringLiteral("page %1: %2").arg(page).arg(middle.name())));
            // The corner lies outside the 800 x 450 picture, so it has the slide's own colour on
            // the second page too.
            QVERIFY(near(picture.pixelColor(2, 2), background, tolerance));
        }
        // Nobody closes the dialog here: after a success it has to go by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!documentProgressDialog(), 30000);
    }

    // The selection's frame, its handles and its tool bar are the teacher's
    // tools, not the page: an export made with a picture selected equals
    // the one made before.
    void anExportWithASelectionEqualsTheExportWithout_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("pictures") << false;
        QTest::newRow("PDF") << true;
    }

    void anExportWithASelectionEqualsTheExportWithout()
    {
        QFETCH(bool, pdf);
        LessonBoard board(m_lesson);
        auto *picture = new ImageItem;
        QPixmap drawn(480, 270);
        drawn.fill(QColor(QStringLiteral("#3b6ea5")));
        picture->setImg(drawn);
        picture->setDataBound(QRectF(300, 200, 480, 270));
        picture->drawFinish();
        board.window->scene()->addNewItem(picture, false, true);
        QTemporaryDir out;
        // The two exports get names of their own, so the second does not meet the files of the
        // first.
        const QString name = pdf ? QStringLiteral("%1.pdf") : QStringLiteral("%1");
        const QList<QImage> unselected = exportedPages(board, pdf, out.filePath(name.arg("unselected")));
        // The first dialog must be gone before the second export, or its success text would end
        // the next wait before any new page was written.
        QTRY_VERIFY_WITH_TIMEOUT(!documentProgressDialog(), 4000);

        board.window->scene()->onSelectItemChanged({picture});
        auto *frame = dynamic_cast<MultiSelectedRectItem *>(board.window->scene()->selectionFrame());
        QVERIFY(frame);
        // The tool bar has to be on show before the export, or its absence from the pages would
        // prove nothing.
        QTRY_VERIFY(frame->toolProxy()->isVisible());
        const QList<QImage> selected = exportedPages(board, pdf, out.filePath(name.arg("selected")));
        QCOMPARE(selected.size(), 3);
        QCOMPARE(unselected.size(), 3);
        for (int page = 0; page < 3; ++page) {
            QVERIFY(!selected.at(page).isNull());
            const int differing = differingPixels(selected.at(page), unselected.at(page));
            // No tolerance is needed even for the PDF, because both exports pass through the same
            // rasteriser at the same resolution.
            QVERIFY2(differing == 0,
                     qPrintable(QStringLiteral("page %1: %2 pixels differ").arg(page + 1).arg(differing)));
        }
        // The board itself still shows the selection.
        QVERIFY(frame->isVisible() && frame->opacity() == 1.0 && frame->toolProxy()->isVisible());
    }

    void aFolderThatCannotBeMadeFailsAndStartsNothing()
    {
        LessonBoard board(m_lesson);
        QTemporaryDir out;
        // A plain file stands where the parent folder would have to be, so making the folder fails
        // whatever rights the user has.
        const QString file = out.filePath(QStringLiteral("notes.txt"));
        QVERIFY(writeFile(file, "notes"));
        MessageBoxes boxes;
        emit board.window->exportPanel()->sigExportImage(file + QStringLiteral("/pictures"));
        QCOMPARE(boxes.seen, QStringList{"error|导出文件失败"});
        // An export started despite the error could show its dialog a little later, so the check
        // waits for a moment.
        QTest::qWait(300);
        QVERIFY(!documentProgressDialog());
        QCOMPARE(contents(file), QByteArray("notes"));
        // The exact listing shows that nothing was left beside the file.
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"notes.txt"});
    }

    void aCancelRemovesOnlyWhatTheExportWrote_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("folderHadAFile");
        QTest::newRow("pictures into a new folder") << false << false;
        QTest::newRow("pictures beside a file of the teacher's") << false << true;
        // The folder is made only for rows with a file in it, so this row gives the PDF a folder
        // that already exists.
        QTest::newRow("PDF") << true << true;
    }

    void aCancelRemovesOnlyWhatTheExportWrote()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, folderHadAFile);
        LessonBoard board(m_lesson);
        QTemporaryDir out;
        const QString folder = out.filePath(QStringLiteral("export"));
        const QString own = QDir(folder).filePath(QStringLiteral("notes.txt"));
        if (folderHadAFile) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(writeFile(own, "notes"));
        }
        const QString target = pdf ? QDir(folder).filePath(QStringLiteral("lesson.pdf")) : folder;
        if (pdf)
            emit board.window->exportPanel()->sigExportPpt(target);
        else
            emit board.window->exportPanel()->sigExportImage(target);
        // The cancel is called on the dialog's root object, so the dialog has to be up first.
        QTRY_VERIFY_WITH_TIMEOUT(documentProgressDialog(), ExportTimeoutMs);
        // The close icon, at the latest in the second that reads success.
        QVERIFY(QMetaObject::invokeMethod(documentProgressDialog()->rootObject(), "cancelExport"));
        QTRY_VERIFY(!documentProgressDialog());
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("1.png"))));
        QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("lesson.pdf"))));
        // A folder made by the export goes with it, and one that was there before stays. That is
        // why existence has to equal folderHadAFile.
        QCOMPARE(QFileInfo::exists(folder), folderHadAFile);
        if (folderHadAFile)
            QCOMPARE(contents(own), QByteArray("notes"));
    }

    void coursewareCopyShowsProgressAndACancelRemovesOnlyItsCopy()
    {
        QTemporaryDir files;
        const QString open = files.filePath(QStringLiteral("lesson.oxlf"));
        // This is no readable courseware: the copies are judged by their bytes alone.
        QVERIFY(writeFile(open, "courseware bytes"));
        CommandBoard board;
        board.window->LoadFile(open);
        ViewManager *panels = board.window->viewManager();

        const QString first = files.filePath(QStringLiteral("first.oxlf"));
        emit board.window->exportPanel()->sigExportBralenFile(first);
        // The copy is complete when the emit returns, while the progress dialog stays up and
        // closes later by itself.
        QCOMPARE(contents(first), QByteArray("courseware bytes"));
        QVERIFY(panels->progressDialog());
        QTRY_VERIFY_WITH_TIMEOUT(!panels->progressDialog(), 30000);

        const QString second = files.filePath(QStringLiteral("second.oxlf"));
        const QString third = files.filePath(QStringLiteral("third.oxlf"));
        emit board.window->exportPanel()->sigExportBralenFile(second);
        // Follows the second copy without a wait, so the cancel below has to apply to the third
        // and leave the finished second one in place.
        emit board.window->exportPanel()->sigExportBralenFile(third);
        QuickPanel *dialog = panels->progressDialog();
        QVERIFY(dialog);
        QVERIFY(QMetaObject::invokeMethod(dialog->rootObject(), "cancelExport"));
        QVERIFY(!QFile::exists(third));
        QCOMPARE(contents(second), QByteArray("courseware bytes"));
        QCOMPARE(contents(first), QByteArray("courseware bytes"));
        QCOMPARE(contents(open), QByteArray("courseware bytes"));
    }

    void coursewareCopyFailsWithOneErrorAndTouchesNothing_data()
    {
        QTest::addColumn<QString>("openFile"); // "" none, "gone" a vanished file
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("no open file") << QString() << false;
        QTest::newRow("open file vanished") << "gone" << false;
        QTest::newRow("target exists") << "lesson.oxlf" << true;
        // "self" makes the open lesson the target as well, so a copy that emptied its target first
        // would destroy the lesson.
        QTest::newRow("target is the open file") << "self" << true;
    }

    void coursewareCopyFailsWithOneErrorAndTouchesNothing()
    {
        QFETCH(QString, openFile);
        QFETCH(bool, targetExists);
        QTemporaryDir files;
        const QString lesson = files.filePath(QStringLiteral("lesson.oxlf"));
        QVERIFY(writeFile(lesson, "courseware bytes"));
        QString target = files.filePath(QStringLiteral("target.oxlf"));
        if (targetExists)
            QVERIFY(writeFile(target, "earlier export"));
        CommandBoard board;
        // No gone.oxlf is ever written, so the window gets a path without a file. The "self"
        // branch also points target at the lesson, by the assignment within the call.
        if (openFile == QLatin1String("gone"))
            board.window->LoadFile(files.filePath(QStringLiteral("gone.oxlf")));
        else if (openFile == QLatin1String("self"))
            board.window->LoadFile(target = lesson);
        else if (!openFile.isEmpty())
            board.window->LoadFile(lesson);
        // Read only now, because the "self" row has just changed which file the target is.
        const QByteArray before = contents(target);

        // Set up after LoadFile(), so that a box shown while loading is not taken for the export's
        // error.
        MessageBoxes boxes;
        emit board.window->exportPanel()->sigExportBralenFile(target);
        QCOMPARE(boxes.seen, QStringList{"error|导出文件失败"});
        QVERIFY(!board.window->viewManager()->progressDialog());
        QCOMPARE(contents(target), before);
    }

private:
    // Lives as long as the test object, so the lesson is there for every board, and removes the
    // folder at the end.
    QTemporaryDir m_files;
    QString m_lesson;
};

TAVLO_TEST_CLASS(BoardExportsTest);
#include "tst_BoardExports.moc"

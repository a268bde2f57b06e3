// The board window's commands: the more-tools entries and the minimise
// button reach the tool plug-ins, captured pictures land on the page, media
// files are placed by kind, and the overlays and the teaching-tool chooser
// open.
#include "CommandBoard.h"
#include "DecoderProcess.h"

#include "FileDialogAnswer.h"
#include "HostilePictures.h"
#include "MediaFixtures.h"
#include "MessageCapture.h"
#include "StandInJournal.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"
#include "WarningBoxes.h"
#include "canvas/GraphicsItemTypes.h"
#include "canvas/ImageItem.h"
#include "input/UIManager.h"
#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "scene/MyGraphicsView.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/overlays/Light.h"
#include "widgets/overlays/Myveil.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/MainToolPanel.h"
#include "window/MainPlayWindow.h"
#include "window/PluginManager.h"
#include "window/QuickPanel.h"
#include "window/ViewManager.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsItem>
#include <QGraphicsProxyWidget>
#include <QQuickItem>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace ToolHost;

namespace {

// Shared by capture() and the spotlight test, so the colour put in and the colour looked for stay
// the same.
const QColor Captured(0x2E, 0x7D, 0xC6);

// The whole screen, pop-ups included.
QImage screenShot()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

// Calls the root's invokable capture() by name, so the test needs no header of the plug-in. It
// returns false when there is no such method to call. For a root living in the calling thread the
// call runs directly, so the checks can follow at once.
bool capture(QObject *root, QSize const &size)
{
    return QMetaObject::invokeMethod(root, "capture", Q_ARG(QColor, Captured), Q_ARG(QSize, size));
}

} // namespace

// Each test function builds a CommandBoard of its own and compares it with what it held or showed
// before the command. Functions ending in _data only supply the rows for the test of the same
// name.
class BoardCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before the first test, so the call comes before any board is made
    // here.
    void initTestCase() { TestSupport::skipKernelDisplaySink(); }

    // Checks the tool entries by their journal lines and the lock screen by a pixel of the screen.
    // The saved pictures are not compared with anything, but a save that fails also fails the
    // test.
    void moreToolsEntriesOpenTheToolPlugins()
    {
        CommandBoard board;
        // QImage::save() makes no folders, so this one has to be there first. An existing folder
        // is fine with mkpath().
        QDir().mkpath(QStringLiteral(TOOLHOST_SCREENSHOT_DIR));
        emit board.tools()->signal_Timer();
        // Read right after the emit, so the request has to reach the plug-in within it, and
        // exactly once.
        QCOMPARE(journal(QStringLiteral("Timer.createWidget")).size(), 1);
        // For a look by eye: the board with the timer and the more-tools panel.
        board.window->viewManager()->showMoreToolPanel();
        QVERIFY(board.tools()->isVisible());
        // Lets the event loop paint the panel and the timer before the grab, which could otherwise
        // miss them.
        QTest::qWait(100);
        QVERIFY(screenShot().save(QStringLiteral(TOOLHOST_SCREENSHOT_DIR "/board-more-tools.png")));

        emit board.tools()->signal_Calculator();
        emit board.tools()->signal_Nestra();
        emit board.tools()->signal_ScreenShot();
        QCOMPARE(journal(QStringLiteral("Calculator.createWidget")).size(), 1);
        QCOMPARE(journal(QStringLiteral("Nestra.createWidget")).size(), 1);
        QCOMPARE(journal(QStringLiteral("ScreenShot.createWidget")).size(), 1);
        emit board.tools()->signal_ZoomIn();
        // The prefix leaves the size open, so comparing with a list of one checks both that a
        // single picture was handed over and that it has the board's full size.
        QCOMPARE(journal(QStringLiteral("Magnifier.setPixmap")), QStringList{"Magnifier.setPixmap(1920x1080)"});

        // Shown first, so that the check after locking can tell that the panel was closed by it.
        board.window->viewManager()->showMoreToolPanel();
        emit board.tools()->signal_LockScreen();
        QVERIFY(!board.tools()->isVisible());
        QTest::qWait(100);
        const QImage locked = screenShot();
        // The pixel lies 20 from the right and bottom edges of a 1920 x 1080 screen, so black
        // there means the cover reaches into the far corner.
        QCOMPARE(locked.pixelColor(1900, 1060), QColor(Qt::black));
        QVERIFY(locked.save(QStringLiteral(TOOLHOST_SCREENSHOT_DIR "/board-locked.png")));
    }

    // The rows take the two ways a picture comes in: the screenshot tool writes it into the
    // board's pixmap, the overlay board sends it with its signal. The second size exceeds 1920 x
    // 1080 both ways, so any scaling to fit would show.
    void capturedPictureLandsCentredAsOneUndoStep_data()
    {
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<QSize>("size");
        QTest::newRow("screenshot tool") << false << QSize(300, 200);
        QTest::newRow("overlay board, larger than the screen") << true << QSize(2400, 1300);
    }

    void capturedPictureLandsCentredAsOneUndoStep()
    {
        QFETCH(bool, overlay);
        QFETCH(QSize, size);
        CommandBoard board;
        // Noted before the command, so that the new picture can be told from the items the board
        // starts with.
        const QSet<BaseGraphicsItem *> itemsBefore = board.items();
        const int stepsBefore = board.undoSteps();

        QObject *tool = board.folder.root(overlay ? Tool::Lumbo : Tool::ScreenShot);
        if (overlay) {
            board.window->leftToolBar()->btnMinimize->click();
            QCOMPARE(journal(QStringLiteral("Lumbo.showLumbo")).size(), 1);
        } else {
            emit board.tools()->signal_ScreenShot();
            QVERIFY(QMetaObject::invokeMethod(tool, "showDesktop", Q_ARG(bool, false)));
        }
        // Needed before the capture: were the board still on show, the visible check after it
        // would pass without proving that the capture brings the board back.
        QVERIFY(board.window->isHidden());
        QVERIFY(capture(tool, size));
        QVERIFY(board.window->isVisible());

        // The cast gives null both when nothing was added and when the new item is of another
        // kind, so one check covers both.
        auto *picture = dynamic_cast<ImageItem *>(board.added(itemsBefore));
        QVERIFY(picture);
        // The middle of the page is (960, 540). A 300 x 200 picture starts at (810, 440); a 2400 x
        // 1300 one starts at (-240, -110) and hangs over the page on all sides at its full size.
        const QRectF expected(960 - size.width() * 0.5, 540 - size.height() * 0.5, size.width(), size.height());
        QCOMPARE(picture->mapRectToScene(picture->dataRect()), expected);
        QVERIFY(!picture->isSelected());
        QCOMPARE(board.undoSteps(), stepsBefore + 1);
    }

    void withoutTheOverlayBoardMinimiseKeepsTheBoard()
    {
        // The folder holds the timer's file alone, so there is no overlay board to switch to.
        CommandBoard board({Tool::Timer});
        board.window->leftToolBar()->btnMinimize->click();
        // Gives a delayed hide or minimise the chance to happen before the window is judged.
        QTest::qWait(50);
        QVERIFY(board.window->isVisible());
        QVERIFY(!board.window->isMinimized());
    }

    // The file name selects both the file that the test writes and the messages it expects. A new
    // row therefore needs its own branch in the test, or its file gets the text "not a picture".
    void mediaEntryPlacesTheFileByKind_data()
    {
        QTest::addColumn<QString>("file"); // empty: the dialog is cancelled
        QTest::addColumn<int>("kind");     // the placed item's type, 0 for none
        QTest::addColumn<QSize>("pictureSize");
        QTest::newRow("upper-case MP4") << "clip.MP4" << int(BoardItemType::Video) << QSize();
        QTest::newRow("GIF") << "loop.GIF" << int(BoardItemType::Gif) << QSize();
        QTest::newRow("gifv") << "loop.gifv" << int(BoardItemType::Gif) << QSize();
        QTest::newRow("mp3") << "tone.mp3" << int(BoardItemType::Audio) << QSize();
        QTest::newRow("upper-case WAV") << "tone.WAV" << int(BoardItemType::Audio) << QSize();
        // The expected width is half of 1920 and the height follows the picture's shape: 400 x 225
        // gives 960 x 540, and 12000 x 9000 gives 960 x 720.
        QTest::newRow("jpg at half the screen") << "photo.jpg" << int(BoardItemType::Base) << QSize(960, 540);
        // Needs the picture reader that decodes a JPEG past its pixel budget
        // at the size asked for (refused until then): decoded to fit the
        // screen, placed at half of it.
        QTest::newRow("phone photo of 12000 x 9000, with the reader decoding past its budget")
            << "phone.jpg" << int(BoardItemType::Base) << QSize(960, 720);
        // Scanners save TIFF: decoded to fit the screen, placed at half of it.
        QTest::newRow("scan saved as TIFF") << "scan.tif" << int(BoardItemType::Base) << QSize(960, 540);
        // From here on nothing may be placed. A kind of 0 sends these rows into the test's first
        // block, which checks the log and the warnings instead.
        QTest::newRow("unreadable jpg") << "broken.jpg" << 0 << QSize();
        QTest::newRow("photo, the picture decoder missing") << "nodecoder.jpg" << 0 << QSize();
        // At four bytes a pixel this would take 1.6 GB, so the refusal has to name the declared
        // size rather than end in an attempt to decode.
        QTest::newRow("PNG declaring 20000 x 20000") << "huge.png" << 0 << QSize();
        QTest::newRow("GIF declaring 20000 x 20000") << "huge.gif" << 0 << QSize();
        QTest::newRow("unknown suffix") << "notes.txt" << 0 << QSize();
        QTest::newRow("cancelled") << QString() << 0 << QSize();
    }

    void mediaEntryPlacesTheFileByKind()
    {
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QSize, pictureSize);
        QTemporaryDir media;
        const QString path = file.isEmpty() ? QString() : media.filePath(file);
        // The contents need not match the suffix: clip.MP4 is written as a motion-JPEG AVI and
        // loop.gifv as a plain GIF. Matching the start of the name lets both loop files share a
        // branch, while broken.jpg and notes.txt fall through to the last one.
        if (file.startsWith(QLatin1String("clip")))
            QVERIFY(TestSupport::writeMjpegAvi(path, QSize(64, 48), 10, 5));
        else if (file.startsWith(QLatin1String("loop")))
            QVERIFY(TestSupport::writeGif(path, QSize(40, 30), {Qt::red, Qt::blue}));
        else if (file == QLatin1String("tone.mp3"))
            QVERIFY(TestSupport::writeSilentMp3(path, 2.2));
        else if (file == QLatin1String("tone.WAV"))
            QVERIFY(TestSupport::writeTone(path, 2.2));
        else if (file == QLatin1String("photo.jpg"))
            QVERIFY(QImage(400, 225, QImage::Format_RGB32).save(path, "JPG"));
        else if (file == QLatin1String("scan.tif"))
            QVERIFY(TestSupport::TeacherPictures::photo(QSize(3200, 1800)).save(path, "TIFF"));
        else if (file == QLatin1String("nodecoder.jpg"))
            QVERIFY(QImage(400, 225, QImage::Format_RGB32).save(path, "JPG"));
        else if (file == QLatin1String("phone.jpg"))
            QVERIFY(TestSupport::TeacherPictures::photo(QSize(12000, 9000)).save(path, "JPG"));
        else if (file == QLatin1String("huge.png"))
            QVERIFY(writeFile(path, TestSupport::HostilePictures::palettePng(QSize(20000, 20000))));
        else if (file == QLatin1String("huge.gif"))
            QVERIFY(writeFile(path, TestSupport::HostilePictures::gifDeclaring(QSize(20000, 20000))));
        else if (!file.isEmpty())
            QVERIFY(writeFile(path, "not a picture"));

        CommandBoard board;
        const QSet<BaseGraphicsItem *> itemsBefore = board.items();
        const int stepsBefore = board.undoSteps();
        MessageCapture log;
        // Has to be set before the entry is triggered, as it answers the next dialog. The null
        // path of the cancelled row stands for a dialog closed without a choice.
        TestSupport::answerNextFileDialog(path);
        // The picture is decoded beside the board's thread: the missing
        // decoder stays named until it has been refused.
        const auto restoreDecoder = qScopeGuard([] { DecoderProcess::useProgram(QString()); });
        // Only the media file was written to this temporary folder, so the program named here does
        // not exist and cannot be started.
        if (file == QLatin1String("nodecoder.jpg"))
            DecoderProcess::useProgram(media.filePath(QStringLiteral("tavlo2-picture-decoder")));
        emit board.tools()->signal_MultiMedia();

        if (!kind) {
            const bool picture = file == QLatin1String("broken.jpg") || file == QLatin1String("huge.png") ||
                                 file == QLatin1String("nodecoder.jpg");
            // The refusal may come after the emit has returned. Without waiting for its log line,
            // the checks below would pass while the picture was still being worked on.
            if (picture)
                QTRY_COMPARE(log.containing({"QPixmap is NULL"}).size(), 1);
            QCOMPARE(board.items(), itemsBefore);
            QCOMPARE(board.undoSteps(), stepsBefore);
            QCOMPARE(log.containing({"QPixmap is NULL"}).size(), picture ? 1 : 0);
            if (file.startsWith(QLatin1String("huge")))
                QCOMPARE(log.containing({"declares 20000 x 20000 pixels"}).size(), 1);
            // The teacher is told which picture is not shown, and why.
            const QStringList warnings = TestSupport::messageBoxesShown();
            // The oversized GIF warns the teacher like the refused pictures but leaves no
            // null-pixmap line in the log, so it is counted here and not in picture.
            const bool said = picture || file == QLatin1String("huge.gif");
            QCOMPARE(warnings.filter(file).size(), said ? 1 : 0);
            if (file.startsWith(QLatin1String("huge")))
                QCOMPARE(warnings.filter(QStringLiteral("20000 x 20000")).size(), 1);
            // Why, in words that fit: no decoder is no budget passed.
            if (file == QLatin1String("nodecoder.jpg"))
                QCOMPARE(warnings.filter(QStringLiteral("缺少图片解码程序")).size(), 1);
            if (file == QLatin1String("broken.jpg"))
                QCOMPARE(warnings.filter(QStringLiteral("不支持此图片格式")).size(), 1);
            return;
        }
        // Placement may follow the emit by some time. The heaviest row decodes 108 million pixels,
        // and the wait ends as soon as an item appears.
        QTRY_VERIFY_WITH_TIMEOUT(board.added(itemsBefore), 30000);
        BaseGraphicsItem *placed = board.added(itemsBefore);
        QCOMPARE(placed->type(), kind);
        // Rows with a default QSize, which is invalid, state no size: for them the kind and the
        // undo step are what counts.
        if (pictureSize.isValid())
            QCOMPARE(placed->mapRectToScene(placed->dataRect()).size(), QSizeF(pictureSize));
        QCOMPARE(board.undoSteps(), stepsBefore + 1);
        if (auto *audio = dynamic_cast<AudioItem *>(placed)) {
            // The player takes the file on the turn after it stands, in the
            // middle of the screen.
            QTRY_COMPARE(audio->player()->player()->currentMedia().request().url(), QUrl::fromLocalFile(path));
            // The widget may come later than the item, so it is awaited before its position is
            // read.
            QTRY_VERIFY_WITH_TIMEOUT(audio->getWidget(), 10000);
            QCOMPARE(audio->getWidget()->sceneBoundingRect().center().toPoint(), QPoint(960, 540));
            // The tone files are written with 2.2 seconds of sound; the display shows whole
            // seconds.
            QTRY_COMPARE(audio->player()->getDurationTime(), QStringLiteral("00:02"));
        }
    }

    // The media dialog comes with the first import, and later imports reuse it
    // (it keeps the folder last chosen).
    void theMediaDialogIsMadeOnTheFirstImport()
    {
        // Finds the dialogs by their window title among the top-level widgets, so a changed title
        // has to be changed here as well.
        const auto mediaDialogs = [] {
            QSet<QFileDialog *> found;
            for (QWidget *window : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<QFileDialog *>(window); dialog && dialog->windowTitle() == "多媒体")
                    found.insert(dialog);
            return found;
        };
        // (Dialogs of boards closed earlier may go meanwhile: only new ones count.)
        const QSet<QFileDialog *> before = mediaDialogs();
        CommandBoard board;
        // An empty difference means that building a board made no media dialog.
        QCOMPARE(mediaDialogs() - before, QSet<QFileDialog *>());

        // A null answer cancels the dialog, so both imports end without placing anything and only
        // the dialog itself is compared.
        TestSupport::answerNextFileDialog(QString());
        emit board.tools()->signal_MultiMedia();
        const QSet<QFileDialog *> made = mediaDialogs() - before;
        QCOMPARE(made.size(), 1);
        TestSupport::answerNextFileDialog(QString());
        emit board.tools()->signal_MultiMedia();
        // The set holds pointers, so equality rules out both a second dialog and a replacement of
        // the first.
        QCOMPARE(mediaDialogs() - before, made);
    }

    void spotlightAndCurtainCloseAndAreDeleted()
    {
        CommandBoard board;
        board.window->LoadFile(QString());
        QPixmap picture(400, 300);
        picture.fill(Captured);
        board.window->scene()->addPixmap(picture);
        emit board.tools()->signal_Light();
        // The QPointer turns null when the spotlight is deleted, which is how the deletion is
        // noticed further down; a plain pointer would dangle.
        QPointer<Light> light = board.window->findChild<Light *>();
        QVERIFY(light);
        QVERIFY(light->isVisible());
        // The spotlight shows the board's page as drawn, not itself.
        QPixmap seen;
        // The signal carries a pointer to a local pixmap for the receiver to fill. It is read on
        // the next line, so the receiver has to run within the emit.
        emit light->getShowPixmap(&seen);
        QCOMPARE(seen.size(), QSize(1920, 1080));
        // A 400 x 300 picture in the middle of the page covers x from 760 to 1160 and y from 390
        // to 690. This pixel lies within it, and (100, 100) lies on the bare page.
        QCOMPARE(seen.toImage().pixelColor(960, 540), Captured);
        QCOMPARE(seen.toImage().pixelColor(100, 100), board.window->view()->grab().toImage().pixelColor(100, 100));
        emit light->sigClose();
        // Polled, because the deletion may wait for the event loop.
        QTRY_VERIFY(light.isNull());

        emit board.tools()->signal_Cover();
        QPointer<Myveil> curtain = board.window->findChild<Myveil *>();
        QVERIFY(curtain);
        QVERIFY(curtain->isVisible());
        emit curtain->sigClose();
        QTRY_VERIFY(curtain.isNull());
    }

    void rulerChooserOpensAboveTheMoreButtonAndClosesTheMoreTools()
    {
        CommandBoard board;
        board.window->viewManager()->showMoreToolPanel();
        QVERIFY(board.tools()->isVisible());
        emit board.tools()->signal_Ruler();
        QVERIFY(!board.tools()->isVisible());
        QuickPanel *chooser = board.window->rulerPanel();
        QVERIFY(chooser->isVisible());
        // The chooser's position is compared in screen coordinates, so the button's corner is
        // mapped to them too.
        const QPoint more = board.window->centralToolBar()->btnMore->mapToGlobal(QPoint(0, 0));
        // The chooser's middle lines up with the button's left edge, and its bottom is 20 above
        // the button. For a button at (1000, 1000) and a chooser of 300 x 200 that gives (850,
        // 780).
        QCOMPARE(chooser->pos(), QPoint(more.x() - chooser->width() / 2, more.y() - chooser->height() - 20));
    }

    void volumePopupDrivesOnlyThePlayerThatAskedLast()
    {
        QTemporaryDir media;
        const QString tone = media.filePath(QStringLiteral("tone.wav"));
        QVERIFY(TestSupport::writeTone(tone, 0.5));
        CommandBoard board;
        // The window is the parent and deletes both players, so the test does not.
        auto *first = new AudioControlWidget(board.window.get(), tone);
        auto *second = new AudioControlWidget(board.window.get(), tone);
        first->move(100, 600);
        second->move(700, 500);
        const int firstVolume = first->getVolum();
        ViewManager *panels = board.window->viewManager();
        UIManager::GetInstance()->setVolumTool(first);
        // The second request comes while the popup still serves the first player, so it has to
        // take the popup over.
        UIManager::GetInstance()->setVolumTool(second);
        QuickPanel *popup = panels->volumePopup();
        QVERIFY(popup && popup->rootObject());
        QVERIFY(popup->isVisible());
        // Measured from the place the second player was moved to, (700, 500): 270 to the right of
        // its left edge, with the popup's bottom 10 above its top.
        QCOMPARE(popup->pos(), QPoint(700 + 270, 500 - popup->height() - 10));

        // Emits the popup's signal by name. QML passes untyped arguments as QVariant, so the
        // argument has to be given as one.
        QVERIFY(QMetaObject::invokeMethod(popup->rootObject(), "sigVolumChange", Q_ARG(QVariant, 77)));
        QCOMPARE(second->getVolum(), 77);
        QCOMPARE(first->getVolum(), firstVolume);
        panels->hidePanel(nullptr);
        QVERIFY(popup->isHidden());
    }
};

TAVLO_TEST_CLASS(BoardCommandsTest);
#include "tst_BoardCommands.moc"

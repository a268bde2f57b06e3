// The board window's pages: what LoadFile and the menu's open entry put on
// the board, the page bar and the page panel turning and adding pages, the
// page panel's pictures, and undo reaching the page a step belongs to.
#include "WindowFixture.h"

#include "BoardDump.h"
#include "FileDialogAnswer.h"
#include "MediaCourseware.h"
#include "MessageCapture.h"
#include "PlainCourseware.h"
#include "TestRegistry.h"
#include "ZipFixture.h"
#include "media/VideoControlWidget.h"
#include "playback/DocumentSettings.h"
#include "playback/LoadPPTModule.h"
#include "playback/PPTDocManager.h"
#include "scene/MyScene.h"
#include "undo/RecordManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_6.h"
#include "widgets/kit/PushButton_Basic.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/ErasePanel.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "widgets/panels/MainMenuPanel.h"
#include "widgets/panels/PagePanel.h"
#include "widgets/panels/RightMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using WindowFixture::click;
using WindowFixture::drag;

namespace {

const QStringList SlideColours = {"#2266aa", "#22aa66", "#aa8822"};
const QString BlankPage = QStringLiteral("#343d45");

QString pageNumber(MainPlayWindow const &window)
{
    return window.pageBar()->btnPageNumber->text();
}

// The board away from every bar.
QColor boardColour(MainPlayWindow &window)
{
    return window.grab().toImage().pixelColor(960, 300);
}

// The page panel's thumbnail of a page (1-based); null when there is none.
PushButton_6 *thumbnail(MainPlayWindow const &window, int page)
{
    for (PushButton_6 *button : window.pagePanel()->findChildren<PushButton_6 *>())
        if (button->pageNumber() == page)
            return button;
    return nullptr;
}

// Opens the path on the window and waits for the page panel's pictures of
// its pages (the thumbnail worker sends them after the first page shows).
bool open(MainPlayWindow &window, QString const &path)
{
    window.LoadFile(path);
    const int pages = pageNumber(window).section('/', 1).toInt();
    return QTest::qWaitFor([&] { return window.pagePanel()->getPageSize() == pages; }, 10000);
}

// Everything of the board that a failed open must leave as it was: the
// items of every page, the pages and the one on show, the page bar and the
// page panel, undo and redo, the open file and what lies in the work folder.
struct BoardState
{
    explicit BoardState(MainPlayWindow &window)
        : items(BoardDump::of(*window.scene(), window.documentManager()->pageTable().values()))
        , pages(window.documentManager()->pageList())
        , shownPage(window.documentManager()->currentPageId())
        , pageNumber(::pageNumber(window))
        , thumbnails(window.pagePanel()->getPageSize())
        , undoEnabled(window.centralToolBar()->btnUndo->isEnabled())
        , redoEnabled(window.centralToolBar()->btnRedo->isEnabled())
        , undoSteps(RecordManager::GetInstance()->undoCount())
        , redoSteps(RecordManager::GetInstance()->redoCount())
        , openFile(window.openFile())
    {
        const QDir work(window.documentManager()->folders().workFolder());
        QDirIterator it(work.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            workFolder << work.relativeFilePath(it.next());
        workFolder.sort();
    }

    // Where the other state differs from this one; empty when it does not.
    QString difference(BoardState const &other) const
    {
        const QString items = BoardDump::difference(this->items, other.items);
        if (!items.isEmpty())
            return items;
        const auto said = [](QStringList const &list) { return list.join(", "); };
        const QList<QPair<QString, QPair<QString, QString>>> fields = {
            {"pages", {said(pages), said(other.pages)}},
            {"page on show", {shownPage, other.shownPage}},
            {"page bar", {pageNumber, other.pageNumber}},
            {"thumbnails", {QString::number(thumbnails), QString::number(other.thumbnails)}},
            {"undo button", {QString::number(undoEnabled), QString::number(other.undoEnabled)}},
            {"redo button", {QString::number(redoEnabled), QString::number(other.redoEnabled)}},
            {"undo steps", {QString::number(undoSteps), QString::number(other.undoSteps)}},
            {"redo steps", {QString::number(redoSteps), QString::number(other.redoSteps)}},
            {"open file", {openFile, other.openFile}},
            {"work folder", {said(workFolder), said(other.workFolder)}},
        };
        for (auto const &field : fields)
            if (field.second.first != field.second.second)
                return QStringLiteral("%1: %2 -> %3").arg(field.first, field.second.first, field.second.second);
        return QString();
    }

    BoardDump items;
    QStringList pages;
    QString shownPage;
    QString pageNumber;
    int thumbnails;
    bool undoEnabled;
    bool redoEnabled;
    int undoSteps;
    int redoSteps;
    QString openFile;
    QStringList workFolder;
};

// The texts of the message boxes on screen, which go.
QStringList takeMessages()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        if (box && box->isVisible()) {
            texts << box->text();
            delete box;
        }
    }
    return texts;
}

// The screen once what the board shows has stopped changing (a player's
// face and first frame come a while after the turn), for 10 s at most.
QImage settledScreen()
{
    QImage last = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 10000) {
        QTest::qWait(400);
        const QImage now = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
        if (now == last)
            break;
        last = now;
    }
    return last;
}

// Whether a video player has its first frame.
bool shownVideoFrame()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *player = qobject_cast<VideoControlWidget *>(widget);
        if (player && !player->frame().isNull())
            return true;
    }
    return false;
}

// Pixels of the area whose colour differs by more than a scaling's rounding.
int differingPixels(QImage const &a, QImage const &b, QRect const &area)
{
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            const int most =
                std::max({qAbs(p.red() - q.red()), qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue())});
            differing += most > 48;
        }
    }
    return differing;
}

// Opens the path through the main menu as the teacher does.
void openFromMenu(MainPlayWindow &window, QString const &path)
{
    click(window.leftToolBar()->btnMenu);
    TestSupport::answerNextFileDialog(path);
    click(window.mainMenu()->btnOpen);
}

} // namespace

class BoardPagesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loadFileShowsTheFirstPage_data();
    void loadFileShowsTheFirstPage();
    void thePageBarTurnsAndAddsPages();
    void slidesSharingAnIdAreEachTheirOwnPage_data();
    void slidesSharingAnIdAreEachTheirOwnPage();
    void addingAPageKeepsThePagePanelAndPinnedDialogsOpen();
    void aTurnRefreshesThePictureOfThePageLeft();
    void aCoursewarePageLeftIsPicturedAgainWhenWrittenOn_data();
    void aCoursewarePageLeftIsPicturedAgainWhenWrittenOn();
    void theFirstPageKeepsTheWorkersPictureWhenLeftAsItCame_data();
    void theFirstPageKeepsTheWorkersPictureWhenLeftAsItCame();
    void everyPageEndsWithItsThumbnail_data();
    void everyPageEndsWithItsThumbnail();
    void undoFirstShowsThePageOfItsStroke();
    void theMenusOpenEntryReplacesTheDocument();
    void aFailedOpenKeepsTheBoard_data();
    void aFailedOpenKeepsTheBoard();
    void aWindowClosesAfterAWholeLesson();

private:
    QTemporaryDir m_folder;
    QString m_lesson;
    // Three white pages, the second with a video or with an audio.
    QString m_videoLesson;
    QString m_audioLesson;
};

void BoardPagesTest::initTestCase()
{
    m_lesson = m_folder.filePath(QStringLiteral("三页.oxlf"));
    QVERIFY(TestSupport::writePlainCourseware(m_lesson, SlideColours));
    m_videoLesson = m_folder.filePath(QStringLiteral("video.oxlf"));
    QVERIFY(TestSupport::writeMediaCourseware(m_videoLesson, {"", "video", ""}));
    m_audioLesson = m_folder.filePath(QStringLiteral("audio.oxlf"));
    QVERIFY(TestSupport::writeMediaCourseware(m_audioLesson, {"", "audio", ""}));
}

void BoardPagesTest::loadFileShowsTheFirstPage_data()
{
    QTest::addColumn<bool>("lesson");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("colour");
    QTest::newRow("empty path: one blank page") << false << QString() << "1/1" << BlankPage;
    QTest::newRow("missing file: one blank page") << false << "/nonexistent/lesson.oxlf"
                                                  << "1/1" << BlankPage;
    QTest::newRow("three slides") << true << QString() << "1/3" << SlideColours.first();
}

void BoardPagesTest::loadFileShowsTheFirstPage()
{
    QFETCH(bool, lesson);
    QFETCH(QString, missing);
    QFETCH(QString, number);
    QFETCH(QString, colour);
    auto window = WindowFixture::shownWindow();
    const QString path = lesson ? m_lesson : missing;
    window->LoadFile(path);
    QCOMPARE(pageNumber(*window), number);
    QCOMPARE(window->openFile(), path);
    QCOMPARE(boardColour(*window), QColor(colour));
    const int pages = number.section('/', 1).toInt();
    QTRY_COMPARE(window->pagePanel()->getPageSize(), pages);
    QTRY_VERIFY(!thumbnail(*window, pages)->thumbnail().isNull());
    QCOMPARE(thumbnail(*window, 1)->isChecked(), true);
}

void BoardPagesTest::thePageBarTurnsAndAddsPages()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, m_lesson));
    RightMenuPanelToolBar *bar = window->pageBar();
    QCOMPARE(pageNumber(*window), QString("1/3"));
    click(bar->btnNext);
    QCOMPARE(pageNumber(*window), QString("2/3"));
    QCOMPARE(boardColour(*window), QColor(SlideColours.at(1)));
    click(bar->btnNext);
    click(bar->btnNext);
    QCOMPARE(pageNumber(*window), QString("3/3"));
    click(bar->btnLast);
    QCOMPARE(pageNumber(*window), QString("2/3"));

    // A blank page after the one on show, and undo takes it out again.
    click(bar->btnAdd);
    QCOMPARE(pageNumber(*window), QString("3/4"));
    QCOMPARE(boardColour(*window), QColor(BlankPage));
    QCOMPARE(window->pagePanel()->getPageSize(), 4);
    QVERIFY(thumbnail(*window, 3)->isChecked());
    click(window->centralToolBar()->btnUndo);
    QCOMPARE(pageNumber(*window), QString("2/3"));
    QCOMPARE(window->pagePanel()->getPageSize(), 3);
    QCOMPARE(boardColour(*window), QColor(SlideColours.at(1)));
    click(window->centralToolBar()->btnRedo);
    QCOMPARE(pageNumber(*window), QString("3/4"));

    // A thumbnail of the page panel turns to its page.
    click(bar->btnPageNumber);
    QVERIFY(window->pagePanel()->isVisible());
    PushButton_6 *first = thumbnail(*window, 1);
    window->pagePanel()->setPageChecked(0);
    QVERIFY(first->isChecked());
    QCOMPARE(pageNumber(*window), QString("1/4"));
    QCOMPARE(boardColour(*window), QColor(SlideColours.first()));
}

void BoardPagesTest::slidesSharingAnIdAreEachTheirOwnPage_data()
{
    QTest::addColumn<QString>("sharedId");
    QTest::newRow("one id") << QStringLiteral("slide");
    QTest::newRow("no id") << QStringLiteral("");
}

void BoardPagesTest::slidesSharingAnIdAreEachTheirOwnPage()
{
    QFETCH(QString, sharedId);
    const QString lesson = m_folder.filePath(QStringLiteral("一个编号.oxlf"));
    QVERIFY(TestSupport::writePlainCourseware(lesson, SlideColours, sharedId));
    MessageCapture log;
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, lesson));
    RightMenuPanelToolBar *bar = window->pageBar();
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            click(bar->btnNext);
        QCOMPARE(pageNumber(*window), QString("%1/3").arg(page));
        QCOMPARE(boardColour(*window), QColor(SlideColours.at(page - 1)));
    }
    click(bar->btnLast);
    QCOMPARE(pageNumber(*window), QString("2/3"));
    QCOMPARE(boardColour(*window), QColor(SlideColours.at(1)));

    // Each thumbnail shows its own slide and turns to it.
    for (int page = 1; page <= 3; ++page) {
        QTRY_VERIFY(!thumbnail(*window, page)->thumbnail().isNull());
        const QImage picture = thumbnail(*window, page)->thumbnail().toImage();
        QCOMPARE(picture.pixelColor(picture.rect().center()), QColor(SlideColours.at(page - 1)));
    }
    window->pagePanel()->setPageChecked(2);
    QCOMPARE(pageNumber(*window), QString("3/3"));
    QCOMPARE(boardColour(*window), QColor(SlideColours.at(2)));
    QCOMPARE(log.containing({QStringLiteral("share the id")}).size(), 1);
}

void BoardPagesTest::addingAPageKeepsThePagePanelAndPinnedDialogsOpen()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, QString()));
    click(window->centralToolBar()->btnPen);
    click(window->centralToolBar()->btnPen);
    QVERIFY(window->penDialog()->isVisible());
    click(window->penDialog()->findChild<QWidget *>(QStringLiteral("pushButton_fix")));
    click(window->pageBar()->btnPageNumber);
    QVERIFY(window->pagePanel()->isVisible());
    window->erasePanel()->show();
    click(window->pageBar()->btnAdd);
    QCOMPARE(pageNumber(*window), QString("2/2"));
    QVERIFY(window->pagePanel()->isVisible());
    QVERIFY(window->penDialog()->isVisible());
    QVERIFY(!window->erasePanel()->isVisible());
    QCOMPARE(window->pagePanel()->getPageSize(), 2);
}

void BoardPagesTest::aTurnRefreshesThePictureOfThePageLeft()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, QString()));
    click(window->pageBar()->btnAdd);
    click(window->centralToolBar()->btnPen);
    drag(*window, QPoint(300, 300), QPoint(1500, 700));
    QVERIFY(!WindowFixture::showsPenRed(thumbnail(*window, 2)->thumbnail().toImage(), QRect(0, 0, 533, 300)));
    click(window->pageBar()->btnLast);
    QCOMPARE(pageNumber(*window), QString("1/2"));
    // 533 x 300 of 1920 x 1080: the stroke crosses the middle of the picture.
    const QImage left = thumbnail(*window, 2)->thumbnail().toImage();
    QCOMPARE(left.size(), QSize(533, 300));
    QVERIFY(WindowFixture::showsPenRed(left, QRect(250, 130, 40, 40)));
    QVERIFY(!WindowFixture::showsPenRed(thumbnail(*window, 1)->thumbnail().toImage(), QRect(0, 0, 533, 300)));
}

void BoardPagesTest::aCoursewarePageLeftIsPicturedAgainWhenWrittenOn_data()
{
    QTest::addColumn<QString>("lesson");
    QTest::addColumn<bool>("write");
    // Where the board and the thumbnail are compared, in page pixels.
    QTest::addColumn<QRect>("compared");
    const QRect stroke(300, 300, 1200, 400);
    QTest::newRow("left as it came") << m_lesson << false << stroke;
    QTest::newRow("written on") << m_lesson << true << stroke;
    QTest::newRow("a video, left as it came") << m_videoLesson << false << QRect(40, 40, 480, 270);
    QTest::newRow("an audio, left as it came") << m_audioLesson << false << QRect(600, 40, 130, 68);
}

// A courseware page turned to for the first time looks as the thumbnail
// the worker made of it: left as it came, it keeps that thumbnail; written
// on, it is pictured again as it is left. The worker draws a video or an
// audio as an icon, where the board shows its player: such a page is
// pictured as the board shows it. Either way the thumbnail of the page left
// shows it as the board did.
void BoardPagesTest::aCoursewarePageLeftIsPicturedAgainWhenWrittenOn()
{
    QFETCH(QString, lesson);
    QFETCH(bool, write);
    QFETCH(QRect, compared);
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, lesson));
    QTRY_VERIFY(!thumbnail(*window, 3)->thumbnail().isNull());
    click(window->pageBar()->btnNext);
    QCOMPARE(pageNumber(*window), QString("2/3"));
    const QImage shown = thumbnail(*window, 2)->thumbnail().toImage();
    if (write) {
        click(window->centralToolBar()->btnPen);
        drag(*window, QPoint(300, 300), QPoint(1500, 700));
    }
    // A video shows its first frame a while after the turn.
    if (lesson == m_videoLesson)
        QTRY_VERIFY_WITH_TIMEOUT(shownVideoFrame(), 10000);
    const QImage board = settledScreen();
    click(window->pageBar()->btnNext);
    QCOMPARE(pageNumber(*window), QString("3/3"));
    const QImage left = thumbnail(*window, 2)->thumbnail().toImage();
    QCOMPARE(WindowFixture::showsPenRed(left, QRect(250, 130, 40, 40)), write);
    if (!write && lesson == m_lesson)
        QCOMPARE(left, shown);
    const QImage boardAtThumbnailSize = board.scaled(left.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double scale = double(left.width()) / board.width();
    const QRect area(QPoint(int(compared.left() * scale), int(compared.top() * scale)),
                     QPoint(int(compared.right() * scale), int(compared.bottom() * scale)));
    // For a look by eye.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "-");
    QDir().mkpath(QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR));
    left.save(QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR "/page-left-%1-thumbnail.png").arg(name));
    boardAtThumbnailSize.save(QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR "/page-left-%1-board.png").arg(name));
    click(window->pageBar()->btnPageNumber);
    QTRY_VERIFY(window->pagePanel()->isVisible());
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(
        QStringLiteral(BOARD_WINDOW_SCREENSHOT_DIR "/page-left-%1-panel.png").arg(name));
    const int differing = differingPixels(left, boardAtThumbnailSize, area);
    qInfo() << "thumbnail pixels unlike the board:" << differing << "of" << area.width() * area.height();
    QVERIFY2(differing <= area.width() * area.height() / 20,
             qPrintable(
                 QStringLiteral("%1 pixels of %2 unlike the board").arg(differing).arg(area.width() * area.height())));
}

void BoardPagesTest::theFirstPageKeepsTheWorkersPictureWhenLeftAsItCame_data()
{
    QTest::addColumn<bool>("write");
    QTest::newRow("left as it came") << false;
    QTest::newRow("written on") << true;
}

// The first page of a lesson shows before the worker's picture of it comes;
// left as it came, it keeps that picture as its thumbnail, as a page turned
// to does, and is not drawn again for it; written on, it is pictured again
// as it is left.
void BoardPagesTest::theFirstPageKeepsTheWorkersPictureWhenLeftAsItCame()
{
    QFETCH(bool, write);
    auto window = WindowFixture::shownWindow();
    window->LoadFile(m_lesson);
    auto *worker = window->documentManager()->findChild<LoadPPTModule *>();
    QVERIFY(worker);
    worker->setStop();
    worker->wait();
    // Unlike the page, so that a picture of the board's shows.
    const QColor workers(Qt::magenta);
    QPixmap picture(DocumentSettings::ThumbnailSize);
    picture.fill(workers);
    emit worker->addPPTPixmapLoading(picture, 1, true);
    QTRY_COMPARE(window->pagePanel()->getPageSize(), 1);
    if (write) {
        click(window->centralToolBar()->btnPen);
        drag(*window, QPoint(300, 300), QPoint(1500, 700));
    }
    click(window->pageBar()->btnNext);
    QCOMPARE(pageNumber(*window), QString("2/3"));
    const QImage left = thumbnail(*window, 1)->thumbnail().toImage();
    QCOMPARE(left.pixelColor(left.rect().center()) == workers, !write);
}

void BoardPagesTest::everyPageEndsWithItsThumbnail_data()
{
    // Steps taken while the thumbnails of the three slides are on their
    // way: page bar and undo commands, the cross of a thumbnail (x2 for the
    // second), and a number for the thumbnail worker's picture of that
    // slide arriving. Without numbers the worker's own run delivers after
    // the steps.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<int>("onShow");
    const QString a = SlideColours.at(0);
    const QString b = SlideColours.at(1);
    const QString c = SlideColours.at(2);
    QTest::newRow("added before any thumbnail") << "add" << QStringList{a, BlankPage, b, c} << 2;
    QTest::newRow("added, each slide's after") << "add 1 2 3" << QStringList{a, BlankPage, b, c} << 2;
    QTest::newRow("added after the first slide's") << "1 add 2 3" << QStringList{a, BlankPage, b, c} << 2;
    QTest::newRow("added after the last slide") << "next next add 1 2 3" << QStringList{a, b, c, BlankPage} << 4;
    QTest::newRow("turned past the thumbnails") << "1 next next 2 3" << QStringList{a, b, c} << 3;
    QTest::newRow("added, undone") << "next next add 1 undo 2 3" << QStringList{a, b, c} << 3;
    QTest::newRow("added, undone, redone") << "add undo redo 1 2 3" << QStringList{a, BlankPage, b, c} << 2;
    QTest::newRow("crossed out on its way") << "1 2 x2 3" << QStringList{a, c} << 1;
}

void BoardPagesTest::everyPageEndsWithItsThumbnail()
{
    QFETCH(QString, steps);
    QFETCH(QStringList, pictures);
    QFETCH(int, onShow);
    auto window = WindowFixture::shownWindow();
    window->LoadFile(m_lesson);
    QCOMPARE(window->pagePanel()->getPageSize(), 0);
    const bool playTheWorker = steps.contains(QRegularExpression("\\d"));
    auto *worker = window->documentManager()->findChild<LoadPPTModule *>();
    QVERIFY(worker);
    if (playTheWorker) {
        worker->setStop();
        worker->wait();
    }
    for (QString const &step : steps.split(' ')) {
        if (step == "add") {
            emit window->pageBar()->toggleAdd();
        } else if (step == "next") {
            emit window->pageBar()->toggleNext();
        } else if (step == "undo") {
            emit window->centralToolBar()->signal_onUndoClicked();
        } else if (step == "redo") {
            emit window->centralToolBar()->signal_onRedoClicked();
        } else if (step.startsWith('x')) {
            window->pagePanel()->deletePage(thumbnail(*window, step.mid(1).toInt()));
        } else {
            const int slide = step.toInt();
            QPixmap picture(DocumentSettings::ThumbnailSize);
            picture.fill(QColor(SlideColours.at(slide - 1)));
            emit worker->addPPTPixmapLoading(picture, slide, slide == 1);
        }
    }
    QCOMPARE(pageNumber(*window), QString("%1/%2").arg(onShow).arg(pictures.size()));

    QTRY_COMPARE(window->pagePanel()->getPageSize(), pictures.size());
    QTRY_VERIFY(!thumbnail(*window, pictures.size())->thumbnail().isNull());
    // A crossed-out thumbnail goes later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (int page = 1; page <= pictures.size(); ++page) {
        const QImage picture = thumbnail(*window, page)->thumbnail().toImage();
        shown << (picture.isNull() ? QString("none") : picture.pixelColor(picture.rect().center()).name());
    }
    QCOMPARE(shown, pictures);
    QVERIFY(thumbnail(*window, onShow)->isChecked());
}

void BoardPagesTest::undoFirstShowsThePageOfItsStroke()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, QString()));
    MainMenuPanel *bar = window->centralToolBar();
    click(window->pageBar()->btnAdd);
    click(bar->btnPen);
    const QRect passed(880, 470, 60, 60);
    drag(*window, QPoint(700, 400), QPoint(1100, 600));
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), passed));
    click(window->pageBar()->btnLast);
    QCOMPARE(pageNumber(*window), QString("1/2"));
    QVERIFY(!WindowFixture::showsPenRed(window->grab().toImage(), passed));

    click(bar->btnUndo);
    QCOMPARE(pageNumber(*window), QString("2/2"));
    QVERIFY(!WindowFixture::showsPenRed(window->grab().toImage(), passed));
    click(bar->btnRedo);
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), passed));
    // Back to the first step: the added page goes too.
    click(bar->btnUndo);
    click(bar->btnUndo);
    QCOMPARE(pageNumber(*window), QString("1/1"));
    QVERIFY(!bar->btnUndo->isEnabled());
}

void BoardPagesTest::theMenusOpenEntryReplacesTheDocument()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, QString()));
    click(window->pageBar()->btnAdd);
    click(window->centralToolBar()->btnPen);
    drag(*window, QPoint(700, 400), QPoint(1100, 600));
    QVERIFY(window->centralToolBar()->btnUndo->isEnabled());
    QCOMPARE(window->pagePanel()->getPageSize(), 2);

    // The page panel is empty by the time the first page of the file shows.
    QList<int> thumbnailsAtFirstPage;
    connect(window->documentManager(), &PPTDocManager::editSlideChanged, this,
            [&] { thumbnailsAtFirstPage << window->pagePanel()->getPageSize(); });
    openFromMenu(*window, m_lesson);
    QCOMPARE(thumbnailsAtFirstPage, QList<int>{0});
    QCOMPARE(pageNumber(*window), QString("1/3"));
    QCOMPARE(window->openFile(), m_lesson);
    QCOMPARE(boardColour(*window), QColor(SlideColours.first()));
    QVERIFY(!window->centralToolBar()->btnUndo->isEnabled());
    QTRY_COMPARE(window->pagePanel()->getPageSize(), 3);
    QTRY_VERIFY(!thumbnail(*window, 3)->thumbnail().isNull());
    // The file's own pages, without the stroke of the page before.
    QVERIFY(!WindowFixture::showsPenRed(window->grab().toImage(), QRect(880, 470, 60, 60)));
}

void BoardPagesTest::aFailedOpenKeepsTheBoard_data()
{
    // How the file fails: written here at test time, with the reader's
    // settings for the time of the open.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QString>("message");
    const QString unreadable = QStringLiteral("课件无法打开：");
    QTest::newRow("not a zip") << "text" << QByteArray() << unreadable;
    QTest::newRow("missing file") << "missing" << QByteArray() << unreadable;
    QTest::newRow("refused: more entries than the reader takes")
        << "lesson" << QByteArray("[archive]\nmaxEntries=2\n") << QStringLiteral("课件大于白板的上限，无法打开：");
    QTest::newRow("refused for space") << "lesson"
                                       << QByteArray("[disk]\nreserveBytes=1125899906842624\nreservePercent=100\n")
                                       << QStringLiteral("磁盘空间不足，课件无法打开：");
    QTest::newRow("no slide reads") << "broken slides" << QByteArray() << unreadable;
}

void BoardPagesTest::aFailedOpenKeepsTheBoard()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, settings);
    QFETCH(QString, message);
    QTemporaryDir files;
    const QString file = files.filePath(QStringLiteral("坏的.oxlf"));
    if (kind == "text") {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("这不是课件\n");
    } else if (kind == "lesson") {
        QVERIFY(TestSupport::writePlainCourseware(file, SlideColours));
    } else if (kind == "broken slides") {
        QVERIFY(TestSupport::ZipFixture()
                    .add("xml/1", "<PPTSlide><id>s1</id>")
                    .add("xml/2", "not a slide")
                    .add("media/a.png", QByteArray(1000, 'p'))
                    .write(file));
    }
    const QString settingsFile = files.filePath(QStringLiteral("courseware.ini"));
    if (!settings.isEmpty()) {
        QFile ini(settingsFile);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(settings);
    }

    // A lesson written on: a stroke on its first page, an added page with two
    // strokes, the last one undone.
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, m_lesson));
    MainMenuPanel *bar = window->centralToolBar();
    click(bar->btnPen);
    drag(*window, QPoint(300, 300), QPoint(700, 500));
    click(window->pageBar()->btnAdd);
    const QRect lastStroke(880, 470, 60, 60);
    drag(*window, QPoint(700, 400), QPoint(1100, 600));
    const QRect undoneStroke(880, 720, 60, 60);
    drag(*window, QPoint(600, 750), QPoint(1200, 750));
    click(bar->btnUndo);
    QTRY_COMPARE(window->pagePanel()->getPageSize(), 4);
    const QImage before = window->grab().toImage();
    QVERIFY(WindowFixture::showsPenRed(before, lastStroke));
    QVERIFY(!WindowFixture::showsPenRed(before, undoneStroke));
    const BoardState kept(*window);
    QCOMPARE(kept.pageNumber, QString("2/4"));
    QVERIFY(kept.undoEnabled && kept.redoEnabled);

    if (!settings.isEmpty())
        qputenv("TAVLO_COURSEWARE_SETTINGS", QFile::encodeName(settingsFile));
    openFromMenu(*window, file);
    qunsetenv("TAVLO_COURSEWARE_SETTINGS");

    // The teacher is told why, and nothing on the board has moved.
    const QStringList messages = takeMessages();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(message + QStringLiteral("坏的.oxlf")), qPrintable(messages.first()));
    const QString changed = kept.difference(BoardState(*window));
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), lastStroke));

    // Undo takes back the last stroke, redo brings both back.
    click(bar->btnUndo);
    QCOMPARE(pageNumber(*window), QString("2/4"));
    QVERIFY(!WindowFixture::showsPenRed(window->grab().toImage(), lastStroke));
    click(bar->btnRedo);
    click(bar->btnRedo);
    const QImage redone = window->grab().toImage();
    QVERIFY(WindowFixture::showsPenRed(redone, lastStroke));
    QVERIFY(WindowFixture::showsPenRed(redone, undoneStroke));
    QVERIFY(!bar->btnRedo->isEnabled());
    click(window->pageBar()->btnLast);
    QCOMPARE(pageNumber(*window), QString("1/4"));
    QVERIFY(WindowFixture::showsPenRed(window->grab().toImage(), QRect(480, 380, 40, 40)));
}

// Pages visited, written on, added, removed and brought back, steps undone
// and redone: the window then goes with its scene, pages and records (the
// sanitized build checks that nothing is freed twice or left behind).
void BoardPagesTest::aWindowClosesAfterAWholeLesson()
{
    auto window = WindowFixture::shownWindow();
    QVERIFY(open(*window, m_lesson));
    MainMenuPanel *bar = window->centralToolBar();
    click(bar->btnPen);
    drag(*window, QPoint(300, 300), QPoint(700, 500));
    click(window->pageBar()->btnNext);
    drag(*window, QPoint(400, 300), QPoint(800, 500));
    click(window->pageBar()->btnAdd);
    drag(*window, QPoint(500, 300), QPoint(900, 500));
    QCOMPARE(pageNumber(*window), QString("3/4"));
    click(bar->btnUndo);
    QCOMPARE(window->pagePanel()->getPageSize(), 4);
    window->pagePanel()->deletePage(thumbnail(*window, 2));
    QCOMPARE(window->pagePanel()->getPageSize(), 3);
    QCOMPARE(window->documentManager()->getSlideCount(), 3);
    click(bar->btnUndo);
    QCOMPARE(window->documentManager()->getSlideCount(), 4);
    click(bar->btnRedo);
    QCOMPARE(window->documentManager()->getSlideCount(), 3);
    click(window->pageBar()->btnLast);
    click(bar->btnUndo);

    QPointer<MyScene> scene = window->scene();
    QPointer<PPTDocManager> document = window->documentManager();
    window.reset();
    QVERIFY(!scene);
    QVERIFY(!document);
}

TAVLO_TEST_CLASS(BoardPagesTest);

#include "tst_BoardPages.moc"

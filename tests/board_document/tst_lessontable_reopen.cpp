// Real lessons opened again and again through the board window's menu, as a
// teacher goes from lesson to lesson through a day, playing the video of
// one: what a closed lesson's pages and players held is given back, so the
// board's memory levels off after the first round.
#include "MediaLessons.h"
#include "RealLessons.h"

#include "BoardWindowDriving.h"
#include "CodingBomb.h"
#include "FileDialogAnswer.h"
#include "TestRegistry.h"
#include "media/VideoControlWidget.h"
#include "playback/DocumentSettings.h"
#include "playback/PPTDocManager.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_MenuItem.h"
#include "widgets/panels/LeftMenuPanel.h"
#include "widgets/panels/LeftMenuPanelToolBar.h"
#include "window/MainPlayWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

constexpr int Rounds = 4;
constexpr qint64 MiB = 1024 * 1024;
// What the last round may hold above the first: glyphs and caches that grow
// with use, not a lesson's worth.
constexpr qint64 GrowthLimit = 50 * MiB;
// A lesson is on the board, its thumbnails drawn, within this.
constexpr int OpenTimeoutMs = 60000;
// The teacher plays the video for a while before going on.
constexpr int PlayingMs = 2000;
// After a round, the board is left alone a moment past its give-back, and
// on a loaded machine, where the give-back runs late, until its memory
// stops falling (by less than a MiB over a quarter second), for this long
// at most.
constexpr int SettleMs = DocumentSettings::GiveBackAfterMs + 1000;
constexpr int SettleStepMs = 250;
constexpr int SettleAtMostMs = 20000;

qint64 settledResidentBytes()
{
    QTest::qWait(SettleMs);
    qint64 resident = TestSupport::residentMemoryBytes();
    for (int waited = 0; waited < SettleAtMostMs; waited += SettleStepMs) {
        QTest::qWait(SettleStepMs);
        const qint64 now = TestSupport::residentMemoryBytes();
        const bool falling = resident - now >= MiB;
        resident = now;
        if (!falling)
            break;
    }
    return resident;
}

// The video player on the page on show, if any.
VideoControlWidget *shownVideo()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *player = qobject_cast<VideoControlWidget *>(widget))
            return player;
    }
    return nullptr;
}

} // namespace

class ReopenMemoryTest : public QObject
{
    Q_OBJECT
private slots:
    void memoryLevelsOffOverRepeatedOpens();

private:
    // Opens the lesson through the menu and waits until its page 1 and its
    // thumbnails are done.
    bool open(MainPlayWindow &window, QString const &lesson);
};

bool ReopenMemoryTest::open(MainPlayWindow &window, QString const &lesson)
{
    int pages = 0;
    int thumbnails = 0;
    PPTDocManager *document = window.documentManager();
    const auto counted =
        connect(document, &PPTDocManager::editSlideChanged, this, [&pages](int, int count) { pages = count; });
    const auto drawn =
        connect(document, &PPTDocManager::addPPTPixmapWhileLoading, this,
                [&thumbnails](QPixmap const &, int index, bool) { thumbnails = std::max(thumbnails, index); });
    BoardWindowDriving::click(window.leftToolBar()->btnMenu);
    TestSupport::answerNextFileDialog(lesson);
    BoardWindowDriving::click(window.mainMenu()->btnOpen);
    const bool done = QTest::qWaitFor([&] { return pages > 1 && thumbnails >= pages; }, OpenTimeoutMs);
    disconnect(counted);
    disconnect(drawn);
    return done;
}

void ReopenMemoryTest::memoryLevelsOffOverRepeatedOpens()
{
    QTemporaryDir folder;
    const QString video = MediaLessons::writeVideoLesson(folder.path(), 6);
    QVERIFY2(!video.isEmpty(), "no H.264 clip: GStreamer's command line and an H.264 encoder are needed "
                               "(gstreamer1.0-tools; openh264enc of gstreamer1.0-plugins-bad, x264enc or "
                               "avenc_h264)");
    const QStringList lessons{
        RealLessons::writeTextBoxes(folder.path(), 60, 40), RealLessons::writeTitledPictures(folder.path(), 60), video,
        RealLessons::writePagesOfOneShape(folder.path(), 60), RealLessons::writeTextBoxes(folder.path(), 8, 12)};
    for (QString const &lesson : lessons)
        QVERIFY(!lesson.isEmpty());

    MainPlayWindow window;
    QVERIFY(BoardWindowDriving::showBlank(window));

    QList<qint64> afterRound;
    for (int round = 0; round < Rounds; ++round) {
        for (QString const &lesson : lessons) {
            QVERIFY2(open(window, lesson), qPrintable(lesson));
            if (lesson != video)
                continue;
            VideoControlWidget *player = shownVideo();
            QVERIFY(player);
            player->onVideoPlay(true);
            QTRY_VERIFY_WITH_TIMEOUT(player->isPlay(), OpenTimeoutMs);
            QTest::qWait(PlayingMs);
        }
        afterRound << settledResidentBytes();
    }
    QStringList figures;
    for (qint64 bytes : afterRound)
        figures << QString::number(bytes / MiB);
    qInfo() << "resident MB after each round of" << lessons.size() << "opens:" << figures.join(QStringLiteral(", "));
    QVERIFY(afterRound.first() > 0);
    QVERIFY2(afterRound.last() - afterRound.first() <= GrowthLimit, qPrintable(figures.join(QStringLiteral(", "))));
}

// The process's memory is the board's only while nothing else ran in it: the
// other classes write lessons of hundreds of MB here, whose freed heap the
// rounds would reuse and grow unevenly.
TAVLO_TEST_CLASS_FIRST(ReopenMemoryTest);

#include "tst_lessontable_reopen.moc"

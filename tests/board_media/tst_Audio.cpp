// The audio player, its face, the volume pop-up and the audio item, against
// real GStreamer playback of tones made with sox.

#include "MediaTestKit.h"

#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "media/AudioControlWidget.h"
#include "media/AudioItem.h"
#include "pages/LessonBounds.h"
#include "selection/GraphicsItemFactory.h"
#include "undo/RecordManager.h"
#include "undo/RecordShapeMoveData.h"

#include "MediaFixtures.h"
#include "TestRegistry.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace MediaTestKit;

namespace {

// The spy sees only signals sent from here on. If the file has finished loading before the call,
// the wait runs to its full timeout and gives false, so call this soon after the media is set.
bool waitLoaded(AudioControlWidget &widget)
{
    QSignalSpy loaded(&widget, &AudioControlWidget::sigInitSuccessfull);
    return loaded.wait(LoadTimeoutMs);
}

// A failed QTRY_VERIFY2 returns from this helper only, not from the test that called it: the click
// is then not sent, and the caller's next check runs against an unchanged face.
void clickFace(QQuickWidget &widget, const char *item)
{
    // Rows and list entries appear once the face has laid itself out.
    QTRY_VERIFY2(faceItem(&widget, item) && faceItem(&widget, item)->isVisible(), item);
    QQuickItem *found = faceItem(&widget, item);
    // The item may be nested several levels deep. Its centre is mapped to the scene of the
    // QQuickWidget, whose coordinates are the widget's own, as mouseClick expects.
    const QPoint centre = found->mapToScene(QPointF(found->width() / 2, found->height() / 2)).toPoint();
    QTest::mouseClick(&widget, Qt::LeftButton, {}, centre);
}

void showFace(QWidget &widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

QUrl iconOf(AudioControlWidget &widget)
{
    return faceProperty(&widget, "source", "playImage").toUrl();
}

} // namespace

// The cases share one folder with a 1 s and a 50 s tone, written once before the first of them.
// Each case makes its own player, item or scene, so none depends on what another left behind.
class AudioTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileListSizesFollowTheNumberOfFiles_data();
    void fileListSizesFollowTheNumberOfFiles();
    void playAndEndSwapTheIcons();
    void cuePointSeeksAndShowsItsTimeAtOnce();
    void choosingAFileSwitchesMediaAndCues();
    void refusedNamesKeepTheListAligned();
    void volumePopUpDrivesOnlyItsPlayer();
    void fileAudioAppearsCentredAndRecordsOneMove();
    void coursewareAudioComesFromTheFactory();
    void coursewarePageShowsItsAudioAtOnceAndThePlayerFollows();
    void aPageOfManyAudiosMakesAFewPlayersAndTheRestWhenPressed();

private:
    QTemporaryDir m_dir;
};

void AudioTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestSupport::writeTone(m_dir.filePath("short.wav"), 1));
    // Long enough for the latest cue the cases use, 0:45, to lie inside the file.
    QVERIFY(TestSupport::writeTone(m_dir.filePath("long.wav"), 50));
    // Courseware audio names its files without a folder, as in "long.wav"; this sets the folder
    // they are found in.
    SizeControl::getInstance()->setMediaFilePath(m_dir.path());
}

void AudioTest::fileListSizesFollowTheNumberOfFiles_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("listHeight"); // 0: no list icon
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("one") << 1 << 0 << false;
    QTest::newRow("two") << 2 << 115 << false;
    QTest::newRow("four") << 4 << 163 << true;
}

void AudioTest::fileListSizesFollowTheNumberOfFiles()
{
    QFETCH(int, files);
    QFETCH(int, listHeight);
    QFETCH(bool, scrollBar);
    QList<QPair<QString, QStringList>> names;
    for (int i = 0; i < files; ++i)
        names.append({QStringLiteral("short.wav"), {}});
    AudioControlWidget widget(nullptr);
    // The collapsed size holds before any data is set.
    QCOMPARE(widget.size(), QSize(130, 68));
    showFace(widget);
    widget.setAudioData(audioData(names));

    clickFace(widget, "moreIcon");
    QCOMPARE(widget.size(), QSize(478, 68));
    QCOMPARE(faceProperty(&widget, "visible", "listIcon").toBool(), listHeight > 0);
    // A single file has no list to open, so that row ends here with the face still expanded.
    if (listHeight == 0)
        return;
    clickFace(widget, "listIcon");
    // With two files the widget is 70 + 115 = 185 high, with four 70 + 163 = 233. The closed face
    // is 68 high, so opening the list adds two more than the list's own height.
    QCOMPARE(widget.size(), QSize(478, 70 + listHeight));
    QTRY_COMPARE(faceProperty(&widget, "visible", "fileScrollBar").toBool(), scrollBar);

    // Collapsing closes the list too.
    clickFace(widget, "moreIcon");
    QCOMPARE(widget.size(), QSize(130, 68));
    QCOMPARE(faceProperty(&widget, "isExpand").toBool(), false);
}

void AudioTest::playAndEndSwapTheIcons()
{
    AudioControlWidget widget(nullptr, m_dir.filePath("short.wav"));
    showFace(widget);
    QVERIFY(waitLoaded(widget));
    QCOMPARE(iconOf(widget), QUrl("qrc:/audio/qw_icon4_play@2x.png"));
    clickFace(widget, "circlePlay");
    QVERIFY(widget.isPlay());
    QCOMPARE(widget.player()->state(), QMediaPlayer::PlayingState);
    QCOMPARE(iconOf(widget), QUrl("qrc:/audio/qw_icon4_suspend@2x.png"));
    // Nothing presses pause here: the tone lasts one second, and reaching its end must reset the
    // play state and the icon.
    QTRY_VERIFY_WITH_TIMEOUT(!widget.isPlay(), LoadTimeoutMs);
    QCOMPARE(iconOf(widget), QUrl("qrc:/audio/qw_icon4_play@2x.png"));
}

void AudioTest::cuePointSeeksAndShowsItsTimeAtOnce()
{
    AudioControlWidget widget(nullptr);
    showFace(widget);
    widget.setAudioData(audioData({{"long.wav", {"0:10", "0:45"}}}));
    QVERIFY(waitLoaded(widget));
    // The length is known only after loading, and the label checked below needs it for its "00:50"
    // half.
    QTRY_COMPARE(widget.to(), 50);
    clickFace(widget, "moreIcon");
    clickFace(widget, "audioCue1");
    // Compared without retrying: the time, the label and the progress must already be set when the
    // click returns, not by a later position report from the player.
    QCOMPARE(widget.getPlayTime(), QString("00:45"));
    QCOMPARE(faceProperty(&widget, "text", "audioTime").toString(), QString("00:45/00:50"));
    QCOMPARE(widget.progressValue(), 45);
    QVERIFY(widget.isPlay());
    // The player itself seeks in its own time, so its position is retried. It counts in
    // milliseconds: 45 s is 45000.
    QTRY_VERIFY(widget.player()->position() >= 45000);
    // Paused first, so that the check below would notice if the malformed cue started playback.
    widget.onAudioPlay(false);

    // Not a cue: nothing moves.
    widget.onPressDotStr(QStringLiteral("1:2:3"));
    QVERIFY(!widget.isPlay());
    QCOMPARE(widget.progressValue(), 45);
}

void AudioTest::choosingAFileSwitchesMediaAndCues()
{
    AudioControlWidget widget(nullptr);
    showFace(widget);
    widget.setAudioData(audioData({{"short.wav", {"0:01"}}, {"long.wav", {"0:20", "0:30"}}}));
    QCOMPARE(widget.getAudioLists(), QStringList({"short.wav", "long.wav"}));
    // The first file is the current one at the start, so its cues are on show, not those of all
    // files together.
    QCOMPARE(widget.getAudioDots(), QStringList({"0:01"}));
    clickFace(widget, "moreIcon");
    clickFace(widget, "listIcon");
    clickFace(widget, "file1");
    QCOMPARE(widget.playlist()->currentIndex(), 1);
    QCOMPARE(widget.currentIndex(), 1);
    QCOMPARE(widget.getAudioDots(), QStringList({"0:20", "0:30"}));
    QCOMPARE(faceProperty(&widget, "mCurrPlayIndex").toInt(), 1);
    // Cue names count from 0, so audioCue1 needs a file with at least two cues. The first file has
    // one, which makes this item proof that the face took over the second file's cues.
    QVERIFY(faceItem(&widget, "audioCue1"));

    // Rows that are not there are ignored.
    widget.onClickNameIndex(2);
    // Two files give rows 0 and 1, so the calls try the first index past the end and the first one
    // before the start.
    widget.onClickNameIndex(-1);
    QCOMPARE(widget.playlist()->currentIndex(), 1);
    QCOMPARE(widget.getAudioDots(), QStringList({"0:20", "0:30"}));
}

void AudioTest::refusedNamesKeepTheListAligned()
{
    AudioControlWidget widget(nullptr);
    widget.setAudioData(audioData({{"../short.wav", {}}, {"long.wav", {"0:05"}}}));
    // The refused name keeps its place as null media. If it were dropped, long.wav would move to
    // index 0, and row 1 of the list would no longer lead to the same file and cues as entry 1 of
    // the playlist.
    QCOMPARE(widget.playlist()->mediaCount(), 2);
    QVERIFY(widget.playlist()->media(0).isNull());
    widget.onClickNameIndex(1);
    QCOMPARE(widget.playlist()->currentMedia().request().url().fileName(), QString("long.wav"));
    QCOMPARE(widget.getAudioDots(), QStringList({"0:05"}));
}

void AudioTest::volumePopUpDrivesOnlyItsPlayer()
{
    FullScreenHost host;
    // The host lives on this stack while the UI manager is global, so the last line of the case
    // takes the pointer back.
    UIManager::GetInstance()->setViewManager(&host);
    AudioItem item;
    item.setPlayPath(m_dir.filePath("short.wav"));
    item.InitConTrolWidget();
    AudioControlWidget *asking = item.player();
    // A second player of the same file, there to show that a volume change does not reach it.
    AudioControlWidget other(nullptr, m_dir.filePath("short.wav"));
    emit asking->sigVolumClick();
    QCOMPARE(host.volumeRequests, QList<AudioControlWidget *>({asking}));

    // What the panel manager does with the request.
    QQuickWidget popUp;
    popUp.setSource(QUrl("qrc:/oksel/volumTool.qml"));
    QVERIFY(popUp.rootObject());
    QCOMPARE(popUp.size(), QSize(160, 48));
    QMetaObject::invokeMethod(popUp.rootObject(), "setVolum", Q_ARG(QVariant, asking->getVolum()));
    QCOMPARE(faceProperty(&popUp, "value", "volumSlider").toInt(), 30);
    // The signal is declared in QML and has no C++ member to point to, so the connection is made
    // by name.
    connect(popUp.rootObject(), SIGNAL(sigVolumChange(QVariant)), asking, SLOT(onVolumChanged(QVariant)));
    QVERIFY(emitFace(&popUp, "sigVolumChange", {70}));
    QCOMPARE(asking->getVolum(), 70);
    QCOMPARE(asking->player()->volume(), 70);
    QCOMPARE(other.getVolum(), 30);
    QCOMPARE(other.player()->volume(), 30);
    UIManager::GetInstance()->setViewManager(nullptr);
}

void AudioTest::fileAudioAppearsCentredAndRecordsOneMove()
{
    MediaScene scene;
    scene.addAudio(m_dir.filePath("long.wav"));
    QCOMPARE(scene.itemsOf<AudioItem>().size(), 1);
    AudioItem *item = scene.itemsOf<AudioItem>().first();
    QCOMPARE(item->type(), QGraphicsItem::UserType + 110);
    QCOMPARE(item->name(), QString("AudioItem"));
    QCOMPARE(int(item->propertyFlags()), 0x62000);
    // In the middle of the screen at once, before the file has loaded.
    const QRectF centred(895, 506, 130, 68);
    // The face is 130 x 68: (1920 - 130) / 2 = 895 and (1080 - 68) / 2 = 506.
    QCOMPARE(item->boundingRect(), centred);
    QVERIFY(waitLoaded(*item->player()));

    RecordManager *records = RecordManager::GetInstance();
    // Adding the audio may have left records of its own, so the drag is counted from here.
    const int before = records->undoCount();
    // The face reports the pointer in the player's own coordinates, which
    // move with the player.
    item->player()->onPress(10, 10);
    item->player()->onMove(10, 60);
    QCOMPARE(item->boundingRect(), centred.translated(0, 50));
    // The press was at y 10, and the move to 60 shifted the player down by 50. The release at 40
    // is measured in the shifted player, so it adds 40 - 10 = 30, which makes 80 in all.
    item->player()->onRelease(10, 40);
    QCOMPARE(item->boundingRect(), centred.translated(0, 80));
    QCOMPARE(records->undoCount(), before + 1);
    // Fetched before the undo, while the move is still the newest group.
    auto *move = qobject_cast<RecordShapeMoveData *>(scene.newestGroup().value(0));
    QVERIFY(scene.undo());
    QCOMPARE(item->boundingRect(), centred);
    QVERIFY(move);
    // The whole drag is one record: the sum of its 50 and 30, not the last step alone.
    QCOMPARE(move->getMovePos(), QPointF(0, 80));
    QCOMPARE(move->pageId, scene.currentPageId());
    QCOMPARE(move->itemId, item->uid());

    // The scene pauses the sound before the item leaves the page.
    item->player()->onAudioPlay(true);
    scene.removeNewItem(item, false);
    QVERIFY(!item->player()->isPlay());
    QCOMPARE(item->player()->player()->state(), QMediaPlayer::PausedState);
    // Removed without a record, the item is its remover's to free.
    delete item;
}

void AudioTest::coursewareAudioComesFromTheFactory()
{
    Bralen::Kesh_Desktop::PPTData::PPTElement element;
    element.id = QStringLiteral("audio-1");
    element.type = QStringLiteral("audio");
    element.audio = audioData({{"short.wav", {}}});
    std::unique_ptr<BaseGraphicsItem> made(GraphicsItemFactory::CreateGraphicsItem(&element, false));
    auto *audio = dynamic_cast<AudioItem *>(made.get());
    QVERIFY(audio);
    // The item points at this very element and not at a copy, so the element must outlive it.
    // Being declared first, it is destroyed last.
    QCOMPARE(audio->data(), &element);
    QVERIFY(audio->getWidget());
    audio->setDataBound(QRectF(40, 30, 400, 400));
    // Only the top left corner is taken from the rectangle; the player keeps its own 130 x 68
    // whatever size is asked for.
    QCOMPARE(audio->boundingRect(), QRectF(40, 30, 130, 68));
    // Audio items are not cloned: the factory gives null, which callers have to expect.
    QVERIFY(!GraphicsItemFactory::CloneGraphics(audio));

    // An element without files still gives an AudioItem and not null, but one with an empty
    // rectangle.
    element.audio.AudioInfo.clear();
    std::unique_ptr<BaseGraphicsItem> empty(GraphicsItemFactory::CreateGraphicsItem(&element, false));
    QVERIFY(dynamic_cast<AudioItem *>(empty.get()));
    QCOMPARE(empty->boundingRect(), QRectF());
}

void AudioTest::coursewarePageShowsItsAudioAtOnceAndThePlayerFollows()
{
    MediaScene scene;
    QGraphicsView view(&scene);
    view.resize(1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PPTEditSliderData *page = scene.addPage(QStringLiteral("audio-page"));
    Bralen::Kesh_Desktop::PPTData::PPTElement element = coursewareAudio({{"long.wav", {"0:10"}}, {"short.wav", {}}});
    page->addElement(&element);

    scene.toggleScene(page);
    QCOMPARE(scene.itemsOf<AudioItem>().size(), 1);
    AudioItem *item = scene.itemsOf<AudioItem>().first();
    AudioControlWidget *widget = item->player();
    const QRectF place(200, 150, 130, 68);
    // On the page at its place and size, before its face and back end.
    QCOMPARE(item->boundingRect(), place);
    // No events have been processed since toggleScene, so the face and the player must still be
    // missing here. An event loop run before these checks could let them appear.
    QVERIFY(widget->facePending());
    QVERIFY(!widget->rootObject());
    QVERIFY(!widget->player());

    // Both are waited for, since having the face's root does not by itself mean that the playlist
    // is there.
    QTRY_VERIFY_WITH_TIMEOUT(widget->rootObject() && widget->playlist(), LoadTimeoutMs);
    QVERIFY(!widget->facePending());
    QVERIFY(item->getWidget()->isVisible());
    QCOMPARE(item->boundingRect(), place);
    QCOMPARE(widget->playlist()->mediaCount(), 2);
    QCOMPARE(widget->getAudioDots(), QStringList({"0:10"}));
    QCOMPARE(faceProperty(widget, "mAudioCount").toInt(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(widget->getDurationTime(), QString("00:50"), LoadTimeoutMs);
    // Later frames of the face make no further player.
    for (int frame = 0; frame < 3; ++frame) {
        widget->update();
        QTest::qWait(50);
    }
    // A player made again for each frame would show up as a further child here.
    QCOMPARE(widget->findChildren<QMediaPlayer *>().size(), 1);
    saveScreen(QStringLiteral("courseware-audio-page"));
}

// Past the first few players of a page, courseware audios stand as the
// audio picture at the face's place and size; a press makes the player.
void AudioTest::aPageOfManyAudiosMakesAFewPlayersAndTheRestWhenPressed()
{
    MediaScene scene;
    QGraphicsView view(&scene);
    view.resize(1920, 1080);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PPTEditSliderData *page = scene.addPage(QStringLiteral("audios"));
    // A vocabulary page: eight words, each with its audio.
    const int audios = 8;
    for (int i = 0; i < audios; ++i) {
        Bralen::Kesh_Desktop::PPTData::PPTElement element = coursewareAudio({{"short.wav", {}}});
        element.id = QStringLiteral("audio-%1").arg(i);
        // Steps of 200 keep the 130 wide faces apart. The last one starts at 1400 and ends at
        // 1530, still inside the 1920 wide view, so it can be clicked.
        element.left = 200 * i;
        page->elements << element;
    }
    page->initData();
    scene.toggleScene(page);

    QList<AudioItem *> items = scene.itemsOf<AudioItem>();
    // The scene lists its items in stacking order, so they are sorted by their left edge. Index i
    // is then the i-th element of the page, which the checks below rely on.
    std::sort(items.begin(), items.end(),
              [](AudioItem *a, AudioItem *b) { return a->boundingRect().left() < b->boundingRect().left(); });
    QCOMPARE(items.size(), audios);
    for (int i = 0; i < audios; ++i) {
        QCOMPARE(items.at(i)->isStandIn(), i >= LessonBounds::PlayersPerPage);
        QCOMPARE(bool(items.at(i)->player()), i < LessonBounds::PlayersPerPage);
        QCOMPARE(items.at(i)->boundingRect(), QRectF(200 * i, 150, 130, 68));
    }
    for (int i = 0; i < LessonBounds::PlayersPerPage; ++i)
        QTRY_VERIFY_WITH_TIMEOUT(!items.at(i)->player()->facePending(), LoadTimeoutMs);
    QTest::qWait(300);
    saveScreen(QStringLiteral("audio-stand-ins"));

    AudioItem *pressed = items.last();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(pressed->boundingRect().center()));
    // Retried, as the player need not exist yet when the click returns.
    QTRY_VERIFY(pressed->player());
    QVERIFY(!pressed->isStandIn());
    QTRY_VERIFY_WITH_TIMEOUT(pressed->player()->rootObject() && pressed->player()->playlist(), LoadTimeoutMs);
    QCOMPARE(pressed->boundingRect(), QRectF(200 * (audios - 1), 150, 130, 68));
    // The press makes one player only, so the neighbour stays a picture. This needs PlayersPerPage
    // to be at most 6, or the item at index 6 would have had a player from the start.
    QVERIFY(items.at(audios - 2)->isStandIn());
}

// The .moc include that follows brings in the meta-object code, needed because this Q_OBJECT class
// is defined in a .cpp file.
TAVLO_TEST_CLASS(AudioTest);
#include "tst_Audio.moc"

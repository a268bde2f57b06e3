// Lessons through the real board program, oskel-standalone, under the test's
// X server: the CPU time the board spends from its start until page 1 is on
// the screen and until the page panel has every thumbnail, and its peak
// memory, under the board's default limits; and a teacher turning to every
// page of one lesson of every costly kind. Each lesson is written here at
// run time. The limits are CPU time, which other work on the machine does
// not stretch; the log gets the table of what was measured, wall times
// beside.
#include "AllKindsLesson.h"
#include "CoursewareFiles.h"
#include "EffectLessons.h"
#include "HeavyPageLessons.h"
#include "PhotoLessons.h"
#include "PictureLessons.h"
#include "RealLessons.h"

#include "StandaloneRun.h"
#include "TestRegistry.h"
#include "TestTiming.h"
#include "TextLessons.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

using WriteLesson = QString (*)(QString const &folder);
Q_DECLARE_METATYPE(WriteLesson)

namespace {

constexpr qint64 MiB = 1024 * 1024;
// A row that does not wait for the thumbnails.
constexpr qint64 NoThumbnails = -1;
// Levels a colour of a JPEG picture may come back off by, decoded at
// another scale or by another scan order.
constexpr int JpegMarkTolerance = 6;

const QColor BlankPage(0x34, 0x3d, 0x45);

// Turning through the lesson of all kinds, in the board's CPU time: page 1
// from the board's start (2.2 s; 1.5 to 2.5 s of wall time on a quiet
// machine), each later page from its click (0.3 to 1.4 s, the thumbnails
// still being made beside), the page of 200 videos, whose players are made
// as it shows (0.8 to 4.1 s of wall time), and the peak (520 to 575 MB).
constexpr qint64 AllKindsPageOneMs = 6000;
constexpr qint64 AllKindsTurnMs = 5000;
constexpr qint64 AllKindsVideosTurnMs = 10000;
constexpr qint64 AllKindsPeakMiB = 1024;
const QColor White(Qt::white);
// A click on the board answered, in the board's CPU time (0.22 s with three
// busy processes on every core; some 45 s when the page's effects were
// drawn again for it); page 1 of the shadowed rectangles (1.8 s, 3.5 s at
// four and a half busy processes a core).
constexpr qint64 ClickAnsweredCpuMs = 1000;
constexpr qint64 ShadowedPageOneCpuMs = 8000;
// Time for the board's media warm-up, which runs once the board is left
// alone after page 1 (0.3 to 0.4 s of CPU, up to 2 s on a loaded machine)
// and holds back a click that comes meanwhile.
constexpr int SettledMs = 4000;

// Turning through 16 pages each at the page's text bounds, in the board's
// CPU time: page 1 from the board's start, the turns from their clicks (0.6
// to 1.2 s, half of them within 0.9 s, on a machine loaded 5 times over;
// 1.0 to 1.7 s, half within 1.4 s, when each turn built the page's
// thumbnail and the thumbnail of the page left, and laid every text out
// once more), and the peak. The same turn's CPU time grows by a third and
// more on a loaded machine, so one turn may pass the bound that half of
// them keep. With three busy processes on every core: page 1 after 2.7 to
// 3.0 s, the thumbnails after 11 to 14 s, the turns 0.67 to 1.66 s, half
// within 0.98 to 1.08 s (1.08 s at four and a half): the median is what
// tells the fault.
constexpr qint64 FullPagesPageOneMs = 6000;
constexpr qint64 FullPagesThumbnailsMs = 30000;
constexpr qint64 FullPagesMedianTurnMs = 1250;
constexpr qint64 FullPagesTurnMs = 2000;
constexpr qint64 FullPagesPeakMiB = 1024;

// Four pages each at every budget of a page at once, in the board's CPU
// time: page 1 from the board's start (2.7 to 3.9 s on a machine loaded 4
// times over; 3.1 to 4.4 s when each text was laid out and pictured once
// more before its box had its width, and page 1 got a picture of the board's
// for a page panel that had no thumbnail yet), its thumbnails (5.0 to 6.7
// s), each first turn from its click (0.5 to 1.3 s, now and then 1.8 to
// 1.9 s), and the peak once every page was shown (409 to 534 MB; before, every page kept
// its pictures: 962 to 970 MB). The second turn came at 1.6 to 2.9 s when
// the media back end's warm-up, waiting for the board to be left alone,
// counted the first turn's building as quiet and landed on the next click;
// on a loaded machine the look between two clicks may still outlast its
// wait now and then (tst_quietclock.cpp shows the clock itself).
constexpr qint64 EveryBudgetPageOneMs = 6000;
constexpr qint64 EveryBudgetThumbnailsMs = 30000;
constexpr qint64 EveryBudgetTurnMs = 3000;
constexpr qint64 EveryBudgetPeakMiB = 700;

// Page 1 and each later page known by its colour at the mark.
void markPages(StandaloneRun::Options &options, QPoint const &mark, QList<QColor> const &colours)
{
    options.pageOne = {mark, colours.first()};
    for (int page = 1; page < colours.size(); ++page)
        options.laterPages << StandaloneRun::ScreenMark{mark, colours.at(page)};
}

// The first later page not shown within its bound, as a failure message;
// empty when every one was.
QString turnPastBound(StandaloneRun::Measure const &measure, std::function<qint64(int page)> const &boundMs)
{
    for (int turn = 0; turn < measure.turnCpuMs.size(); ++turn) {
        const int page = turn + 2;
        const qint64 shownAfter = measure.turnCpuMs.at(turn);
        if (shownAfter < 0 || shownAfter > boundMs(page) * TestSupport::Slowdown)
            return QStringLiteral("page %1: %2").arg(page).arg(measure.describe());
    }
    return QString();
}

QString noLesson(QString const &)
{
    return QString();
}

QString sixtySlidesOfFortyTextBoxes(QString const &folder)
{
    return RealLessons::writeTextBoxes(folder, 60, 40);
}

// Past the reader's default lesson budget: written and read under a larger
// one, until the row ends.
QString hundredTwentySlidesOfFortyTextBoxes(QString const &folder)
{
    RealLessons::raiseLessonBudget(folder);
    return RealLessons::writeTextBoxes(folder, 120, 40);
}

QString twoHundredTitledPictureSlides(QString const &folder)
{
    return RealLessons::writeTitledPictures(folder, 200);
}

QString pagesOfOneShape(QString const &folder)
{
    return RealLessons::writePagesOfOneShape(folder, 9990);
}

QString fortyRealPages(QString const &folder)
{
    return EffectLessons::realPagesOfEffects(folder, 40);
}

QString fortyPagesAtTheEffectBudget(QString const &folder)
{
    return EffectLessons::pagesOfHundredShadowedRectangles(folder, 40);
}

QString twoHundredShadowedPages(QString const &folder)
{
    return EffectLessons::shadowedOrdinaryPages(folder, 200);
}

QString tenPhotoPages(QString const &folder)
{
    return PhotoLessons::photoPages(folder, 10);
}

QString thirtyPhotoPages(QString const &folder)
{
    return PhotoLessons::photoPages(folder, 30);
}

QString thirtyPhonePhotoPages(QString const &folder)
{
    return PhotoLessons::phonePhotoPages(folder, 30);
}

} // namespace

class LessonTableTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { RealLessons::dropLessonBudget(); }
    void lessonsOnTheBoard_data();
    void lessonsOnTheBoard();
    void everyPageOfAllKinds();
    void everyPageOfPhotos_data();
    void everyPageOfPhotos();
    void everyPageAtTheTextBounds();
    void everyPageKeptLevel_data();
    void everyPageKeptLevel();
    void everyPageAtEveryBudget();
    void clickOnAShadowedPage();
};

void LessonTableTest::lessonsOnTheBoard_data()
{
    QTest::addColumn<WriteLesson>("write");
    // A pixel of page 1 and its colour there.
    QTest::addColumn<QPoint>("mark");
    QTest::addColumn<QColor>("colour");
    // Limits of the board's CPU time from its start, and its peak memory.
    QTest::addColumn<qint64>("pageOneCpuMs");
    QTest::addColumn<qint64>("thumbnailsCpuMs");
    QTest::addColumn<qint64>("peakMiB");

    // The board's own start, for comparison: the others stand on it.
    QTest::newRow("blank board") << &noLesson << QPoint(960, 40) << BlankPage << qint64(5000) << NoThumbnails
                                 << qint64(400);
    QTest::newRow("60 slides of 40 small text boxes")
        << &sixtySlidesOfFortyTextBoxes << RealLessons::PageMark << RealLessons::PageColour << qint64(5000)
        << NoThumbnails << qint64(600);
    // Every thumbnail within 2.1 to 3.0 s of the start on a quiet machine, 4.5
    // to 6.0 s under the whole suite; glyphs pictured again for each page
    // took 8.1 to 8.8 s quiet and 15 s loaded.
    QTest::newRow("120 slides of 40 small text boxes, every thumbnail")
        << &hundredTwentySlidesOfFortyTextBoxes << RealLessons::PageMark << RealLessons::PageColour << qint64(8000)
        << qint64(7500) << qint64(700);
    QTest::newRow("200 slides of a title, 3 text boxes and a picture, every thumbnail")
        << &twoHundredTitledPictureSlides << RealLessons::PageMark << RealLessons::PageColour << qint64(5000)
        << qint64(20000) << qint64(800);
    QTest::newRow("9,990 pages of one shape each, every thumbnail")
        << &pagesOfOneShape << RealLessons::PageMark << White << qint64(15000) << qint64(240000) << qint64(1024);

    // Text and shapes, each bounded where the board spends on it.
    const QPoint paper(1900, 40);
    QTest::newRow("text run of 20,000 characters")
        << &TextLessons::longRun20k << paper << TextLessons::Paper << qint64(4000) << NoThumbnails << qint64(350);
    QTest::newRow("text run of 100,000 characters")
        << &TextLessons::longRun100k << paper << TextLessons::Paper << qint64(4000) << NoThumbnails << qint64(350);
    QTest::newRow("text run of 1,000,000 characters")
        << &TextLessons::longRun1m << paper << TextLessons::Paper << qint64(4000) << NoThumbnails << qint64(400);
    QTest::newRow("3,000 paragraphs at line height 1,000 %")
        << &TextLessons::spacedParagraphs << paper << TextLessons::Paper << qint64(4000) << NoThumbnails << qint64(350);
    QTest::newRow("3 characters at font size 20000")
        << &TextLessons::hugeFont << paper << TextLessons::Paper << qint64(4000) << NoThumbnails << qint64(350);
    QTest::newRow("28,000 rectangles") << &TextLessons::manyRectangles << paper << TextLessons::Paper << qint64(6000)
                                       << NoThumbnails << qint64(800);
    // Past the rich texts a page builds, text boxes and shapes show their
    // text plainly (before: page 1 after 12 to 14 s at 0.94 to 1.04 GB, the
    // thumbnail after 28 to 40 s); the thumbnail's end bounds how long the
    // board is kept busy after page 1. With three busy processes on every
    // core page 1 took 2.6 to 4.7 s and the thumbnail 3.6 to 7.6 s (page 1
    // 7.6 s at four and a half).
    QTest::newRow("16,000 text boxes of 1,800 characters, its thumbnail")
        << &TextLessons::manyLongTextBoxes << paper << TextLessons::Paper << qint64(11000) << qint64(20000)
        << qint64(700);
    QTest::newRow("16,000 text boxes of 4 characters, its thumbnail")
        << &TextLessons::manyShortTextBoxes << paper << TextLessons::Paper << qint64(11000) << qint64(20000)
        << qint64(700);
    QTest::newRow("14,000 rectangles with text, its thumbnail")
        << &TextLessons::manyTextShapes << paper << TextLessons::Paper << qint64(8000) << qint64(20000) << qint64(800);

    // Pictures that declare 20000 x 20000 pixels in a few hundred KB: each is
    // refused at its header (an SVG is drawn at the size it is shown), so the
    // lesson opens about as fast and as small as a blank board (before: page
    // 1 after 9 to 22 s at 1.5 to 3.7 GB, or an abort).
    using namespace PictureLessons;
    QTest::newRow("PNG of 20000 x 20000")
        << &pngOf20000Square << Mark << MarkColour << qint64(5000) << qint64(8000) << qint64(400);
    QTest::newRow("JPEG of 20000 x 20000")
        << &jpegOf20000Square << Mark << MarkColour << qint64(5000) << qint64(8000) << qint64(400);
    QTest::newRow("SVG of 20000 x 20000")
        << &svgOf20000Square << Mark << MarkColour << qint64(5000) << qint64(8000) << qint64(400);
    QTest::newRow("the PNG as the background of 20 pages")
        << &pngBackgroundOf20Pages << Mark << MarkColour << qint64(5000) << qint64(10000) << qint64(400);
    QTest::newRow("20 characters filled by the PNG")
        << &textFilledByPngOf20000Square << Mark << MarkColour << qint64(5000) << qint64(8000) << qint64(400);
    QTest::newRow("photo of 4000 x 3000 on a background of 1920 x 1080")
        << &photoAndBackground << Mark << MarkColour << qint64(6000) << qint64(8000) << qint64(500);
    // Each picture is decoded at the size it is drawn, and a file used by
    // many items once (before: page 1 after 22.8 s at 2.90 GB; 3.58 GB).
    QTest::newRow("10 pictures of 8000 x 8000 drawn at 400 x 300")
        << &PhotoLessons::tenLargePicturesDrawnSmall << Mark << MarkColour << qint64(6000) << qint64(12000)
        << qint64(600);
    QTest::newRow("10 shapes filled by one picture of 8192 x 8192")
        << &PhotoLessons::tenShapesFilledByOnePicture << PhotoLessons::FilledMark << PhotoLessons::FillColour
        << qint64(6000) << qint64(12000) << qint64(700);
    // Needs the picture reader that decodes a JPEG past its pixel budget at
    // the size drawn (refused whole until then): 430 MB and 1.8 s at 8000 x
    // 6000, far less at the page's size.
    QTest::newRow("phone photo of 12000 x 9000 over the page, with the reader decoding past its budget")
        << &PhotoLessons::phonePhotoOf108Megapixels << Mark << MarkColour << qint64(8000) << qint64(12000)
        << qint64(700);
    // Its coefficients alone pass the board's decoding budget: decoded by the
    // picture decoder process at the page's and the thumbnail's sizes (the
    // board's own CPU time counted; the decoder's, some 1.6 s each, is
    // measured by the picture reader's tests).
    QTest::newRow("progressive phone photo of 16320 x 12240 over the page, decoded by the decoder process")
        << &PhotoLessons::progressivePhonePhotoOf200Megapixels << Mark << MarkColour << qint64(8000) << qint64(12000)
        << qint64(700);

    // A lesson as a teacher makes it of phone photos: page 1 and the
    // thumbnails of its 30 pages, each photo decoded by the picture decoder
    // processes (the board's own CPU time counted).
    QTest::newRow("30 pages of a phone's photo of 12 megapixels with grain, turned by Exif")
        << &thirtyPhonePhotoPages << Mark << MarkColour << qint64(6000) << qint64(20000) << qint64(700);

    // Pictures decoded at most at what they show, beside the board's thread:
    // a text's fill at its glyphs' size (before: 6.4 s, 1.61 GB, peak 2.17 GB,
    // the fill decoded whole into 32 bits), a page's pictures within 12
    // pages of pixels (before: 6.4 s, 1.36 to 1.76 GB), a picture larger than
    // the page at the page's size (before: 2.15 GB). Each row's mark lies in
    // a picture, so page 1 counts once its pictures are drawn.
    // Qt's PNG decoder reads each scan of 64 MP whole before it is scaled
    // (4.3 to 6.5 s of CPU until page 1, 3.7 s before, when it was held
    // whole).
    QTest::newRow("4 text boxes filled by 1-bit scans of 8000 x 8000")
        << &PhotoLessons::fourTextsFilledByOneBitScans << PhotoLessons::PictureMark << PhotoLessons::PictureColour
        << qint64(12000) << qint64(24000) << qint64(500);
    QTest::newRow("100 distinct full-page pictures on one page")
        << &PhotoLessons::hundredFullPagePictures << PhotoLessons::PictureMark << PhotoLessons::PictureColour
        << qint64(8000) << qint64(16000) << qint64(900);
    // Page 1 counts once all four are drawn: Qt's PNG decoder reads each
    // file of 64 MP whole before it is scaled (some 3 s of CPU each).
    QTest::newRow("4 pictures of 8000 x 8000 placed larger than the page")
        << &PhotoLessons::fourPicturesLargerThanThePage << PhotoLessons::PictureMark << PhotoLessons::PictureColour
        << qint64(24000) << qint64(36000) << qint64(700);

    // A custom shape and a poem card, each a piece of text at the reader's
    // bound (4 MiB), page 1 and its thumbnail: the outline, denser than the
    // pixels it is drawn on, thinned to them at lower detail and painted from
    // a picture (1.3 to 1.5 s and 1.7 to 1.8 s of CPU, 194 MB), the poem's
    // text set at once and counted in the page's characters (before: 48 s of
    // CPU and 546 MB, and 5.4 s and 210 MB). With three busy processes on
    // every core: 1.3 to 1.7 s and 1.6 to 1.9 s, 1.4 to 2.1 s and 1.6 to
    // 2.4 s (the outline's page 1 3.2 s at four and a half).
    QTest::newRow("custom shape of a 4 MiB outline")
        << &HeavyPageLessons::customShapeOf4MiB << paper << HeavyPageLessons::Paper << qint64(8000) << qint64(10000)
        << qint64(1024);
    // Past the page's 8 MiB of outline read as written, a third such
    // outline is drawn whole at lower detail from 20,000 of its points
    // (2.8 s and 3.3 s of CPU, 216 MB, page 1 5.2 s with four busy
    // processes a core; before, the third was left out; one outline read
    // whole took 48 s).
    QTest::newRow("three custom shapes of 4 MiB outlines on one page")
        << &HeavyPageLessons::threeCustomShapesOf4MiB << paper << HeavyPageLessons::Paper << qint64(10000)
        << qint64(12000) << qint64(1024);
    QTest::newRow("poem card of 4 MiB") << &HeavyPageLessons::poemCardOf4MiB << paper << HeavyPageLessons::Paper
                                        << qint64(5000) << qint64(6000) << qint64(1024);

    // Effect and glyph pictures, bounded by the page's budget (before: no
    // page 1 after 58 s of CPU at 4.2 GB; 18.3 s at 3.3 GB; with three busy
    // processes on every core 1.8 s and 1.3 s).
    QTest::newRow("100 full-page rectangles with shadow and reflection")
        << &EffectLessons::hundredShadowedRectangles << EffectLessons::Mark << EffectLessons::MarkColour
        << ShadowedPageOneCpuMs << NoThumbnails << qint64(1024);
    // Every picture costs the effect pipeline some time however small: the
    // page's memory for them bounds how many there are (1,300 of the 5,000
    // keep their effects: page 1 after 2.3 to 3.1 s at 368 to 447 MB on a
    // machine loaded 3 to 4 times over; with no bound 5.0 s quiet at 1.23
    // GB).
    QTest::newRow("5,000 small rectangles with shadow and reflection")
        << &EffectLessons::fiveThousandSmallShadowedRectangles << EffectLessons::Mark << EffectLessons::MarkColour
        << qint64(5000) << NoThumbnails << qint64(700);
    QTest::newRow("50 text boxes of 6 characters at font size 750")
        << &EffectLessons::fiftyTextBoxesAtSize750 << EffectLessons::TextMark << EffectLessons::MarkColour
        << qint64(8000) << NoThumbnails << qint64(1024);
}

void LessonTableTest::lessonsOnTheBoard()
{
    QFETCH(WriteLesson, write);
    QFETCH(QPoint, mark);
    QFETCH(QColor, colour);
    QFETCH(qint64, pageOneCpuMs);
    QFETCH(qint64, thumbnailsCpuMs);
    QFETCH(qint64, peakMiB);

    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = write(folder.path());
    QVERIFY2(write == &noLesson || !options.lesson.isEmpty(), "the lesson could not be written");
    // The pictures' rows show their mark in a picture, the photos' in a JPEG.
    options.pageOne = {mark, colour, colour == PictureLessons::MarkColour ? JpegMarkTolerance : 0};
    options.waitForThumbnails = thumbnailsCpuMs != NoThumbnails;
    options.timeoutMs = StandaloneRun::wallStopFor(std::max(pageOneCpuMs, thumbnailsCpuMs));
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << QTest::currentDataTag() << ":" << measure.describe();

    QVERIFY2(measure.pageOneShown, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneCpuMs >= 0 && measure.pageOneCpuMs <= pageOneCpuMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    if (options.waitForThumbnails) {
        QVERIFY2(measure.thumbnailsDone, qPrintable(measure.describe()));
        QVERIFY2(measure.thumbnailsCpuMs >= 0 && measure.thumbnailsCpuMs <= thumbnailsCpuMs * TestSupport::Slowdown,
                 qPrintable(measure.describe()));
    }
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= peakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

// A teacher turns to every page of the lesson of all kinds (AllKindsLesson.h)
// by the board's next-page button: each page shows within the bound, the
// board stays within 1 GB and never aborts.
void LessonTableTest::everyPageOfAllKinds()
{
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = AllKindsLesson::write(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    markPages(options, AllKindsLesson::Mark, AllKindsLesson::pageColours());
    options.timeoutMs = StandaloneRun::wallStopFor(AllKindsPageOneMs + AllKindsVideosTurnMs +
                                                   AllKindsTurnMs * options.laterPages.size());
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << "all kinds, every page:" << measure.describe();

    QVERIFY2(!measure.ended, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneShown && measure.pageOneCpuMs >= 0 &&
                 measure.pageOneCpuMs <= AllKindsPageOneMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QCOMPARE(measure.turnCpuMs.size(), options.laterPages.size());
    const QString slowTurn = turnPastBound(
        measure, [](int page) { return page == AllKindsLesson::VideosPage ? AllKindsVideosTurnMs : AllKindsTurnMs; });
    QVERIFY2(slowTurn.isEmpty(), qPrintable(slowTurn));
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= AllKindsPeakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

void LessonTableTest::everyPageOfPhotos_data()
{
    QTest::addColumn<WriteLesson>("write");
    QTest::addColumn<int>("pages");
    // The board's memory once every page was shown, at most this much above
    // where it was when page 2 showed; and its peak.
    QTest::addColumn<qint64>("grownMiB");
    QTest::addColumn<qint64>("peakMiB");
    // A page's photo is decoded at the size of the page on the screen and
    // given back when another page shows; those let go last stay in a cache
    // of 128 MiB (before: 449 MB to 2.14 GB, 187 MB more for each page shown).
    QTest::newRow("10 pages of a photo of 8000 x 6000") << &tenPhotoPages << 10 << qint64(150) << qint64(600);
    QTest::newRow("30 pages of a photo of 8000 x 6000") << &thirtyPhotoPages << 30 << qint64(200) << qint64(600);
}

// A teacher turns to every page of a lesson of photos by the board's
// next-page button, once the thumbnails are done.
void LessonTableTest::everyPageOfPhotos()
{
    QFETCH(WriteLesson, write);
    QFETCH(int, pages);
    QFETCH(qint64, grownMiB);
    QFETCH(qint64, peakMiB);
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = write(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    markPages(options, PhotoLessons::Mark, PhotoLessons::pageColours(pages));
    options.waitForThumbnails = true;
    options.timeoutMs = StandaloneRun::wallStopFor(30000 + 3000 * pages);
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << QTest::currentDataTag() << ":" << measure.describe();

    QVERIFY2(!measure.ended && measure.pageOneShown, qPrintable(measure.describe()));
    QCOMPARE(measure.turnResidentBytes.size(), pages - 1);
    QVERIFY2(measure.turnCpuMs.last() >= 0, qPrintable(measure.describe()));
    const qint64 grown = measure.turnResidentBytes.last() - measure.turnResidentBytes.first();
    QVERIFY2(grown <= grownMiB * MiB, qPrintable(measure.describe()));
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= peakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

void LessonTableTest::everyPageKeptLevel_data()
{
    QTest::addColumn<WriteLesson>("write");
    QTest::addColumn<QPoint>("mark");
    // Each page's colour at the mark, page 1 first.
    QTest::addColumn<QList<QColor>>("colours");
    // The board's memory once every page was shown, at most this much above
    // where it was on page 1.
    QTest::addColumn<qint64>("grownMiB");
    // Every page kept its items' shadow and reflection pictures (before:
    // 40 MB more for each page shown, 1.79 GB after the last).
    QTest::newRow("40 real pages") << &fortyRealPages << EffectLessons::RealMark << EffectLessons::pageColours(40)
                                   << qint64(250);
    // Before: some 85 MB more for each page shown, 3.45 GB after the last.
    QTest::newRow("40 pages at the effect budget")
        << &fortyPagesAtTheEffectBudget << EffectLessons::Mark << EffectLessons::pageColours(40) << qint64(300);
    // Before: 1,188 MB after the last.
    QTest::newRow("200 ordinary pages with shadows")
        << &twoHundredShadowedPages << EffectLessons::OrdinaryMark << EffectLessons::pageColours(200) << qint64(300);
    // Every page kept its built items, some 30 MB a page (before: 298 to
    // 743 MB); page 1 is built again when chosen again.
    QTest::newRow("16 pages at the text bounds") << &HeavyPageLessons::sixteenFullTextPages << QPoint(1900, 40)
                                                 << HeavyPageLessons::sixteenPageColours() << qint64(250);
}

// A teacher turns to every page of a lesson by the board's next-page
// button, once the thumbnails are done, and chooses page 1 again in the
// page panel: what the pages left keep is given back within the board's
// budget, so the board's memory stays level however many pages were shown,
// and page 1 shows again exactly as it showed first.
void LessonTableTest::everyPageKeptLevel()
{
    QFETCH(WriteLesson, write);
    QFETCH(QPoint, mark);
    QFETCH(QList<QColor>, colours);
    QFETCH(qint64, grownMiB);
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = write(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    const int pages = colours.size();
    markPages(options, mark, colours);
    options.backToPageOne = true;
    options.waitForThumbnails = true;
    options.timeoutMs = StandaloneRun::wallStopFor(60000 + 4000 * pages);
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << QTest::currentDataTag() << ":" << measure.describe();

    QVERIFY2(!measure.ended && measure.pageOneShown, qPrintable(measure.describe()));
    QCOMPARE(measure.turnResidentBytes.size(), pages - 1);
    QVERIFY2(measure.turnCpuMs.last() >= 0, qPrintable(measure.describe()));
    QStringList tenths;
    for (int page = 10; page <= pages; page += 10)
        tenths << QStringLiteral("page %1: %2 MB").arg(page).arg(measure.turnResidentBytes.at(page - 2) / MiB);
    qInfo().noquote() << QTest::currentDataTag() << ": page 1:" << measure.pageOneResidentBytes / MiB << "MB,"
                      << tenths.join(QStringLiteral(", "));
    const qint64 grown = measure.turnResidentBytes.last() - measure.pageOneResidentBytes;
    QVERIFY2(measure.pageOneResidentBytes > 0 && grown <= grownMiB * MiB, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneAgainCpuMs >= 0, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneAgainDifferingPixels == 0, qPrintable(measure.describe()));
}

// A teacher turns to every page of a lesson whose pages are each at every
// budget of a page at once (EffectLessons.h), once the thumbnails are done:
// page 1 and each first turn within their CPU time, the pages left giving
// their pictures back.
void LessonTableTest::everyPageAtEveryBudget()
{
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    constexpr int Pages = 4;
    options.lesson = EffectLessons::pagesAtEveryBudget(folder.path(), Pages);
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    markPages(options, EffectLessons::EveryBudgetMark, EffectLessons::pageColours(Pages));
    options.waitForThumbnails = true;
    options.timeoutMs = StandaloneRun::wallStopFor(EveryBudgetPageOneMs + EveryBudgetThumbnailsMs +
                                                   EveryBudgetTurnMs * options.laterPages.size());
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << "pages at every budget:" << measure.describe();

    QVERIFY2(!measure.ended, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneShown && measure.pageOneCpuMs >= 0 &&
                 measure.pageOneCpuMs <= EveryBudgetPageOneMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QVERIFY2(measure.thumbnailsDone && measure.thumbnailsCpuMs <= EveryBudgetThumbnailsMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QCOMPARE(measure.turnCpuMs.size(), options.laterPages.size());
    const QString slowTurn = turnPastBound(measure, [](int) { return EveryBudgetTurnMs; });
    QVERIFY2(slowTurn.isEmpty(), qPrintable(slowTurn));
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= EveryBudgetPeakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

// A teacher turns to every page of 16 pages each at the page's text bounds
// (HeavyPageLessons.h): the first turns show their pages within a second of
// the board's CPU time, as page 1 did. The turns begin once the page panel
// has every thumbnail: until then the thumbnail worker's time, some 0.5 s a
// page of these on another core, is counted in the board's beside each
// turn.
void LessonTableTest::everyPageAtTheTextBounds()
{
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = HeavyPageLessons::sixteenFullTextPages(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    options.waitForThumbnails = true;
    markPages(options, QPoint(1900, 40), HeavyPageLessons::sixteenPageColours());
    options.timeoutMs = StandaloneRun::wallStopFor(FullPagesPageOneMs + FullPagesThumbnailsMs +
                                                   FullPagesTurnMs * options.laterPages.size());
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << "16 pages at the text bounds:" << measure.describe();

    QVERIFY2(!measure.ended, qPrintable(measure.describe()));
    QVERIFY2(measure.pageOneShown && measure.pageOneCpuMs >= 0 &&
                 measure.pageOneCpuMs <= FullPagesPageOneMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QCOMPARE(measure.turnCpuMs.size(), options.laterPages.size());
    const QString slowTurn = turnPastBound(measure, [](int) { return FullPagesTurnMs; });
    QVERIFY2(slowTurn.isEmpty(), qPrintable(slowTurn));
    QList<qint64> turns = measure.turnCpuMs;
    std::sort(turns.begin(), turns.end());
    QVERIFY2(turns.at(turns.size() / 2) <= FullPagesMedianTurnMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
    QVERIFY2(measure.peakBytes > 0 && measure.peakBytes <= FullPagesPeakMiB * MiB * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

// A click on the board's menu button on a page of 100 full-page shadowed
// rectangles, once the board settled: the menu shows at once, the page's
// effects are not drawn again for it (before: some 45 s).
void LessonTableTest::clickOnAShadowedPage()
{
    if (!StandaloneRun::canClick())
        QSKIP("no XTest on this X server or in this build: the board cannot be clicked");
    QTemporaryDir folder;
    StandaloneRun::Options options;
    options.lesson = EffectLessons::hundredShadowedRectangles(folder.path());
    QVERIFY2(!options.lesson.isEmpty(), "the lesson could not be written");
    options.pageOne = {EffectLessons::Mark, EffectLessons::MarkColour};
    options.laterPages << StandaloneRun::ScreenMark{EffectLessons::MenuMark, White};
    options.laterClick = EffectLessons::MenuButton;
    options.leftAloneMs = SettledMs;
    options.timeoutMs = StandaloneRun::wallStopFor(ShadowedPageOneCpuMs + ClickAnsweredCpuMs);
    const StandaloneRun::Measure measure = StandaloneRun::run(options);
    qInfo().noquote() << "a click on a shadowed page:" << measure.describe();

    QVERIFY2(measure.pageOneShown, qPrintable(measure.describe()));
    QCOMPARE(measure.turnCpuMs.size(), 1);
    QVERIFY2(measure.turnCpuMs.first() >= 0 && measure.turnCpuMs.first() <= ClickAnsweredCpuMs * TestSupport::Slowdown,
             qPrintable(measure.describe()));
}

TAVLO_TEST_CLASS(LessonTableTest);

#include "tst_lessontable.moc"

// One lesson opened 20 times on the board as the shell drives it, its eight
// pages visited each time (pictures, a playing video, a poem, audio). Prints the
// resident memory after each opening and after each close, the growth from
// the 3rd opening to the 20th, and the mappings of the process that grew
// most over that span (from /proc/self/smaps).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_board_reopen [window|menu] [openings] [more pages]
//
// "window" (the default) opens each time in a new board window, as the cloud
// space's open does (CloseBoard, Init, ShowBoard, LoadFile); "menu" opens the
// lesson again in the same window through the menu's open entry. More pages
// (pictures only) make a longer lesson, whose first eight are visited.
#include "BoardBenchMeasures.h"
#include "BoardWidgets.h"
#include "FileDialogAnswer.h"
#include "MediaFixtures.h"
#include "RaduvadiDuvodInterface.h"

#include "PPTData/PPTTranslator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPainter>
#include <QPluginLoader>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Bralen::Kesh_Desktop::PPTData;
using BoardBenchMeasures::residentMegabytes;

namespace {

constexpr int DefaultOpenings = 20;
// Baseline for the growth figures. main raises a smaller opening count to this one, so the base is
// recorded no later than the last round.
constexpr int BaseOpening = 3;
constexpr int PictureCount = 6;
constexpr int PageWaitMs = 400;
constexpr int MediaPageWaitMs = 2500;

QString pictureName(int index)
{
    return QStringLiteral("photo-%1.jpg").arg(index);
}

// A photograph-like JPEG of 1600 x 1000.
void writePicture(QString const &path, int seed)
{
    QImage image(1600, 1000, QImage::Format_RGB32);
    // The generator is seeded from the picture's number, so each run writes the same pictures and
    // figures from different runs stay comparable.
    QRandomGenerator noise(quint32(seed + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grain = int(noise.bounded(40));
            // The seed shifts only the red channel, by 30 per picture. At x = 1599 with seed 5 and
            // no grain, red is 319 + 150 = 469, which wraps to 213.
            line[x] = qRgb((x / 5 + grain + seed * 30) % 256, (y / 4 + grain) % 256, (x + y) / 8 % 256);
        }
    }
    image.save(path, "JPG", 85);
}

PPTElement placed(QString const &id, QString const &type, QRectF const &place)
{
    PPTElement element;
    element.id = id;
    element.type = type;
    element.left = place.left();
    element.top = place.top();
    element.width = place.width();
    element.height = place.height();
    return element;
}

// Only the file name is stored. It has to match a picture that writeLesson puts into the media
// folder, hence the shared pictureName.
PPTElement picture(QString const &id, int index, QRectF const &place)
{
    PPTElement element = placed(id, QStringLiteral("image"), place);
    element.image.name = pictureName(index);
    return element;
}

PPTElement media(QString const &id, QString const &type, QString const &file)
{
    // The place is centred on a 1920 x 1080 slide: 320 + 1280 + 320 = 1920 and 180 + 720 + 180 =
    // 1080.
    PPTElement element = placed(id, type, QRectF(320, 180, 1280, 720));
    element.media.name = file;
    // The file name goes into both the media field and the audio list, so one builder serves the
    // video page and the audio page.
    PPTAudioInfo info;
    info.filename = file;
    element.audio.AudioInfo.append(info);
    return element;
}

PPTElement poem()
{
    PPTElement element = placed(QStringLiteral("poem"), QStringLiteral("gushici"), QRectF(360, 140, 1200, 800));
    QJsonArray paragraphs;
    for (QString const &line : {QStringLiteral("床前明月光"), QStringLiteral("疑是地上霜"),
                                QStringLiteral("举头望明月"), QStringLiteral("低头思故乡")}) {
        const QJsonObject content{{"Inlines", QJsonArray{QJsonObject{{"Text", line}, {"IsImportant", false}}}}};
        paragraphs.append(QJsonObject{{"content", content}});
    }
    const QJsonObject text{{"theme", 1}, {"title", "静夜思"}, {"author", "李白"}, {"paragraphs", paragraphs}};
    element.content = QString::fromUtf8(QJsonDocument(text).toJson());
    return element;
}

// An empty background name means a plain coloured slide; otherwise it names a picture in the media
// folder.
PPTSlide slide(int number, QList<PPTElement> const &elements, QString const &background = QString())
{
    PPTSlide made;
    made.id = QStringLiteral("slide-%1").arg(number);
    made.width = 1920;
    made.height = 1080;
    if (background.isEmpty()) {
        made.background.type = QStringLiteral("solid");
        made.background.color = QStringLiteral("#FFF4F1E8");
    } else {
        made.background.type = QStringLiteral("image");
        made.background.image = background;
    }
    made.elements = elements;
    return made;
}

constexpr int VisitedPages = 8;
// Page count of the lesson as written, set by writeLesson. visitEveryPage and openFromMenu build
// the page bar's label from it ("1/8"), so the lesson must be written before either runs.
int g_pages = VisitedPages;

// Eight slides: a picture background, two pages of pictures, a video, a
// poem, audio, pictures again and a plain page; then the more pages, each
// with six pictures.
QString writeLesson(QString const &folder, int morePages)
{
    const QString mediaFolder = folder + QStringLiteral("/media");
    QDir().mkpath(mediaFolder);
    for (int i = 0; i < PictureCount; ++i)
        writePicture(mediaFolder + QLatin1Char('/') + pictureName(i), i);
    // An empty path tells main that the lesson could not be made.
    if (!TestSupport::writeMjpegAvi(mediaFolder + QStringLiteral("/clip.avi"), QSize(640, 360), 25, 75) ||
        !TestSupport::writeTone(mediaFolder + QStringLiteral("/tone.wav"), 3))
        return QString();
    QList<PPTElement> pictures;
    QList<PPTElement> morePictures;
    for (int i = 0; i < PictureCount; ++i) {
        // Three columns and two rows. Picture 4 falls in column 1, row 1, so its corner is at 680,
        // 560; the last one ends at 1880, 980, still inside the slide.
        const QRectF place(60 + i % 3 * 620, 80 + i / 3 * 480, 580, 420);
        pictures << picture(QStringLiteral("p%1").arg(i), i, place);
        // The same files in reverse order under ids of their own: place 0 shows photo-5, place 5
        // shows photo-0.
        morePictures << picture(QStringLiteral("q%1").arg(i), PictureCount - 1 - i, place);
    }
    // Slide 7 joins the first half of one set to the second half of the other, so it shows photos
    // 0, 1, 2, 2, 1, 0. The order of this list matters: visitEveryPage counts on the video being
    // page 3 and the audio page 5.
    QList<PPTSlide> slides = {slide(1, {}, pictureName(0)),
                              slide(2, pictures),
                              slide(3, {media(QStringLiteral("film"), QStringLiteral("video"), "clip.avi")}),
                              slide(4, {poem()}),
                              slide(5, {media(QStringLiteral("sound"), QStringLiteral("audio"), "tone.wav")}),
                              slide(6, morePictures),
                              slide(7, pictures.mid(0, 3) + morePictures.mid(3)),
                              slide(8, {})};
    // Extra pages are numbered from 9 and alternate between the two sets. They are not visited,
    // but they count in the label: two of them make it "1/10".
    for (int page = 0; page < morePages; ++page)
        slides << slide(VisitedPages + 1 + page, page % 2 ? pictures : morePictures);
    g_pages = slides.size();
    return PPTTranslator::WritePPT(slides, folder + QStringLiteral("/lesson.oxlf"), folder + QStringLiteral("/work"),
                                   mediaFolder);
}

// Keeps handling events while it waits, so timers, painting and playback go on; a plain sleep
// would stop them on this thread.
void wait(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void settle()
{
    // main never enters exec(), and processEvents alone can leave objects given to deleteLater
    // alive, so their deletion is sent by hand. The second pass takes those released during the
    // wait. Without this, waiting objects would count as memory growth.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    wait(300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Turns through the first eight pages of the lesson on show, with the page bar.
bool visitEveryPage()
{
    QWidget *window = BoardWidgets::boardWindow();
    if (!window)
        return false;
    wait(PageWaitMs);
    // Each round first checks the label of the page it should be on, then turns to `page`. The
    // loop has no condition of its own because the last turn needs checking too: at page 9 it
    // looks for "8/8" and only then returns true.
    for (int page = 2;; ++page) {
        QAbstractButton *next = BoardWidgets::button(window, QStringLiteral("下一页"));
        QAbstractButton *last = BoardWidgets::button(window, QStringLiteral("%1/%2").arg(page - 1).arg(g_pages));
        if (!next || !last)
            return false;
        if (page > VisitedPages)
            return true;
        BoardWidgets::click(next);
        // `page` is the page just turned to, so the video and the audio get the longer wait. One
        // visit waits 400 + 5 x 400 + 2 x 2500 = 7400 ms.
        wait(page == 3 || page == 5 ? MediaPageWaitMs : PageWaitMs);
    }
}

// The menu's open entry with the file dialog answered.
bool openFromMenu(QString const &lesson)
{
    QWidget *window = BoardWidgets::boardWindow();
    QAbstractButton *menu = window ? BoardWidgets::button(window, QStringLiteral("菜单")) : nullptr;
    if (!menu)
        return false;
    BoardWidgets::click(menu);
    wait(300);
    QAbstractButton *open = BoardWidgets::button(window, QStringLiteral("打开"));
    if (!open)
        return false;
    // The answer has to be arranged before the click that brings up the dialog.
    TestSupport::answerNextFileDialog(lesson);
    BoardWidgets::click(open);
    wait(300);
    // The previous visit left the lesson on page 8, so the label of page 1 tells a fresh opening
    // from the lesson still on show.
    return BoardWidgets::button(window, QStringLiteral("1/%1").arg(g_pages)) != nullptr;
}

// Resident kilobytes of every mapping of the process, by name ("[anon]"
// for nameless ones), from /proc/self/smaps.
QMap<QString, qint64> residentByMapping()
{
    QMap<QString, qint64> resident;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly | QIODevice::Text))
        return resident;
    // Name from the latest header line; the "Rss:" line below it is added to this name, so the
    // several segments of one library sum up.
    QString mapping;
    for (QByteArray const &line : smaps.readAll().split('\n')) {
        // A header line has an address range, rights, offset, device and inode, then a name if
        // there is one: six fields when named, five when not. Detail lines differ in that their
        // first field ends with a colon.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields.at(0) == "Rss:")
            resident[mapping] += fields.at(1).toLongLong();
        else if (!fields.at(0).endsWith(':'))
            mapping = fields.size() >= 6 ? QString::fromUtf8(fields.at(5)) : QStringLiteral("[anon]");
    }
    return resident;
}

} // namespace

int main(int argc, char **argv)
{
    // The logging rules and the two attributes have to be in place before the QApplication is
    // constructed.
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    TestSupport::skipKernelDisplaySink();
    QApplication app(argc, argv);
    const bool sameWindow = argc > 1 && qstrcmp(argv[1], "menu") == 0;
    // Text that is not a number reads as 0 and so gives 3 openings.
    const int openings = argc > 2 ? std::max(BaseOpening, atoi(argv[2])) : DefaultOpenings;
    const int morePages = argc > 3 ? std::max(0, atoi(argv[3])) : 0;

    // Deletes the lesson and its media when main returns, so it has to outlive all openings.
    QTemporaryDir folder;
    const QString lesson = writeLesson(folder.path(), morePages);
    if (lesson.isEmpty()) {
        std::fprintf(stderr, "the lesson could not be written\n");
        return 1;
    }
    QPluginLoader loader(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/libOskel.so"));
    auto *board = qobject_cast<RaduvadiDuvodInterface *>(loader.instance());
    if (!board) {
        std::fprintf(stderr, "libOskel.so: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    std::printf("lesson of %d pages opened %d times (%s), its first %d pages visited\n", g_pages, openings,
                sameWindow ? "again in the same window" : "each in a new board window", VisitedPages);
    std::printf("opening  resident MB open  resident MB after close\n");
    // An empty board comes first: the menu mode needs a window whose menu it can click, and the
    // window mode closes this one in its first round.
    board->Init(screen);
    board->ShowBoard();
    board->LoadFile(QString());
    double baseOpen = 0;
    double baseClosed = 0;
    QMap<QString, qint64> baseMappings;
    for (int opening = 1; opening <= openings; ++opening) {
        if (sameWindow) {
            if (!openFromMenu(lesson)) {
                std::fprintf(stderr, "opening %d: the menu did not open the lesson\n", opening);
                return 1;
            }
        } else {
            // From the second round on, the board was already closed at the end of the round
            // before, so CloseBoard has to cope with a closed board.
            board->CloseBoard();
            board->Init(screen);
            board->ShowBoard();
            board->LoadFile(lesson);
        }
        if (!visitEveryPage()) {
            std::fprintf(stderr, "opening %d: the pages could not be turned\n", opening);
            return 1;
        }
        settle();
        const double open = residentMegabytes();
        // In menu mode the window stays open, so the last column repeats the open figure.
        double closed = open;
        if (!sameWindow) {
            board->CloseBoard();
            settle();
            closed = residentMegabytes();
        }
        std::printf("%7d  %16.1f  %23.1f\n", opening, open, closed);
        std::fflush(stdout);
        if (opening == BaseOpening) {
            baseOpen = open;
            baseClosed = closed;
            // Taken in the same state as the final snapshot, after the close in window mode and
            // with the lesson open in menu mode, so the two can be compared.
            baseMappings = residentByMapping();
        }
        // With 3 openings this runs in the same round as the base, and the growth prints as 0.0.
        if (opening == openings) {
            std::printf("growth from opening %d to %d: %.1f MB open, %.1f MB after close\n", BaseOpening, openings,
                        open - baseOpen, closed - baseClosed);
            const QMap<QString, qint64> mappings = residentByMapping();
            std::vector<std::pair<qint64, QString>> grown;
            // A mapping that is new since the base counts from 0; one that has gone since is not
            // listed.
            for (auto it = mappings.cbegin(); it != mappings.cend(); ++it)
                grown.emplace_back(it.value() - baseMappings.value(it.key()), it.key());
            // Sorting through reverse iterators puts the largest growth first.
            std::sort(grown.rbegin(), grown.rend());
            std::printf("mappings that grew most (KB):\n");
            for (size_t i = 0; i < std::min<size_t>(6, grown.size()); ++i)
                std::printf("  %+8lld  %s\n", grown[i].first, qPrintable(grown[i].second));
        }
    }
    board->CloseBoard();
    return 0;
}

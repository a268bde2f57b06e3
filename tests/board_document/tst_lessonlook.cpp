// Ordinary lessons look exactly as they always have: the board's page, its
// thumbnail and its PNG export of each small lesson are compared pixel for
// pixel with the pictures kept in look/ beside this file. Text runs in the
// fonts the test machine's packages give (DejaVu Sans for Latin, WenQuanYi
// Micro Hei for Chinese), so the pictures hold only there: the test first
// checks that those fonts are the ones the board gets.
//
// On a difference the test writes what it saw and a picture of the
// difference (differing pixels red over a faded reference) into
// look-differences/ beside the test executable and names them in the
// failure. TAVLO_LOOK_WRITE=<folder> writes every picture there instead of
// comparing, to make the references.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"
#include "HeavyPageLessons.h"

#include "media/MediaItems.h"

#include "MediaCourseware.h"
#include "MediaFixtures.h"
#include "PngBytes.h"
#include "TeacherPictures.h"
#include "TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include <cmath>

using Bralen::Kesh_Desktop::PPTData::PPTInline;
using Bralen::Kesh_Desktop::PPTData::PPTParagraph;
using Bralen::Kesh_Desktop::PPTData::PPTTextStyle;

namespace {

// Every lesson keeps its elements inside this part of the page; the board
// and the export are compared there, the thumbnail whole.
const QRect LookedAt(0, 0, 880, 500);
const QString Latin = QStringLiteral("DejaVu Sans");
const QString Chinese = QStringLiteral("WenQuanYi Micro Hei");
// The courseware's usual font, which no Debian package has.
const QString AuthoredFont = QStringLiteral("Microsoft YaHei");

// Writes a lesson into the folder under the name; returns its path, empty
// on failure. Each lesson is the page looked at, a blank page and the first
// page again: the board shows page 1, the export builds page 3 from its
// elements (a page the board showed lends it its items).
using WriteLesson = QString (*)(QString const &folder, QString const &name);
constexpr int ExportedPage = 3;

QString writeLooked(QString const &folder, QString const &name, PPTSlide const &looked,
                    QMap<QString, QByteArray> const &media = {})
{
    PPTSlide again = looked;
    again.id += QStringLiteral("-again");
    return writeCourseware(folder, name, {looked, slide(looked.id + QStringLiteral("-blank")), again}, media);
}

PPTTextStyle runStyle(double size, QString const &colour)
{
    PPTTextStyle style;
    style.fontName = AuthoredFont;
    style.fontSize = size;
    style.fill.isWorking = true;
    style.fill.type = QStringLiteral("solid");
    style.fill.color = colour;
    return style;
}

PPTParagraph paragraph(QString const &text, PPTTextStyle const &style, double lineHeight = 100)
{
    PPTInline run;
    run.text = text;
    run.style = style;
    PPTParagraph made;
    made.style.align = QStringLiteral("Left");
    made.style.lineHeight = lineHeight;
    made.inlines << run;
    return made;
}

PPTElement textBox(QString const &id, QRectF const &box, QList<PPTParagraph> const &paragraphs,
                   QString const &bullet = QString())
{
    PPTElement made = placedElement(id, QStringLiteral("text"), box);
    made.text.anchor = QStringLiteral("top");
    made.text.verticalType = QStringLiteral("horizontal");
    made.text.style.bullet = bullet;
    made.text.paragraphs = paragraphs;
    return made;
}

PPTElement shape(QString const &id, QString const &kind, QRectF const &box, QColor const &fill)
{
    PPTElement made = filledRect(id, box, fill);
    made.shape.shapeType = kind;
    made.shape.outline.width = 3;
    made.shape.outline.style = QStringLiteral("solid");
    made.shape.outline.brush.isWorking = true;
    made.shape.outline.brush.type = QStringLiteral("solid");
    made.shape.outline.brush.color = QStringLiteral("#FF1F3A5F");
    return made;
}

// Stripes of three colours, the picture that fills text.
QByteArray stripes()
{
    QImage picture(48, 48, QImage::Format_RGB32);
    QPainter painter(&picture);
    const QList<QColor> colours{QColor("#d7263d"), QColor("#1b998b"), QColor("#f46036")};
    for (int band = 0; band < 6; ++band)
        painter.fillRect(0, band * 8, 48, 8, colours.at(band % 3));
    painter.end();
    return TestSupport::pngBytes(picture);
}

QString textEffects(QString const &folder, QString const &name)
{
    PPTTextStyle shadowed = runStyle(44, QStringLiteral("#FF202020"));
    shadowed.shadow.isWorking = true;
    shadowed.shadow.color = QStringLiteral("#80000000");
    shadowed.shadow.blur = 4;
    shadowed.shadow.distance = 6;
    shadowed.shadow.direction = 45;
    PPTTextStyle reflected = runStyle(44, QStringLiteral("#FF2255AA"));
    reflected.reflection.isWorking = true;
    reflected.reflection.offset = 2;
    reflected.reflection.opacity = 0.5;
    PPTTextStyle outlined = runStyle(44, QStringLiteral("#FFFFE066"));
    outlined.outline = QStringLiteral("#FFCC0000");
    outlined.bold = true;
    PPTTextStyle filled = runStyle(56, QString());
    filled.fill.type = QStringLiteral("image");
    filled.fill.image = QStringLiteral("stripes.png");
    filled.bold = true;

    const PPTSlide page = slide(
        "effects",
        {textBox("shadow", QRectF(40, 30, 800, 80), {paragraph(QStringLiteral("Shadow 阴影 Agy"), shadowed)}),
         textBox("reflection", QRectF(40, 130, 800, 80), {paragraph(QStringLiteral("Reflection 倒影 Agy"), reflected)}),
         textBox("outline", QRectF(40, 270, 800, 80), {paragraph(QStringLiteral("Outline 描边 Agy"), outlined)}),
         textBox("picture", QRectF(40, 370, 800, 100), {paragraph(QStringLiteral("Picture 图片 Agy"), filled)})});
    return writeLooked(folder, name, page, {{QStringLiteral("stripes.png"), stripes()}});
}

// A bulleted list and a numbered one of three paragraphs each, one of them
// wrapping.
QString listsAt(QString const &folder, QString const &name, double lineHeight)
{
    const PPTTextStyle style = runStyle(32, QStringLiteral("#FF333333"));
    const auto items = [&](QString const &first) {
        return QList<PPTParagraph>{
            paragraph(first, style, lineHeight), paragraph(QStringLiteral("第二行 second line"), style, lineHeight),
            paragraph(QStringLiteral("A third one, long enough to wrap onto a next line"), style, lineHeight)};
    };
    const PPTSlide page =
        slide("lists",
              {textBox("bullets", QRectF(40, 30, 400, 440), items(QStringLiteral("要点 Disc")), QStringLiteral("Disc")),
               textBox("numbers", QRectF(460, 30, 400, 440), items(QStringLiteral("编号 Decimal")),
                       QStringLiteral("Decimal"))});
    return writeLooked(folder, name, page);
}

QString listsAtLineHeight100(QString const &folder, QString const &name)
{
    return listsAt(folder, name, 100);
}

QString listsAtLineHeight150(QString const &folder, QString const &name)
{
    return listsAt(folder, name, 150);
}

QString shapes(QString const &folder, QString const &name)
{
    PPTElement worded =
        shape("worded", QStringLiteral("roundCornerRectangle"), QRectF(460, 40, 380, 200), QColor("#ffe9c46a"));
    worded.text.anchor = QStringLiteral("middle");
    worded.text.verticalType = QStringLiteral("horizontal");
    worded.text.paragraphs << paragraph(QStringLiteral("形状 with text"), runStyle(36, QStringLiteral("#FF264653")));
    const PPTSlide page = slide(
        "shapes", {filledRect("plain", QRectF(40, 40, 160, 120), QColor("#ff2a9d8f")),
                   shape("ellipse", QStringLiteral("ellipse"), QRectF(240, 40, 180, 120), QColor("#fff4a261")), worded,
                   shape("triangle", QStringLiteral("triangle"), QRectF(40, 280, 200, 180), QColor("#ffe76f51")),
                   shape("star", QStringLiteral("fivePointedStar"), QRectF(280, 280, 200, 180), QColor("#ff8ab17d"))});
    return writeLooked(folder, name, page);
}

// Outlines as drawn in real courseware: a flower of 2,400 curves and a
// coastline of 3,000 lines, three decimals each.
QString flowerOutline()
{
    constexpr int Curves = 2400;
    const auto at = [](double turn) {
        const double angle = 2 * M_PI * turn;
        const double radius = 100 + 60 * std::cos(12 * angle) + 8 * std::sin(55 * angle);
        return QPointF(160 + radius * std::cos(angle), 160 + radius * std::sin(angle));
    };
    const auto pair = [](QPointF const &point) {
        return QStringLiteral("%1,%2").arg(point.x(), 0, 'f', 3).arg(point.y(), 0, 'f', 3);
    };
    QString outline = QStringLiteral("M") + pair(at(0));
    for (int i = 0; i < Curves; ++i) {
        const double from = double(i) / Curves;
        const double to = double(i + 1) / Curves;
        outline += QStringLiteral("C") + pair(at(from + (to - from) / 3)) + QLatin1Char(' ') +
                   pair(at(from + 2 * (to - from) / 3)) + QLatin1Char(' ') + pair(at(to));
    }
    return outline + QLatin1Char('z');
}

QString coastlineOutline()
{
    constexpr int Lines = 3000;
    QString outline = QStringLiteral("M0,300L");
    for (int i = 0; i <= Lines; ++i) {
        const double x = 400.0 * i / Lines;
        const double y = 120 + 40 * std::sin(x / 23) + 15 * std::sin(x / 3.1) + 4 * std::sin(x * 1.7);
        outline += QStringLiteral("%1,%2 ").arg(x, 0, 'f', 3).arg(y, 0, 'f', 3);
    }
    return outline + QStringLiteral("400,300z");
}

QString customShapesAndPoem(QString const &folder, QString const &name)
{
    PPTElement flower = shape("flower", QStringLiteral("custom"), QRectF(20, 20, 300, 280), QColor("#ffe76f51"));
    flower.shape.path = flowerOutline();
    PPTElement coast = shape("coast", QStringLiteral("custom"), QRectF(20, 320, 400, 170), QColor("#ff2a9d8f"));
    coast.shape.path = coastlineOutline();
    PPTElement poem = placedElement("poem", QStringLiteral("gushici"), QRectF(340, 20, 530, 470));
    poem.content = HeavyPageLessons::poemJson(
        {QStringLiteral("床前明月光"), QStringLiteral("疑是地上霜"), QStringLiteral("举头望明月"),
         QStringLiteral("低头思故乡")},
        {QStringLiteral("明亮的月光洒在床前"), QStringLiteral("好像地上泛起了一层霜"),
         QStringLiteral("我抬起头来看那窗外的明月"), QStringLiteral("又低头沉思想起远方的家乡")},
        1);
    return writeLooked(folder, name, slide("custom", {flower, coast, poem}));
}

// Shadows and reflections as lessons use them: a title with a drop shadow,
// a rectangle with a blurred drop shadow and a reflection, an ellipse with a
// cast shadow and a picture with a reflection.
QString shadowsAndReflections(QString const &folder, QString const &name)
{
    PPTTextStyle titled = runStyle(72, QStringLiteral("#FF1D3557"));
    titled.shadow.isWorking = true;
    titled.shadow.color = QStringLiteral("#80000000");
    titled.shadow.blur = 6;
    titled.shadow.distance = 5;
    titled.shadow.direction = 135;
    const auto shadowOf = [](PPTElement &element, double blur, double skew) {
        element.shadow.isWorking = true;
        element.shadow.color = QStringLiteral("#FF000000");
        element.shadow.blur = blur;
        element.shadow.distance = 8;
        element.shadow.direction = 135;
        element.shadow.opacity = 0.4;
        element.shadow.horizontalSkew = skew;
    };
    const auto reflectionOf = [](PPTElement &element) {
        element.reflection.isWorking = true;
        element.reflection.offset = 0.6;
        element.reflection.opacity = 0.5;
    };
    PPTElement rectangle = filledRect("rectangle", QRectF(40, 170, 200, 110), QColor("#ff2a9d8f"));
    shadowOf(rectangle, 8, 0);
    reflectionOf(rectangle);
    PPTElement ellipse = shape("ellipse", QStringLiteral("ellipse"), QRectF(290, 170, 200, 120), QColor("#fff4a261"));
    shadowOf(ellipse, 10, 30);
    PPTElement picture = placedElement("picture", QStringLiteral("image"), QRectF(560, 170, 280, 150));
    picture.image.name = QStringLiteral("stripes.png");
    reflectionOf(picture);
    const PPTSlide page =
        slide("shadows", {textBox("title", QRectF(40, 20, 800, 120), {paragraph(QStringLiteral("标题 Title"), titled)}),
                          rectangle, ellipse, picture});
    return writeLooked(folder, name, page, {{QStringLiteral("stripes.png"), stripes()}});
}

// A group of a rectangle, an ellipse and a text box that turns on the first
// click and twitches on the second: shown from the start, also in the
// thumbnail and the export, and played on the board to its end.
QString animatedGroup(QString const &folder, QString const &name)
{
    PPTElement group = placedElement("group", QStringLiteral("group"), QRectF(100, 60, 680, 380));
    group.group = {filledRect("square", QRectF(100, 60, 200, 200), QColor("#ff3a86ff")),
                   shape("round", QStringLiteral("ellipse"), QRectF(340, 100, 240, 160), QColor("#ffffbe0b")),
                   textBox("words", QRectF(100, 320, 680, 100),
                           {paragraph(QStringLiteral("Group 组合"), runStyle(48, QStringLiteral("#FF8338EC")))})};
    return writeLooked(folder, name,
                       slide("group", {group},
                             {animation("turn", "group", "action", "onPageClick", "rotate", 0.5),
                              animation("twitch", "group", "action", "onPageClick", "twitch", 0.5)}));
}

// A video of a short clip and an audio of a second's tone, on the first and
// the third page.
QString videoAndAudio(QString const &folder, QString const &name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".oxlf");
    return TestSupport::writeMediaCourseware(path, {"video audio", "", "video audio"}) ? path : QString();
}

// A screenshot as teachers paste one: flat colours, hard edges and text.
QImage screenshot(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor("#f3f3f3"));
    QPainter painter(&picture);
    painter.fillRect(0, 0, size.width(), 28, QColor("#2b579a"));
    painter.setPen(Qt::white);
    painter.setFont(QFont(Latin, 12));
    painter.drawText(QRect(8, 0, size.width() - 16, 28), Qt::AlignVCenter, QStringLiteral("Lesson notes"));
    painter.setPen(QPen(QColor("#606060"), 1));
    for (int line = 0; line < 6; ++line)
        painter.drawLine(12, 48 + line * 20, size.width() - 12 - line * 17, 48 + line * 20);
    painter.fillRect(size.width() - 72, size.height() - 36, 60, 24, QColor("#0078d4"));
    painter.end();
    return picture;
}

// A background as lessons have them: a soft gradient with a few edges, in
// JPEG.
QImage softBackground(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(200, 225, 245));
    sky.setColorAt(1, QColor(250, 240, 215));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QPen(QColor(120, 150, 90), 6));
    painter.drawLine(0, size.height() * 3 / 4, size.width(), size.height() / 2);
    painter.end();
    return picture;
}

// A photo and a screenshot drawn at their own sizes on a background of the
// page's size: each shows its file's own pixels.
QString picturesAtTheirSize(QString const &folder, QString const &name)
{
    using TestSupport::TeacherPictures::encoded;
    using TestSupport::TeacherPictures::photo;
    PPTElement taken = placedElement("photo", QStringLiteral("image"), QRectF(40, 40, 360, 240));
    taken.image.name = QStringLiteral("photo.jpg");
    PPTElement pasted = placedElement("screenshot", QStringLiteral("image"), QRectF(480, 60, 280, 180));
    pasted.image.name = QStringLiteral("screenshot.png");
    PPTSlide page = slide("pictures", {taken, pasted});
    page.background.type = QStringLiteral("image");
    page.background.image = QStringLiteral("background.jpg");
    return writeLooked(folder, name, page,
                       {{QStringLiteral("photo.jpg"), encoded(photo(QSize(360, 240)), "jpeg")},
                        {QStringLiteral("screenshot.png"), TestSupport::pngBytes(screenshot(QSize(280, 180)))},
                        {QStringLiteral("background.jpg"), encoded(softBackground(QSize(1920, 1080)), "jpeg")}});
}

// The family that draws the first character of the text in the courseware's
// usual font.
QString familyDrawing(QString const &text)
{
    QFont font(AuthoredFont);
    font.setPixelSize(40);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns(0, 1);
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

QString differencesFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("look-differences"));
}

QString referencePath(QString const &name)
{
    return QStringLiteral(LOOK_REFERENCES_DIR "/%1.png").arg(name);
}

// Empty when the pictures are equal; otherwise what differs, with the
// pictures of the difference written for a look.
QString compare(QImage const &seen, QString const &name)
{
    const QImage reference = QImage(referencePath(name)).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull())
        return QStringLiteral("no reference %1").arg(referencePath(name));
    const QImage actual = seen.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    QRect where;
    QImage difference;
    if (actual.size() == reference.size()) {
        difference = reference;
        for (int y = 0; y < reference.height(); ++y) {
            const auto *wanted = reinterpret_cast<QRgb const *>(reference.constScanLine(y));
            const auto *got = reinterpret_cast<QRgb const *>(actual.constScanLine(y));
            auto *marked = reinterpret_cast<QRgb *>(difference.scanLine(y));
            for (int x = 0; x < reference.width(); ++x) {
                if (wanted[x] == got[x]) {
                    const int grey = 192 + qGray(wanted[x]) / 4;
                    marked[x] = qRgb(grey, grey, grey);
                    continue;
                }
                marked[x] = qRgb(255, 0, 0);
                ++differing;
                where |= QRect(x, y, 1, 1);
            }
        }
        if (differing == 0)
            return QString();
    }
    QDir().mkpath(differencesFolder());
    const QString seenPath = QDir(differencesFolder()).filePath(name + QStringLiteral("-seen.png"));
    actual.save(seenPath);
    if (difference.isNull())
        return QStringLiteral("%1: %2 x %3 against the reference's %4 x %5; seen: %6")
            .arg(name)
            .arg(actual.width())
            .arg(actual.height())
            .arg(reference.width())
            .arg(reference.height())
            .arg(seenPath);
    const QString differencePath = QDir(differencesFolder()).filePath(name + QStringLiteral("-difference.png"));
    difference.save(differencePath);
    return QStringLiteral("%1: %2 pixels differ within (%3, %4) %5 x %6; seen: %7, difference: %8")
        .arg(name)
        .arg(differing)
        .arg(where.x())
        .arg(where.y())
        .arg(where.width())
        .arg(where.height())
        .arg(seenPath, differencePath);
}

// The part looked at of the board's page once it stopped changing for a
// while, or, given a reference, once it equals it: players load their media
// a while after the page shows, longer on a loaded machine. The last
// picture seen when neither came in time.
QImage settledPage(DocumentBoard &board, QImage const &reference)
{
    constexpr int StillMs = 2000;
    constexpr int PollMs = 100;
    constexpr int LongestMs = 90000;
    const auto grab = [&board] {
        return board.view.getViewToPixmap().toImage().copy(LookedAt).convertToFormat(QImage::Format_RGB32);
    };
    QImage page = grab();
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    while (waited.elapsed() < LongestMs) {
        if (reference.isNull() ? still.elapsed() >= StillMs : page == reference)
            break;
        QTest::qWait(PollMs);
        const QImage now = grab();
        if (now != page) {
            page = now;
            still.restart();
        }
    }
    return page;
}

// Waits until the export's progress dialog has come and gone.
bool exportDone()
{
    if (!QTest::qWaitFor([] { return progressDialog() != nullptr; }, 120000))
        return false;
    return QTest::qWaitFor([] { return progressDialog() == nullptr; }, 120000);
}

} // namespace

Q_DECLARE_METATYPE(WriteLesson)

class LessonLookTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boardThumbnailAndExportUnchanged_data();
    void boardThumbnailAndExportUnchanged();
};

void LessonLookTest::initTestCase()
{
    TestSupport::skipKernelDisplaySink();
    MediaItems::install();
    QVERIFY2(familyDrawing(QStringLiteral("A")) == Latin,
             qPrintable(QStringLiteral("Latin text is drawn in \"%1\", the references in \"%2\" (fonts-dejavu-core)")
                            .arg(familyDrawing(QStringLiteral("A")), Latin)));
    QVERIFY2(familyDrawing(QStringLiteral("阴")) == Chinese,
             qPrintable(QStringLiteral("Chinese text is drawn in \"%1\", the references in \"%2\" (fonts-wqy-microhei)")
                            .arg(familyDrawing(QStringLiteral("阴")), Chinese)));
}

void LessonLookTest::boardThumbnailAndExportUnchanged_data()
{
    QTest::addColumn<WriteLesson>("write");
    QTest::addColumn<QString>("name");
    // Clicks on page 1 before the board is looked at, each played to its end.
    QTest::addColumn<int>("clicks");
    QTest::newRow("text with shadow, reflection, outline, picture fill") << &textEffects << "text-effects" << 0;
    QTest::newRow("bullets and numbering at line height 100") << &listsAtLineHeight100 << "lists-100" << 0;
    QTest::newRow("bullets and numbering at line height 150") << &listsAtLineHeight150 << "lists-150" << 0;
    QTest::newRow("shapes with and without text") << &shapes << "shapes" << 0;
    QTest::newRow("group with click animations played") << &animatedGroup << "group" << 2;
    QTest::newRow("video and audio") << &videoAndAudio << "media" << 0;
    QTest::newRow("photo, screenshot and background at their own sizes") << &picturesAtTheirSize << "pictures" << 0;
    QTest::newRow("custom shapes and a poem card") << &customShapesAndPoem << "custom-poem" << 0;
    QTest::newRow("shadows and reflections of shapes, a title and a picture")
        << &shadowsAndReflections << "shadows" << 0;
}

void LessonLookTest::boardThumbnailAndExportUnchanged()
{
    QFETCH(WriteLesson, write);
    QFETCH(QString, name);
    QFETCH(int, clicks);
    DocumentBoard board;
    board.view.resize(1920, 1080);
    board.view.Init();
    const QString file = write(board.files.path(), name);
    QVERIFY(!file.isEmpty());
    board.manager->loadPPTFile(file);
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), ExportedPage, 30000);
    for (int click = 0; click < clicks; ++click) {
        board.manager->toggleNext();
        board.clock.advance(1000);
    }

    QMap<QString, QImage> views;
    views.insert(name + QStringLiteral("-thumbnail"), QImage());
    const QString writeTo = qEnvironmentVariable("TAVLO_LOOK_WRITE");
    const QString boardName = name + QStringLiteral("-board");
    const QImage boardReference = writeTo.isEmpty() ? QImage(referencePath(boardName)) : QImage();
    views.insert(boardName, settledPage(board, boardReference.convertToFormat(QImage::Format_RGB32)));
    for (QList<QVariant> const &thumbnail : qAsConst(board.thumbnails)) {
        if (thumbnail.at(1).toInt() == 1)
            views.insert(name + QStringLiteral("-thumbnail"), thumbnail.at(0).value<QPixmap>().toImage());
    }
    const QString exported = board.files.filePath(QStringLiteral("exported"));
    QVERIFY(QDir().mkpath(exported));
    board.manager->exportPPTToImg(exported, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    views.insert(name + QStringLiteral("-export"),
                 QImage(exported + QStringLiteral("/%1.png").arg(ExportedPage)).copy(LookedAt));

    QStringList faults;
    for (auto view = views.cbegin(); view != views.cend(); ++view) {
        QVERIFY2(!view.value().isNull(), qPrintable(view.key()));
        if (!writeTo.isEmpty()) {
            QVERIFY(QDir().mkpath(writeTo));
            // At the strongest compression: the references are kept in the tree.
            QVERIFY(view.value().save(QDir(writeTo).filePath(view.key() + QStringLiteral(".png")), "PNG", 0));
            continue;
        }
        const QString fault = compare(view.value(), view.key());
        if (!fault.isEmpty())
            faults << fault;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

TAVLO_TEST_CLASS(LessonLookTest);

#include "tst_lessonlook.moc"

// Courseware looks on the board as it was authored, and its thumbnails and
// exports look like the board: turned elements turn about their own centre,
// group members show on their own, turned, faded and animated with their
// group, a slide without a background of its own
// (or with a solid colour that does not parse) is white whatever page came
// before; paragraphs stand apart by their line heights.
#include "CoursewareFiles.h"
#include "DocumentBoard.h"

#include "canvas/BaseGraphicsItem.h"
#include "pages/PPTEditSliderData.h"
#include "selection/MultiSelectedRectItem.h"

#include "AuthoredOutlines.h"
#include "BoardTestHelpers.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QQuickWidget>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QColor Fill(Qt::red);
const QSize ThumbnailSize(500, 281);

bool sameColour(QRgb seen, QColor const &wanted)
{
    return qAlpha(seen) == 255 && qAbs(qRed(seen) - wanted.red()) < 40 && qAbs(qGreen(seen) - wanted.green()) < 40 &&
           qAbs(qBlue(seen) - wanted.blue()) < 40;
}

// The smallest rectangle around every pixel of that colour; null for none.
QRect boxOf(QImage const &picture, QColor const &colour)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<QRgb const *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (!sameColour(line[x], colour))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Each edge within `slack` pixels of the expected one.
bool closeTo(QRect const &seen, QRectF const &wanted, double slack)
{
    return std::abs(seen.left() - wanted.left()) <= slack && std::abs(seen.top() - wanted.top()) <= slack &&
           std::abs(seen.right() + 1 - wanted.right()) <= slack &&
           std::abs(seen.bottom() + 1 - wanted.bottom()) <= slack;
}

QRectF inThumbnail(QRectF const &onBoard)
{
    return QRectF(onBoard.x() * ThumbnailSize.width() / 1920.0, onBoard.y() * ThumbnailSize.height() / 1080.0,
                  onBoard.width() * ThumbnailSize.width() / 1920.0, onBoard.height() * ThumbnailSize.height() / 1080.0);
}

QImage screenOf(DocumentBoard &board)
{
    return board.view.getViewToPixmap().toImage();
}

QImage thumbnail(DocumentBoard const &board, int pageNumber)
{
    for (QList<QVariant> const &call : board.thumbnails) {
        if (call.at(1).toInt() == pageNumber)
            return call.at(0).value<QPixmap>().toImage();
    }
    return QImage();
}

// 400 x 200 at (760, 440), turned a quarter: about its centre it stands
// 200 wide and 400 high over the page's centre.
PPTElement turnedRect(QString const &id)
{
    PPTElement turned = filledRect(id, QRectF(760, 440, 400, 200), Fill);
    turned.rotate = 90;
    return turned;
}
const QRectF TurnedOnBoard(860, 340, 200, 400);

PPTElement ellipse(QString const &id, QRectF const &box, QColor const &colour)
{
    PPTElement made = filledRect(id, box, colour);
    made.shape.shapeType = QStringLiteral("ellipse");
    return made;
}

PPTElement group(QString const &id, QRectF const &box, QList<PPTElement> const &members)
{
    PPTElement made = placedElement(id, QStringLiteral("group"), box);
    made.group = members;
    return made;
}

// A text box of three one-line paragraphs, each run marked with its own
// background colour, all of one line height.
const QList<QColor> ParagraphMarks{Qt::red, Qt::green, Qt::blue};

PPTElement markedParagraphs(QString const &id, QRectF const &box, double lineHeight)
{
    PPTElement made = placedElement(id, QStringLiteral("text"), box);
    made.text.anchor = QStringLiteral("top");
    made.text.verticalType = QStringLiteral("horizontal");
    for (QColor const &mark : ParagraphMarks) {
        Bralen::Kesh_Desktop::PPTData::PPTInline run;
        run.text = QStringLiteral("HHHH");
        run.style.fontSize = 40;
        run.style.fill.isWorking = true;
        run.style.fill.type = QStringLiteral("solid");
        run.style.fill.color = QStringLiteral("#FFFFFF");
        run.style.background = mark.name();
        Bralen::Kesh_Desktop::PPTData::PPTParagraph paragraph;
        paragraph.style.align = QStringLiteral("Left");
        paragraph.style.lineHeight = lineHeight;
        paragraph.inlines << run;
        made.text.paragraphs << paragraph;
    }
    return made;
}

// The tested paragraphs stand on the left half of the page, the same text at
// single spacing on the right half.
const QRectF TestedText(100, 100, 700, 900);
const QRectF SingleText(1060, 100, 700, 900);

// How far each paragraph's top stands below the one before, in the part
// of the picture; empty when a paragraph does not show there.
QList<int> paragraphSteps(QImage const &picture, QRectF const &part)
{
    const QImage half = picture.copy(part.toAlignedRect());
    QList<int> steps;
    int previousTop = -1;
    for (QColor const &mark : ParagraphMarks) {
        const QRect box = boxOf(half, mark);
        if (box.isNull())
            return {};
        if (previousTop >= 0)
            steps << box.top() - previousTop;
        previousTop = box.top();
    }
    return steps;
}

// Each paragraph follows the one before by single spacing times the factor,
// against the single-spaced text of the same picture.
QString spacingFault(QImage const &picture, double factor, QRectF const &tested, QRectF const &single, int slack)
{
    const QList<int> seen = paragraphSteps(picture, tested);
    const QList<int> singleSteps = paragraphSteps(picture, single);
    if (seen.size() != 2 || singleSteps.size() != 2)
        return QStringLiteral("a paragraph does not show");
    for (int i = 0; i < 2; ++i) {
        if (std::abs(seen.at(i) - factor * singleSteps.at(i)) > slack)
            return QStringLiteral("steps %1, %2 against single %3, %4")
                .arg(seen.at(0))
                .arg(seen.at(1))
                .arg(singleSteps.at(0))
                .arg(singleSteps.at(1));
    }
    return QString();
}

PPTSlide withBackground(PPTSlide made, QString const &type, QString const &colour)
{
    made.background = {};
    made.background.type = type;
    made.background.color = colour;
    return made;
}

// Waits until the export's progress dialog has come and gone.
bool exportDone()
{
    if (!QTest::qWaitFor([] { return progressDialog() != nullptr; }, 30000))
        return false;
    return QTest::qWaitFor([] { return progressDialog() == nullptr; }, 30000);
}

// The board window's view is full screen and selects by default.
void fullScreen(DocumentBoard &board)
{
    board.view.resize(1920, 1080);
    board.view.Init();
}

// Page n of the PDF as pdftoppm draws it at the page's size on the board;
// null when it cannot.
QImage pdfPage(QString const &pdf, int n, QString const &folder)
{
    QProcess raster;
    raster.start("pdftoppm", {"-png", "-f", QString::number(n), "-l", QString::number(n), "-scale-to-x", "1920",
                              "-scale-to-y", "1080", pdf, folder + "/printed"});
    if (!raster.waitForFinished(60000))
        return QImage();
    const QStringList pages = QDir(folder).entryList({"printed*.png"});
    return pages.size() == 1 ? QImage(QDir(folder).filePath(pages.first())) : QImage();
}

// The same part of the picture, for a look at a failure.
void keepForALook(QImage const &picture, QString const &name)
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("look-differences");
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + ".png"));
}

} // namespace

class AuthoredLookTest : public QObject
{
    Q_OBJECT
private slots:
    void turnedShapeTurnsAboutItsCentre();
    void groupMembersAreElementsOfTheirOwn();
    void groupAnimatesTurnsAndFadesItsMembers();
    void groupFliesInAsOne();
    void slideWithoutBackgroundIsWhite_data();
    void slideWithoutBackgroundIsWhite();
    void paragraphsStandApartByTheirLineHeight_data();
    void paragraphsStandApartByTheirLineHeight();
    void outlinesLookAsAuthored_data();
    void outlinesLookAsAuthored();
};

void AuthoredLookTest::turnedShapeTurnsAboutItsCentre()
{
    DocumentBoard board;
    fullScreen(board);
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "turned",
                        {slide("s1", {turnedRect("shown")}), slide("s2", {turnedRect("unshown")}), slide("s3")}));

    QVERIFY(closeTo(boxOf(screenOf(board), Fill), TurnedOnBoard, 1));
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 3, 30000);
    for (int page : {1, 2})
        QVERIFY2(closeTo(boxOf(thumbnail(board, page), Fill), inThumbnail(TurnedOnBoard), 2),
                 qPrintable(QString("thumbnail %1").arg(page)));

    // Page 1 lends its board items to the export, page 2 is built from its
    // elements.
    board.manager->togglePPTSlider(3);
    const QString folder = board.files.filePath("pictures");
    QDir().mkpath(folder);
    board.manager->exportPPTToImg(folder, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    for (char const *name : {"1.png", "2.png"})
        QVERIFY2(closeTo(boxOf(QImage(folder + "/" + name), Fill), TurnedOnBoard, 1), qPrintable(name));

    // The first drag moves it by exactly the pointer's way.
    board.manager->togglePPTSlider(1);
    BaseGraphicsItem *turned = board.scene.queryItem("shown");
    QVERIFY(turned);
    const QRect before = boxOf(screenOf(board), Fill);
    const QPointF from = TurnedOnBoard.center();
    sendMouse(board.scene, turned, QEvent::GraphicsSceneMousePress, from);
    sendMouse(board.scene, turned, QEvent::GraphicsSceneMouseMove, from + QPointF(7, 3));
    sendMouse(board.scene, turned, QEvent::GraphicsSceneMouseMove, from + QPointF(20, 10));
    sendMouse(board.scene, turned, QEvent::GraphicsSceneMouseRelease, from + QPointF(20, 10));
    board.scene.onSelectItemChanged({});
    QCOMPARE(boxOf(screenOf(board), Fill), before.translated(20, 10));
    QCOMPARE(turned->rotation(), 90.0);
}

void AuthoredLookTest::groupMembersAreElementsOfTheirOwn()
{
    // Members stand where the courseware puts them on the page, also inside
    // a group that does not start at the page's corner.
    const QRectF ellipseBox(800, 400, 300, 200);
    const QRectF nestedBox(1400, 100, 200, 100);
    const QRectF waitingBox(200, 700, 200, 100);
    const PPTElement nested =
        group("inner", QRectF(1300, 50, 500, 300), {filledRect("nested-member", nestedBox, Qt::blue)});
    const PPTElement outer =
        group("outer", QRectF(100, 50, 1720, 980),
              {ellipse("green", ellipseBox, Qt::green), nested, filledRect("waiting", waitingBox, Qt::magenta)});
    DocumentBoard board;
    fullScreen(board);
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "grouped", {slide("s1", {outer}, {animation("show", "waiting", "in")})}));

    QImage screen = screenOf(board);
    QVERIFY(closeTo(boxOf(screen, Qt::green), ellipseBox, 2));
    QVERIFY(closeTo(boxOf(screen, Qt::blue), nestedBox, 1));
    QVERIFY(boxOf(screen, Qt::magenta).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 1, 30000);
    const QImage picture = thumbnail(board, 1);
    QVERIFY(closeTo(boxOf(picture, Qt::green), inThumbnail(ellipseBox), 3));
    QVERIFY(closeTo(boxOf(picture, Qt::blue), inThumbnail(nestedBox), 2));
    QVERIFY(boxOf(picture, Qt::magenta).isNull());

    // The member's entrance plays at its step.
    board.manager->toggleNext();
    board.clock.advance(1100);
    QVERIFY(closeTo(boxOf(screenOf(board), Qt::magenta), waitingBox, 1));

    // Each member is an element of the page: its working copy, its item
    // under its id, removed and brought back like any item.
    PPTEditSliderData *page = board.scene.currentPage();
    QVERIFY(page);
    BaseGraphicsItem *member = board.scene.queryItem("nested-member");
    QVERIFY(member);
    QCOMPARE(member->data(), page->getElementByID("nested-member"));
    QVERIFY(!board.scene.queryItem("outer") && !board.scene.queryItem("inner"));
    board.scene.removeNewItem(member, true);
    QVERIFY(boxOf(screenOf(board), Qt::blue).isNull());
    board.manager->undoRecord();
    QVERIFY(closeTo(boxOf(screenOf(board), Qt::blue), nestedBox, 1));
}

// A group turned a quarter and half transparent, with an entrance on click:
// its members (two of one id) are hidden until the click and then show
// turned about the group's centre and faded, each of its own, on the board
// and after a page switch.
void AuthoredLookTest::groupAnimatesTurnsAndFadesItsMembers()
{
    // Around the group's centre (960, 540) a quarter turn takes each box to
    // the one on the board below it.
    const QRectF centred(760, 440, 400, 200);
    const QRectF twin(700, 360, 100, 50);
    const QRectF twinOnBoard(1090, 280, 50, 100);
    PPTElement turned = group("turned", QRectF(660, 340, 600, 400),
                              {filledRect("member", centred, Qt::red), filledRect("member", twin, Qt::blue)});
    turned.rotate = 90;
    turned.opacity = 0.5;
    // Half of each colour over the white page.
    const QColor halfRed(255, 128, 128);
    const QColor halfBlue(128, 128, 255);
    DocumentBoard board;
    fullScreen(board);
    board.manager->loadPPTFile(writeCourseware(
        board.files.path(), "turned-group",
        {withBackground(slide("s1", {turned}, {animation("show", "turned", "in")}), "solid", "#FFFFFF"), slide("s2")}));

    QImage screen = screenOf(board);
    QVERIFY(boxOf(screen, halfRed).isNull());
    QVERIFY(boxOf(screen, halfBlue).isNull());
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 2, 30000);
    QVERIFY(boxOf(thumbnail(board, 1), halfRed).isNull());

    board.manager->toggleNext();
    board.clock.advance(1100);
    screen = screenOf(board);
    QVERIFY(closeTo(boxOf(screen, halfRed), TurnedOnBoard, 2));
    QVERIFY(closeTo(boxOf(screen, halfBlue), twinOnBoard, 2));

    board.manager->togglePPTSlider(2);
    board.manager->togglePPTSlider(1);
    screen = screenOf(board);
    QVERIFY(closeTo(boxOf(screen, halfRed), TurnedOnBoard, 2));
    QVERIFY(closeTo(boxOf(screen, halfBlue), twinOnBoard, 2));
}

// A group flying in from the left moves as one: three quarters of the way
// its members stand as far apart as authored, the wide one partly still off
// the page.
void AuthoredLookTest::groupFliesInAsOne()
{
    const QRectF wide(100, 100, 800, 100);
    const QRectF square(1500, 500, 100, 100);
    DocumentBoard board;
    fullScreen(board);
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "flying-group",
                        {slide("s1",
                               {group("flying", QRectF(100, 100, 1500, 500),
                                      {filledRect("wide", wide, Qt::red), filledRect("square", square, Qt::blue)})},
                               {animation("fly", "flying", "in", "onPageClick", "fly", 1.0)})}));
    QVERIFY(boxOf(screenOf(board), Qt::red).isNull());
    QVERIFY(boxOf(screenOf(board), Qt::blue).isNull());

    board.manager->toggleNext();
    board.clock.advance(750);
    // The group's right edge (1600) started at the page's left edge: a
    // quarter of the way back is 400 to the left of the end.
    const QImage screen = screenOf(board);
    QVERIFY(closeTo(boxOf(screen, Qt::blue), square.translated(-400, 0), 3));
    QVERIFY(closeTo(boxOf(screen, Qt::red), QRectF(0, 100, 500, 100), 3));

    board.clock.advance(400);
    QVERIFY(closeTo(boxOf(screenOf(board), Qt::red), wide, 1));
    QVERIFY(closeTo(boxOf(screenOf(board), Qt::blue), square, 1));
}

void AuthoredLookTest::slideWithoutBackgroundIsWhite_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("colour");
    QTest::newRow("no background") << QString() << QString();
    QTest::newRow("solid, empty colour") << QString("solid") << QString();
    QTest::newRow("solid, colour that does not parse") << QString("solid") << QString("#12345");
}

// Page 3 is white on the board, in its thumbnail and in the PNG and PDF
// exports, whether the page before it was white or black.
void AuthoredLookTest::slideWithoutBackgroundIsWhite()
{
    QFETCH(QString, type);
    QFETCH(QString, colour);
    DocumentBoard board;
    fullScreen(board);
    const PPTSlide plain =
        withBackground(slide("s3", {filledRect("mark", QRectF(100, 100, 200, 100), Fill)}), type, colour);
    board.manager->loadPPTFile(writeCourseware(
        board.files.path(), "backgrounds",
        {withBackground(slide("s1"), "solid", "#FFFFFF"), withBackground(slide("s2"), "solid", "#000000"), plain}));
    const QPoint open(1500, 800);

    board.manager->togglePPTSlider(3);
    const QImage fromWhite = screenOf(board);
    board.manager->togglePPTSlider(2);
    QCOMPARE(screenOf(board).pixelColor(open), QColor(Qt::black));
    board.manager->togglePPTSlider(3);
    const QImage fromBlack = screenOf(board);
    QCOMPARE(fromWhite.pixelColor(open), QColor(Qt::white));
    QCOMPARE(fromBlack, fromWhite);

    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 3, 30000);
    QCOMPARE(thumbnail(board, 3).pixelColor(inThumbnail(QRectF(open, QSizeF())).topLeft().toPoint()),
             QColor(Qt::white));

    // Exported with the black page on show: page 3 is drawn off screen.
    board.manager->togglePPTSlider(2);
    const QString folder = board.files.filePath("pictures");
    QDir().mkpath(folder);
    board.manager->exportPPTToImg(folder, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    const QImage png(folder + "/3.png");
    QCOMPARE(png.pixelColor(open), QColor(Qt::white));
    QCOMPARE(png.pixelColor(open).alpha(), 255);

    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(),
             "pdftoppm (poppler-utils, scripts/test-packages.txt) is missing: the PDF page cannot be read back");
    const QString pdf = board.files.filePath("lesson.pdf");
    board.manager->exportPPTToPDF(pdf, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    QProcess raster;
    raster.start("pdftoppm", {"-png", "-r", "20", "-f", "3", "-l", "3", pdf, board.files.filePath("page")});
    QVERIFY(raster.waitForFinished(30000));
    const QStringList pages = QDir(board.files.path()).entryList({"page*.png"});
    QCOMPARE(pages.size(), 1);
    const QImage printed(board.files.filePath(pages.first()));
    QVERIFY(!printed.isNull());
    const QPoint printedOpen(open.x() * printed.width() / 1920, open.y() * printed.height() / 1080);
    QVERIFY(sameColour(printed.pixel(printedOpen), fromBlack.pixelColor(open)));
}

void AuthoredLookTest::paragraphsStandApartByTheirLineHeight_data()
{
    // Stored lessons hold percentages; lessons written with factors (above 0
    // and below 10) still read as factors.
    QTest::addColumn<double>("lineHeight");
    QTest::addColumn<double>("factor");
    QTest::newRow("0: single") << 0.0 << 1.0;
    QTest::newRow("1.5, a factor: half a line more") << 1.5 << 1.5;
    QTest::newRow("100: single") << 100.0 << 1.0;
    QTest::newRow("150: half a line more") << 150.0 << 1.5;
    QTest::newRow("200: a line more") << 200.0 << 2.0;
    // Values no paragraph can show read as single spacing.
    QTest::newRow("nan: single") << qQNaN() << 1.0;
    QTest::newRow("inf: single") << qInf() << 1.0;
    QTest::newRow("-inf: single") << -qInf() << 1.0;
    QTest::newRow("-1000: single") << -1000.0 << 1.0;
    QTest::newRow("1e308: single") << 1e308 << 1.0;
    QTest::newRow("10, nearly on the line before: single") << 10.0 << 1.0;
}

// Every paragraph shows on the board, in the thumbnails and in the PNG
// export, each one below the one before by single spacing and the space its
// line height adds; a click in the box selects it.
void AuthoredLookTest::paragraphsStandApartByTheirLineHeight()
{
    QFETCH(double, lineHeight);
    QFETCH(double, factor);
    DocumentBoard board;
    fullScreen(board);
    const QList<PPTElement> texts{markedParagraphs("tested", TestedText, lineHeight),
                                  markedParagraphs("single", SingleText, 0)};
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "paragraphs", {slide("s1", texts), slide("s2", texts), slide("s3")}));

    QString fault = spacingFault(screenOf(board), factor, TestedText, SingleText, 2);
    QVERIFY2(fault.isEmpty(), qPrintable("board: " + fault));
    BaseGraphicsItem *tested = board.scene.queryItem("tested");
    QVERIFY(tested);
    QTest::mouseClick(board.view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      board.view.mapFromScene(TestedText.center()));
    QVERIFY(board.scene.selectRectItem());
    QCOMPARE(board.scene.selectRectItem()->selectedItems(), QList<BaseGraphicsItem *>{tested});
    board.scene.onSelectItemChanged({});
    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 3, 30000);
    for (int page : {1, 2}) {
        fault = spacingFault(thumbnail(board, page), factor, inThumbnail(TestedText), inThumbnail(SingleText), 2);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("thumbnail %1: %2").arg(page).arg(fault)));
    }

    // Page 1 lends its board items to the export, page 2 is built from its
    // elements.
    board.manager->togglePPTSlider(3);
    const QString folder = board.files.filePath("pictures");
    QDir().mkpath(folder);
    board.manager->exportPPTToImg(folder, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    for (char const *name : {"1.png", "2.png"}) {
        fault = spacingFault(QImage(folder + "/" + name), factor, TestedText, SingleText, 2);
        QVERIFY2(fault.isEmpty(), qPrintable(QString("%1: %2").arg(name).arg(fault)));
    }
}

Q_DECLARE_METATYPE(QPainterPath)

void AuthoredLookTest::outlinesLookAsAuthored_data()
{
    using namespace TestSupport::AuthoredOutlines;
    QTest::addColumn<QPainterPath>("authored");
    QTest::addColumn<QRectF>("box");
    const QRectF page(40, 60, 1840, 980);
    QTest::newRow("copybook of 600 characters") << copybook() << page;
    QTest::newRow("12,000 dots") << dots() << page;
    QTest::newRow("map of 100 regions") << map() << page;
    QTest::newRow("wave of 83 curves") << wave() << QRectF(40, 100, 1840, 900);
}

// A custom shape of an outline as lessons hold them (text converted to
// outlines, patterns, maps, waves) is drawn on the board, in its thumbnail
// and in the PDF export as Qt draws what was authored at that size.
void AuthoredLookTest::outlinesLookAsAuthored()
{
    QFETCH(QPainterPath, authored);
    QFETCH(QRectF, box);
    using namespace TestSupport::AuthoredOutlines;
    const QColor fill("#ffe76f51");
    const QColor border("#ff1f3a5f");
    const PPTElement custom = customShape("outline", box, written(authored), fill, border, 1);
    const PPTSlide again = slide("again", {custom});
    DocumentBoard board;
    fullScreen(board);
    board.manager->loadPPTFile(
        writeCourseware(board.files.path(), "outline", {slide("shown", {custom}), slide("blank"), again}));
    const QImage qt = reference(authored, box, QSize(1920, 1080), Qt::white, QPen(border, 1), fill);
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    QStringList faults;
    const auto compare = [&](QImage const &seen, QImage const &wanted, QString const &where) {
        const double apart = edgeDifference(seen, wanted);
        qInfo().noquote() << where << apart << "of the edge pixels apart";
        if (apart <= 0.05)
            return;
        keepForALook(seen, name + "-" + where);
        faults << QStringLiteral("%1: %2 of the edge pixels apart").arg(where).arg(apart);
    };
    compare(screenOf(board).convertToFormat(QImage::Format_RGB32), qt, "board");

    QTRY_COMPARE_WITH_TIMEOUT(board.thumbnails.count(), 3, 30000);
    compare(thumbnail(board, 1).convertToFormat(QImage::Format_RGB32),
            qt.scaled(ThumbnailSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), "thumbnail");

    // Page 3 is drawn off screen by the export.
    QVERIFY2(!QStandardPaths::findExecutable("pdftoppm").isEmpty(),
             "pdftoppm (poppler-utils, scripts/test-packages.txt) is missing: the PDF page cannot be read back");
    const QString pdf = board.files.filePath("lesson.pdf");
    board.manager->exportPPTToPDF(pdf, board.view.getViewToPixmap());
    QVERIFY(exportDone());
    const QImage printed = pdfPage(pdf, 3, board.files.path());
    QVERIFY(!printed.isNull());
    compare(printed.convertToFormat(QImage::Format_RGB32), qt, "PDF");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

TAVLO_TEST_CLASS(AuthoredLookTest);
#include "tst_authoredlook.moc"

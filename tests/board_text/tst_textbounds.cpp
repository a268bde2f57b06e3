#include "CpuTime.h"
#include "TextFixture.h"
#include "canvas/PageBudget.h"
#include "canvas/SizeControl.h"
#include "shapes/MyTextItem.h"
#include "shapes/TextConstants.h"
#include "shapes/TextPictureLimits.h"

#include "RepeatedText.h"
#include "TestRegistry.h"

#include <QGlyphRun>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace TextFixture;
using TestSupport::repeatedText;

namespace {

// What the layout draws for one character alone, in its block's layout.
QRectF drawnAlone(QTextLayout *layout, int position)
{
    QRectF r;
    const QList<QGlyphRun> runs = layout->glyphRuns(position, 1);
    for (const QGlyphRun &run : runs)
        r = r.isNull() ? run.boundingRect() : r.united(run.boundingRect());
    return r;
}

// The scene's pixels of one area, on white.
QImage renderArea(QGraphicsItem *item, const QRectF &area)
{
    QGraphicsScene scene;
    scene.addItem(item);
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), area.size()), area);
    painter.end();
    scene.removeItem(item);
    return image;
}

} // namespace

// What the rendering pass makes of texts of every size: the same boxes as
// the layout draws, and pictures, time and memory bounded for texts far
// beyond a page.
class TextBoundsTest : public QObject
{
    Q_OBJECT

private slots:
    void boxesAreWhatLayoutDrawsForEachCharacter_data();
    void boxesAreWhatLayoutDrawsForEachCharacter();
    void longTextPicturesItsStartAndDrawsTheRest();
    void longLineStaysQuick();
    void hugeFontShownAtLargestSize();
    void textPastShownBoundLeftOut();
    void textsOfOnePageShareItsBudget();
};

void TextBoundsTest::boxesAreWhatLayoutDrawsForEachCharacter_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("align");
    QTest::addColumn<bool>("superscript");
    QTest::newRow("words and runs of spaces, wrapped")
        << QStringList{repeatedText("ab  cd   ef ghij    ", 400)} << 150.0 << "Left" << false;
    QTest::newRow("Chinese and Latin, several paragraphs")
        << QStringList{repeatedText("床前明月光，疑是地上霜。Moonlight ", 300), "", "举头望明月"} << 300.0 << "Left"
        << false;
    QTest::newRow("right to left among left to right")
        << QStringList{repeatedText("abc שלום עולם 123 مرحبا def ", 200)} << 260.0 << "Left" << false;
    QTest::newRow("outside the basic plane and combining marks")
        << QStringList{repeatedText(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                      "e\xCC\x81 \xF0\xA0\x80\x80x"),
                                    200)}
        << 200.0 << "Center" << false;
    QTest::newRow("justified superscript")
        << QStringList{repeatedText("justify these words ", 100)} << 240.0 << "Justify" << true;
    QTest::newRow("one line, no width") << QStringList{repeatedText("one long line ", 300)} << -1.0 << "Right" << false;
}

void TextBoundsTest::boxesAreWhatLayoutDrawsForEachCharacter()
{
    QFETCH(QStringList, lines);
    QFETCH(double, width);
    QFETCH(QString, align);
    QFETCH(bool, superscript);
    PPTTextStyle style = runStyle(20);
    style.superscript = superscript;
    PPTText text = paragraphs(lines, style);
    for (auto &paragraph : text.paragraphs) {
        paragraph.style.align = align;
        paragraph.style.lineHeight = 150;
    }
    MyTextItem item;
    item.setPPTParagraphs(text);
    if (width > 0)
        item.setRect(QRectF(0, 0, width, 100));

    const double margin = item.document()->documentMargin();
    const MyTextItem::CharBoxes &boxes = item.charBoxes();
    QCOMPARE(boxes.size(), item.document()->blockCount());
    int p = 0;
    for (QTextBlock block = item.document()->begin(); block.isValid(); block = block.next(), ++p) {
        const QList<QRectF> &paragraph = boxes.at(p);
        const int first = p == 0 ? 0 : 1;
        QCOMPARE(paragraph.size(), first + block.length() - 1);
        double top = 0;
        for (int j = 0; j < block.length() - 1; ++j) {
            const QRectF expected = drawnAlone(block.layout(), j);
            const QRectF box = paragraph.at(first + j);
            if (j == 0)
                top = box.y() - expected.y();
            const QString where = QString("paragraph %1 character %2").arg(p).arg(j);
            QVERIFY2(qFuzzyCompare(box.x() - margin + 1, expected.x() + 1), qPrintable(where));
            QVERIFY2(qFuzzyCompare(box.y() - top + 1, expected.y() + 1), qPrintable(where));
            QVERIFY2(qFuzzyCompare(box.width() + 1, expected.width() + 1), qPrintable(where));
            QVERIFY2(qFuzzyCompare(box.height() + 1, expected.height() + 1), qPrintable(where));
        }
    }
    QCOMPARE(item.glyphItems().size(), item.document()->characterCount() - 1);
}

// Pictures for the characters up to the bound, in document order; the rest
// are drawn in their fill colour by the item itself.
void TextBoundsTest::longTextPicturesItsStartAndDrawsTheRest()
{
    PPTTextStyle style = runStyle(20);
    style.fill.color = "#FF1565C0";
    style.shadow.isWorking = true;
    style.shadow.color = "#FF000000";
    style.shadow.distance = 3;
    const int length = 3 * TextPictureLimits::MaxGlyphItems;
    auto *item = new MyTextItem;
    TestSupport::CpuTimer clock;
    clock.start();
    item->setPPTParagraphs(paragraphs({repeatedText("The quick brown fox jumps over the lazy dog. ", length)}, style));
    item->setRect(QRectF(0, 0, 1800, 100));
    const qint64 passes = clock.elapsed();

    const auto &glyphs = item->glyphItems();
    // Each character with its shadow takes two of the items.
    QCOMPARE(glyphs.size(), TextPictureLimits::MaxGlyphItems / 2);
    QCOMPARE(item->shadowItems().size(), 0);
    QVERIFY(glyphs.last()->graphicsEffect());
    QVERIFY2(passes < 4000, qPrintable(QString::number(passes)));

    // Below the last picture the text goes on, in its colour.
    const double below = glyphs.last()->pos().y() + 3 * glyphs.last()->pixmap().height();
    const QImage rest = renderArea(item, QRectF(0, below, 1800, 300));
    QVERIFY(countPixels(rest, QColor("#1565C0"), 40) > 2000);
    // Above it the pictures alone show the text: the item draws none there.
    for (QGraphicsPixmapItem *glyph : glyphs)
        glyph->setOpacity(0);
    const QImage start = renderArea(item, QRectF(0, 0, 1800, 300));
    QCOMPARE(countPixels(start, QColor("#1565C0"), 40), 0);
    delete item;
}

// A paragraph laid out as one line (no width yet) costs no more than the
// bound on the boxes' search, however long.
void TextBoundsTest::longLineStaysQuick()
{
    MyTextItem item;
    TestSupport::CpuTimer clock;
    clock.start();
    item.setPPTParagraphs(paragraphs({repeatedText("one long line without width ", 300000)}));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(item.glyphItems().size() < 1000);
    clock.restart();
    item.setRect(QRectF(0, 0, 1800, 100));
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(item.glyphItems().size(), TextPictureLimits::MaxGlyphItems);
}

// A font size past the largest is shown at the largest: glyph pictures no
// larger than the page.
void TextBoundsTest::hugeFontShownAtLargestSize()
{
    MyTextItem huge;
    huge.setPPTParagraphs(paragraphs({"大字W"}, runStyle(20000)));
    MyTextItem largest;
    largest.setPPTParagraphs(paragraphs({"大字W"}, runStyle(TextConstants::LargestCoursewareFontSize)));
    MyTextItem smaller;
    smaller.setPPTParagraphs(paragraphs({"大字W"}, runStyle(TextConstants::LargestCoursewareFontSize - 100)));
    const int pageHeight = SizeControl::getInstance()->getNewSize(1080);
    for (int i = 0; i < 3; ++i) {
        const QSize picture = huge.glyphItems().at(i)->pixmap().size();
        QCOMPARE(picture, largest.glyphItems().at(i)->pixmap().size());
        QVERIFY(picture.width() <= pageHeight && picture.height() <= 1.5 * pageHeight);
        QVERIFY(smaller.glyphItems().at(i)->pixmap().height() < picture.height());
    }
    // The ink of the largest size reaches the page's height.
    QVERIFY(formatAt(huge, 0).font().pixelSize() > 0.95 * pageHeight);
    QVERIFY(formatAt(huge, 0).font().pixelSize() <= pageHeight);
}

void TextBoundsTest::textPastShownBoundLeftOut()
{
    const int bound = TextPictureLimits::MaxShownCharacters;
    MyTextItem item;
    item.setPPTParagraphs(paragraphs({repeatedText("abc ", bound / 2), repeatedText("def ", bound), "ghi"}));
    QCOMPARE(item.toPlainText(), repeatedText("abc ", bound / 2) + "\n" + repeatedText("def ", bound / 2 - 1));
}

// The texts built for one page lay out and picture no more together than
// one page's budget; a text built outside a page's building has its own
// bounds only.
void TextBoundsTest::textsOfOnePageShareItsBudget()
{
    const int perText = 9000;
    const QString text = repeatedText("abcdefghij", perText);
    QList<MyTextItem *> texts;
    int shownAfter = 0;
    {
        const PageBudget page;
        for (int i = 0; i < 4; ++i) {
            texts << new MyTextItem;
            texts.last()->setPPTParagraphs(paragraphs({text}));
            texts.last()->setRect(QRectF(0, 0, 1800, 100));
        }
        MyTextItem last;
        last.setPPTParagraphs(paragraphs({repeatedText("klmnopqrst", TextPictureLimits::MaxShownCharacters)}));
        shownAfter = last.toPlainText().size();
    }
    int pictured = 0;
    for (MyTextItem *item : qAsConst(texts)) {
        QCOMPARE(item->toPlainText(), text);
        pictured += item->glyphItems().size();
    }
    QCOMPARE(texts.at(0)->glyphItems().size(), perText);
    QCOMPARE(pictured, PageLimits::MaxPageGlyphItems);
    QCOMPARE(shownAfter, PageLimits::MaxPageCharacters - 4 * perText);
    // The text past the page's pictures is drawn all the same.
    const QImage last = renderArea(texts.last(), QRectF(0, 0, 1800, 300));
    QVERIFY(countPixels(last, Qt::black, 60) > 2000);
    qDeleteAll(texts);

    MyTextItem alone;
    alone.setPPTParagraphs(paragraphs({text}));
    alone.setRect(QRectF(0, 0, 1800, 100));
    QCOMPARE(alone.glyphItems().size(), perText);
}

TAVLO_TEST_CLASS(TextBoundsTest);
#include "tst_textbounds.moc"

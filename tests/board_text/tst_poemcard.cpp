/*
 * Checks the poem card from its JSON text to the pixels on the board. On the main thread a
 * PoemGraphicsItem reads the JSON from its element and shows a PoemWidget through a proxy; on a
 * worker thread it paints a picture of the card instead. Most tests build a ShownCard, click the
 * buttons of its form and read the editors back. The folder of background pictures is global
 * state: initTestCase sets it, and a test that changes it must put it back. The last test also
 * limits the characters a card may take from the page being built.
 */
#include "TestEnvironment.h"
#include "TestRegistry.h"
#include "TextFixture.h"
#include "canvas/ElementTool.h"
#include "canvas/PageBudget.h"
#include "canvas/PageLimits.h"
#include "canvas/commonToolkit.h"
#include "shapes/PoemCardPainter.h"
#include "shapes/PoemGraphicsItem.h"
#include "shapes/PoemTheme.h"
#include "shapes/PoemWidget.h"
#include "shapes/TextPictureLimits.h"
#include "ui_PoemWidget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QThread>

#include <ctime>
#include <memory>

using namespace TextFixture;

namespace {

using PPTElement = Bralen::Kesh_Desktop::PPTData::PPTElement;

// The runs stand for pieces of one line, which the card joins without a separator. An empty list
// gives a line without runs, shown as a blank line.
QJsonObject line(const QStringList &runs)
{
    QJsonArray inlines;
    for (const QString &run : runs)
        inlines.append(QJsonObject{{"Text", run}, {"IsImportant", false}});
    return QJsonObject{{"Inlines", inlines}};
}

// A poem in the courseware's JSON form: lines of runs and their translation.
QString poemJson(int theme, const QString &title, const QList<QStringList> &lines,
                 const QList<QStringList> &translation = {}, const QString &introduce = "一首思乡的诗")
{
    QJsonArray paragraphs;
    // The translation may be shorter than the poem. A line beyond its end gets no "translation"
    // key at all, rather than an empty one, and the card must cope with that.
    for (int i = 0; i < lines.size(); ++i) {
        QJsonObject paragraph{{"content", line(lines.at(i))}};
        if (i < translation.size())
            paragraph.insert("translation", line(translation.at(i)));
        paragraphs.append(paragraph);
    }
    const QJsonObject poem{{"theme", theme},
                           {"title", title},
                           {"author", "李白"},
                           {"introduce", introduce},
                           {"authorIntroduce", "唐代诗人"},
                           {"paragraphs", paragraphs}};
    return QString::fromUtf8(QJsonDocument(poem).toJson());
}

// The first line is split into two runs, so tests that expect it whole also check the joining.
// Each line has 5 characters, on which the counts in longPoemWithinPageCharacters rest.
const QList<QStringList> NightThoughts = {{"床前", "明月光"}, {"疑是地上霜"}, {"举头望明月"}, {"低头思故乡"}};
// These lines have 9, 10, 16 and 12 characters: 47, or 51 with a break after each. Changing them
// changes the expected counts of the long poems.
const QList<QStringList> NightTranslation = {{"明亮的月光洒在床前"},
                                             {"好像地上泛起了一层霜"},
                                             {"我禁不住抬起头来看那天窗外的明月"},
                                             {"又低头沉思想起远方的家乡"}};

// QIcon has no comparison of its own, so icons are drawn at one fixed size and compared as
// pictures.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage();
}

// A card on a shown board view, as the scene builds it from courseware.
struct ShownCard
{
    // The item gets its element and rectangle before initElement, which builds the widget from
    // them.
    explicit ShownCard(const QString &json, const QRectF &rect = QRectF(40, 30, 999, 514))
    {
        view.setScene(&scene);
        view.resize(1200, 800);
        element.type = "gushici";
        // The item reads this text again at each initElement, so a test can change it and apply
        // the element once more without setting it anew.
        element.content = json;
        item = new PoemGraphicsItem;
        item->setElementData(&element, false);
        item->setDataBound(rect);
        scene.addItem(item);
        item->drawFinish();
        item->initElement();
        // isVisible() holds for a widget only when its ancestors are shown too, so the visibility
        // checks in the tests need the view on screen.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // Valid only once initElement has made the widget; an item without an element has none.
    Ui_PoemWidget &ui() { return *item->widget()->form(); }

    QGraphicsScene scene;
    QGraphicsView view;
    PPTElement element;
    // The scene owns the item from addItem on, so this pointer must not be deleted here.
    PoemGraphicsItem *item;
};

} // namespace

// Widget tests read the card through the form's editors, labels and buttons, pixel tests through a
// grab of the view or a rendered picture.
class PoemCardTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, and runs no test if it fails.
    void initTestCase();
    void cardFromCourseware();
    void themes_data();
    void themes();
    void cardScalesWithScreen();
    void missingBackgroundKeepsAccent();
    void coursewareTextShownAsPlainText();
    void linesJoinedPerParagraph();
    void viewSwitchingResizesText();
    void introductionArrows_data();
    void introductionArrows();
    void translationColumnArrow();
    void workerThreadPaintsCardWithoutWidgets();
    void longPoemWithinPageCharacters_data();
    void longPoemWithinPageCharacters();

private:
    // Keeps the real folder, so that a test which points the global path elsewhere can restore it.
    QString m_poemFolder;
};

void PoemCardTest::initTestCase()
{
    // The closing slash is needed, because picture names are appended directly to the folder.
    m_poemFolder = TestSupport::binaryDir() + "/Resource/images/poem/";
    // Checked up front with the path as the message: without the pictures, many later tests would
    // fail for a reason hard to see.
    QVERIFY2(QFileInfo::exists(m_poemFolder + "poem_0.png"), qPrintable(m_poemFolder));
    commonToolkit::CONSt_PoemPath = m_poemFolder;
}

void PoemCardTest::cardFromCourseware()
{
    PoemGraphicsItem empty;
    QCOMPARE(int(empty.itemType()), int(GIT_Poem));
    QCOMPARE(empty.name(), QString("gushici"));
    QCOMPARE(empty.type(), QGraphicsItem::UserType + 2);
    // Without an element there is nothing to show, and initElement must make neither proxy nor
    // widget.
    empty.initElement();
    QVERIFY(!empty.proxy() && !empty.widget());

    ShownCard card(poemJson(1, "静夜思", NightThoughts));
    PoemGraphicsItem *item = card.item;
    QVERIFY(item->proxy());
    QCOMPARE(item->proxy()->parentItem(), item);
    QCOMPARE(item->proxy()->widget(), item->widget());
    QVERIFY(item->proxy()->isVisible());
    QCOMPARE(item->proxy()->pos(), QPointF(40, 30));
    // The proxy is a child item that draws itself and takes the mouse, so the item around it
    // claims no area of its own. A card painted on a worker thread differs: it reports its whole
    // rectangle.
    QVERIFY(item->boundingRect().isEmpty());
    QVERIFY(item->shape().isEmpty());
    QCOMPARE(item->widget()->data().title, QString("静夜思"));
    QCOMPARE(item->widget()->data().paragraphs.size(), 4);

    // Applying the element again refreshes the card rather than adding to it.
    PoemWidget *widget = item->widget();
    // The widget must stay the same object, and its text must be replaced: appended text would
    // show the four lines twice.
    item->initElement();
    QCOMPARE(item->widget(), widget);
    QCOMPARE(card.ui().textEdit_content->toPlainText(), QString("床前明月光\n疑是地上霜\n举头望明月\n低头思故乡"));

    // The card shows on the board: its background colours the view.
    const QImage shot = card.view.grab().toImage();
    QVERIFY(countPixels(shot, QColor("#F1F5EC"), 10) > 10000);
}

// The position in the list of accents is the theme number. Themes 0, 6 and 8 share one accent. The
// last two rows lie just outside the range on either side and expect black text and no background.
void PoemCardTest::themes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<bool>("background");
    const char *accents[] = {"#AC4D41", "#4F7C53", "#50754C", "#676C47", "#9C4553",
                             "#39638A", "#AC4D41", "#61754C", "#AC4D41"};
    // The bound must match the length of the list of accents when a theme is added.
    for (int theme = 0; theme < 9; ++theme)
        QTest::newRow(qPrintable(QString("theme %1").arg(theme))) << theme << QColor(accents[theme]) << true;
    QTest::newRow("theme 9") << 9 << QColor(Qt::black) << false;
    QTest::newRow("theme -1") << -1 << QColor(Qt::black) << false;
}

void PoemCardTest::themes()
{
    QFETCH(int, theme);
    QFETCH(QColor, accent);
    QFETCH(bool, background);
    PoemWidget widget;
    PoemData poem;
    poem.theme = theme;
    poem.title = "登鹳雀楼";
    widget.setData(poem);
    widget.InitData();

    QCOMPARE(!widget.background().isNull(), background);
    if (background)
        QCOMPARE(widget.background().toImage(), QImage(m_poemFolder + QString("poem_%1.png").arg(theme)));
    Ui_PoemWidget &ui = *widget.form();
    QCOMPARE(ui.label_title->palette().color(QPalette::Active, QPalette::WindowText), accent);
    // A palette holds a colour for each state separately. Set for the active state alone, the
    // accent would be lost when the window loses the focus or the label is disabled.
    QCOMPARE(ui.label_title->palette().color(QPalette::Disabled, QPalette::WindowText), accent);
    QCOMPARE(ui.label_author->palette().color(QPalette::Inactive, QPalette::WindowText), accent);
    // Editors draw their text with the Text role, labels with WindowText, so both roles need the
    // accent.
    QCOMPARE(ui.textEdit_yiwen->palette().color(QPalette::Active, QPalette::Text), accent);
    QCOMPARE(PoemTheme::accentColour(theme), accent);

    // What the teacher sees: the background's paper or nothing behind the card.
    widget.resize(999, 514);
    const QImage shot = widget.grab().toImage();
    const QColor corner = shot.pixelColor(40, 60);
    // Compares two truths: with a background the pixel must differ from the plain window colour,
    // and without one it must equal it.
    QCOMPARE(corner != widget.palette().color(QPalette::Window), background);
}

// On a 1280-pixel screen every length and font of the card is two thirds of
// its design size.
void PoemCardTest::cardScalesWithScreen()
{
    // Set before the widget is made, and kept for the whole test, since the sizes are worked out
    // from the screen's width: 1280 / 1920 is two thirds.
    ScreenWidth screen(1280);
    PoemWidget widget;
    widget.setData(ElementTool::GetPoemData(poemJson(0, "静夜思", NightThoughts, NightTranslation)));
    // The design size of 999 x 514 at two thirds: 666 and 342.7, rounded to 343.
    widget.resize(666, 343);
    widget.InitData();
    Ui_PoemWidget &ui = *widget.form();

    for (QPushButton *view : {ui.pushButton_yuanwen, ui.pushButton_yiwen}) {
        // Equal minimum and maximum sizes fix the button, so the layout can neither stretch nor
        // squeeze it.
        QCOMPARE(view->minimumSize(), QSize(28, 58));
        QCOMPARE(view->maximumSize(), QSize(28, 58));
        QCOMPARE(view->font().pixelSize(), 10); // the 16-pixel font, truncated
        QVERIFY(view->isCheckable());
        QVERIFY(view->group() && view->group()->exclusive());
    }
    // Checking one button unchecks the other only when both are in the same exclusive group; two
    // groups of one button each would pass the checks above.
    QCOMPARE(ui.pushButton_yuanwen->group(), ui.pushButton_yiwen->group());
    const struct
    {
        QWidget *widget;
        int pixels;
    } fonts[] = {{ui.label_title, 48},           {ui.label_author, 27},     {ui.textEdit_poem_brief, 16},
                 {ui.textEdit_author_brief, 16}, {ui.textEdit_content, 31}, {ui.textEdit_content2, 31},
                 {ui.textEdit_yiwen, 31}};
    for (const auto &font : fonts) {
        QCOMPARE(font.widget->font().pixelSize(), font.pixels);
        QCOMPARE(font.widget->font().family(), QStringLiteral("楷体"));
    }
    QCOMPARE(ui.horizontalLayout_4->contentsMargins(), QMargins(47, 47, 47, 47));
    QCOMPARE(ui.verticalLayout_main->spacing(), 13);
    QCOMPARE(ui.verticalLayout_main->contentsMargins(), QMargins(7, 28, 7, 7));
    QCOMPARE(ui.verticalLayout_btn->contentsMargins(), QMargins(0, 0, 0, 27));
}

// The theme is a valid one, only its picture is absent: the accent must not depend on whether the
// background could be loaded.
void PoemCardTest::missingBackgroundKeepsAccent()
{
    QTemporaryDir empty;
    commonToolkit::CONSt_PoemPath = empty.path() + "/";
    PoemWidget widget;
    PoemData poem;
    poem.theme = 5;
    widget.setData(poem);
    widget.InitData();
    // Restored before the checks, because a failing check returns at once and would leave the
    // later tests with the empty folder.
    commonToolkit::CONSt_PoemPath = m_poemFolder;
    QVERIFY(widget.background().isNull());
    QCOMPARE(widget.form()->label_title->palette().color(QPalette::WindowText), QColor("#39638A"));
}

// Poem texts come from courseware files: markup in them is shown, never
// interpreted (no pictures or files loaded, no layout change).
void PoemCardTest::coursewareTextShownAsPlainText()
{
    QTemporaryDir dir;
    QImage picture(50, 50, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    // The picture really exists, so markup that was interpreted could load it and show red pixels.
    const QString file = dir.filePath("local.png");
    QVERIFY(picture.save(file));
    const QString markup = QString("<b>粗</b><img src=\"file://%1\"><table><tr><td>x</td></tr></table>").arg(file);

    ShownCard card(poemJson(0, markup, {{markup}, {"<h1>大</h1>"}}, {{"<i>译</i>"}}, markup));
    Ui_PoemWidget &ui = card.ui();
    QCOMPARE(ui.label_title->text(), markup);
    // By default a label guesses from the text whether it is markup, so the plain format has to be
    // set explicitly.
    QCOMPARE(ui.label_title->textFormat(), Qt::PlainText);
    QCOMPARE(ui.label_author->textFormat(), Qt::PlainText);
    QCOMPARE(ui.textEdit_content->toPlainText(), markup + "\n<h1>大</h1>");
    QCOMPARE(ui.textEdit_content2->toPlainText(), markup + "\n<h1>大</h1>");
    // The poem has two lines but only one translation; the second stays as an empty line, which
    // leaves the break at the end.
    QCOMPARE(ui.textEdit_yiwen->toPlainText(), QString("<i>译</i>\n"));
    // Introductions are indented by seven spaces, which are part of the editor's text.
    QCOMPARE(ui.textEdit_poem_brief->toPlainText(), QString(7, ' ') + markup);
    QCOMPARE(ui.textEdit_author_brief->toPlainText(), QString(7, ' ') + "唐代诗人");
    // In the HTML of a plain text the bracket is escaped as an entity, so a literal image tag
    // would mean that the markup had been interpreted.
    for (QTextEdit *editor : {ui.textEdit_content, ui.textEdit_poem_brief})
        QVERIFY(!editor->document()->toHtml().contains("<img"));

    // Nothing of the picture reaches the screen.
    ui.pushButton_poem->click();
    // The introduction was opened so that its markup is on screen as well; the wait lets the view
    // repaint before it is grabbed.
    QTest::qWait(50);
    QCOMPARE(countPixels(card.view.grab().toImage(), Qt::red, 10), 0);
}

void PoemCardTest::linesJoinedPerParagraph()
{
    // The middle paragraph has no runs. It must remain as a blank line between the other two,
    // which makes three blocks and not two.
    ShownCard card(poemJson(2, "春晓", {{"春眠", "不觉晓"}, {}, {"处处", "闻", "啼鸟"}}));
    Ui_PoemWidget &ui = card.ui();
    QCOMPARE(ui.textEdit_content->toPlainText(), QString("春眠不觉晓\n\n处处闻啼鸟"));
    QCOMPARE(ui.textEdit_content->document()->blockCount(), 3);
    QCOMPARE(ui.textEdit_content->document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
    // Without translation the right column stays empty.
    QVERIFY(ui.textEdit_yiwen->toPlainText().trimmed().isEmpty());
    QCOMPARE(ui.label_title->text(), QString("春晓"));
    QCOMPARE(ui.label_author->text(), QString("李白"));
}

void PoemCardTest::viewSwitchingResizesText()
{
    ShownCard card(poemJson(5, "静夜思", NightThoughts, NightTranslation));
    Ui_PoemWidget &ui = card.ui();
    QCOMPARE(ui.stackedWidget->currentIndex(), 0);
    QVERIFY(ui.pushButton_yuanwen->isChecked());
    // The stack is 40 pixels higher than the text it shows, so a change in the text's height must
    // reach the stack.
    QCOMPARE(ui.stackedWidget->height(), ui.textEdit_content->height() + 40);
    QVERIFY(ui.textEdit_content->height() > 100);

    // The second round shows that switching can be repeated, and that the 40 pixels are not added
    // again at each switch.
    for (int round = 0; round < 2; ++round) {
        ui.pushButton_yiwen->click();
        QVERIFY(!ui.pushButton_yuanwen->isChecked());
        QCOMPARE(ui.stackedWidget->currentIndex(), 1);
        // The translation view has two columns side by side, and the taller one decides the
        // height. The heights are read after the click, which sizes the editors for this view.
        const int expected = qMax(ui.textEdit_content2->height(), ui.textEdit_yiwen->height()) + 40;
        QCOMPARE(ui.stackedWidget->minimumHeight(), expected);
        QCOMPARE(ui.stackedWidget->maximumHeight(), expected);
        QVERIFY(ui.textEdit_yiwen->toPlainText().startsWith("明亮的月光"));

        ui.pushButton_yuanwen->click();
        QCOMPARE(ui.stackedWidget->currentIndex(), 0);
        QCOMPARE(ui.stackedWidget->maximumHeight(), ui.textEdit_content->height() + 40);
    }
}

void PoemCardTest::introductionArrows_data()
{
    QTest::addColumn<bool>("author");
    QTest::newRow("poem introduction") << false;
    QTest::newRow("author introduction") << true;
}

void PoemCardTest::introductionArrows()
{
    QFETCH(bool, author);
    ShownCard card(poemJson(0, "静夜思", NightThoughts));
    Ui_PoemWidget &ui = card.ui();
    QTextEdit *introduction = author ? ui.textEdit_author_brief : ui.textEdit_poem_brief;
    QPushButton *arrow = author ? ui.pushButton_author : ui.pushButton_poem;
    const QImage down = iconImage(QIcon(":/poem/poem_down.png"));
    const QImage up = iconImage(QIcon(":/poem/poem_up.png"));
    // Guards the checks below: if the icon files were missing, both pictures would be null and any
    // two icons would compare as equal.
    QVERIFY(!down.isNull() && down != up);
    QVERIFY(introduction->isHidden());
    // Both introductions start hidden, whichever of them this row opens.
    QVERIFY(ui.textEdit_poem_brief->isHidden() && ui.textEdit_author_brief->isHidden());
    QCOMPARE(iconImage(arrow->icon()), down);

    arrow->click();
    QVERIFY(introduction->isVisible());
    QCOMPARE(iconImage(arrow->icon()), up);
    QVERIFY(introduction->height() > 0);
    arrow->click();
    QVERIFY(introduction->isHidden());
    QCOMPARE(iconImage(arrow->icon()), down);
}

void PoemCardTest::translationColumnArrow()
{
    ShownCard card(poemJson(3, "静夜思", NightThoughts, NightTranslation));
    Ui_PoemWidget &ui = card.ui();
    // The second column and the line lie on the other page of the stack, so they cannot be visible
    // until that page is shown.
    ui.pushButton_yiwen->click();
    QVERIFY(ui.textEdit_content2->isVisible() && ui.line->isVisible());
    ui.pushButton_trigger->click();
    // The arrow folds away the original text and the dividing line and leaves the translation; it
    // then points right, to bring them back.
    QVERIFY(ui.textEdit_content2->isHidden() && ui.line->isHidden());
    QCOMPARE(iconImage(ui.pushButton_trigger->icon()), iconImage(QIcon(":/poem/poem_right.png")));
    ui.pushButton_trigger->click();
    QVERIFY(ui.textEdit_content2->isVisible() && ui.line->isVisible());
    QCOMPARE(iconImage(ui.pushButton_trigger->icon()), iconImage(QIcon(":/poem/poem_left.png")));
}

// The page renderers build items on worker threads, where no widget may be
// made: the card is painted from its data there.
void PoemCardTest::workerThreadPaintsCardWithoutWidgets()
{
    // Counted before the worker starts, so that a widget created by it and still alive would show
    // up as a difference.
    const int widgetsBefore = QApplication::allWidgets().size();
    PPTElement element;
    element.type = "gushici";
    element.content = poemJson(4, "静夜思", NightThoughts);
    bool madeWidget = true;
    QImage picture;
    QRectF bounds;
    // The item is made, rendered and destroyed on the worker. The results are written through
    // references to locals of this function, which are read only after wait() has reported the end
    // of the thread.
    QThread *worker = QThread::create([&] {
        PoemGraphicsItem item;
        item.setElementData(&element, false);
        item.setDataBound(QRectF(10, 10, 999, 514));
        item.drawFinish();
        item.initElement();
        madeWidget = item.widget() || item.proxy();
        bounds = item.boundingRect();
        picture = render(&item, QSize(1020, 540), Qt::white);
    });
    worker->start();
    QVERIFY(worker->wait(20000));
    delete worker;

    QVERIFY(!madeWidget);
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    QCOMPARE(bounds, QRectF(10, 10, 999, 514));
    // The themed paper fills the card, the accent writes the title above the
    // black poem lines.
    QVERIFY(countPixels(picture, QColor("#F9F0EF"), 12, QRect(10, 10, 999, 514)) > 100000);
    // The areas are relative to the picture: the title is looked for between y = 90 and 210, the
    // poem from y = 250 on, so a title drawn among the lines would not count.
    QVERIFY(countPixels(picture, QColor("#9C4553"), 40, QRect(300, 90, 400, 120)) > 200);
    QVERIFY(countPixels(picture, Qt::black, 60, QRect(300, 250, 400, 260)) > 200);
    // The card ends at 10 + 514 = 524, and this strip starts two pixels lower: nothing of the
    // paper may spill over the card's edge.
    QCOMPARE(countPixels(picture, QColor("#F9F0EF"), 12, QRect(0, 526, 1020, 14)), 0);

    // A card larger than any page is painted at the page's size, in its shape.
    QSize huge;
    QThread *hugeWorker = QThread::create([&] {
        PoemGraphicsItem item;
        item.setElementData(&element, false);
        item.setDataBound(QRectF(0, 0, 40000, 20000));
        item.drawFinish();
        item.initElement();
        huge = item.cardPicture().size();
    });
    hugeWorker->start();
    QVERIFY(hugeWorker->wait(20000));
    delete hugeWorker;
    // The width is the tighter limit: 40000 shrinks to 1920, a factor of 0.048, and 20000 times
    // 0.048 gives 960.
    QCOMPARE(huge, QSize(1920, 960));

    // An unknown theme: no background, black text.
    PoemData poem;
    poem.theme = 12;
    poem.title = "无题";
    const QImage plain = PoemCardPainter::paint(poem, QSize(300, 200));
    QVERIFY(countPixels(plain, Qt::black, 40) > 20);
    // This is the accent of theme 0: an unknown theme must not fall back to it.
    QCOMPARE(countPixels(plain, QColor("#AC4D41"), 20), 0);
}

void PoemCardTest::longPoemWithinPageCharacters_data()
{
    QTest::addColumn<int>("lines");
    // Characters the page being built has left; -1: no page is built.
    QTest::addColumn<int>("pageLeft");
    QTest::addColumn<int>("linesShown");
    QTest::addColumn<int>("translationShown");
    // Title, author and introductions: 3 + 2 + 6 + 4 characters, each line
    // 5 characters and its break, the translation 9 to 16 and its break; the
    // line that meets the end is cut there.
    QTest::newRow("12,262 lines (4 MiB), no page built") << 12262 << -1 << 12262 << 9915;
    // After 15 characters of title, author and introductions and 12,262 x 6 = 73,572 of the poem,
    // 126,413 are left. They hold 2,478 rounds of the four translations at 51 each, 9,912 lines,
    // with 35 over: two more lines take 10 and 11, and the third is cut at 14. That makes 9,915,
    // the same as with no page built.
    QTest::newRow("12,262 lines on a page of 200,000 characters")
        << 12262 << PageLimits::MaxPageCharacters << 12262 << 9915;
    QTest::newRow("12,262 lines on a page with 616 characters left") << 12262 << 616 << 101 << 0;
    // The card needs 15 + 24 + 51 = 90 characters, so nothing is cut.
    QTest::newRow("4 lines on a page with 1,000 characters left") << 4 << 1000 << 4 << 4;
    // With nothing left, even the first line is not shown.
    QTest::newRow("4 lines on a full page") << 4 << 0 << 0 << 0;
}

// A poem card sets its text at once: a card of the longest text a slide
// may hold shows within 3 s of CPU (0.7 to 1.3 s with three busy processes
// on every core; some 5 s when each line was set and laid out on its own),
// and its characters are taken from those the page has left.
void PoemCardTest::longPoemWithinPageCharacters()
{
    QFETCH(int, lines);
    QFETCH(int, pageLeft);
    QFETCH(int, linesShown);
    QFETCH(int, translationShown);

    QList<QStringList> poem;
    QList<QStringList> translation;
    for (int i = 0; i < lines; ++i) {
        poem << NightThoughts.at(i % NightThoughts.size());
        translation << NightTranslation.at(i % NightTranslation.size());
    }
    const QString json = poemJson(1, "静夜思", poem, translation);
    std::unique_ptr<PageBudget> page;
    // The card is not handed the budget: one that exists while the card is built is enough to
    // limit it. For -1 none is made.
    if (pageLeft >= 0) {
        page = std::make_unique<PageBudget>();
        // Uses up all but the wanted rest, so the card finds pageLeft characters: for 616, all but
        // the last 616 of the page's allowance are taken.
        page->takeCharacters(PageLimits::MaxPageCharacters - pageLeft);
    }
    // Processor time rather than time on the wall, so that waiting for the window counts for
    // little.
    const std::clock_t start = std::clock();
    ShownCard card(json, QRectF(40, 30, 1700, 900));
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    QVERIFY2(seconds < 3.0, qPrintable(QString::number(seconds)));

    QTextDocument *shown = card.ui().textEdit_content->document();
    // An empty document still has one block, so its block count alone would report one line where
    // none is shown.
    QCOMPARE(shown->toPlainText().isEmpty() ? 0 : shown->blockCount(), linesShown);
    if (linesShown > 0)
        QCOMPARE(shown->firstBlock().text(), QString("床前明月光"));
    QTextDocument *translated = card.ui().textEdit_yiwen->document();
    QCOMPARE(translated->toPlainText().isEmpty() ? 0 : translated->blockCount(), translationShown);
    // The column beside the translation repeats the poem. It must be cut at the same place, and
    // the expected counts leave no room for charging its characters a second time.
    QCOMPARE(card.ui().textEdit_content2->toPlainText(), card.ui().textEdit_content->toPlainText());

    // Applied again outside the page's building, the card shows a poem
    // edited meanwhile whole.
    page.reset();
    // The item still refers to this element, so initElement picks up the new text. With the budget
    // gone, the earlier cut must not carry over.
    card.element.content = poemJson(1, "静夜思", NightThoughts, NightTranslation);
    card.item->initElement();
    QCOMPARE(card.ui().textEdit_content->toPlainText(), QString("床前明月光\n疑是地上霜\n举头望明月\n低头思故乡"));
    QCOMPARE(card.ui().textEdit_yiwen->document()->blockCount(), 4);
}

TAVLO_TEST_CLASS(PoemCardTest);

#include "tst_poemcard.moc"

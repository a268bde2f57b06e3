// What a page spends on shadow, reflection and glyph pictures: a page as
// teachers make them keeps every effect and glyph picture it asks for; a
// page asking for more keeps them for its first items, within the page's
// budget, and shows the rest plainly. The page on the board is looked at.
#include "DocumentBoard.h"
#include "EffectLessons.h"

#include "canvas/BaseGraphicsItem.h"
#include "canvas/PageBudget.h"
#include "canvas/PageLimits.h"
#include "shapes/MyTextItem.h"

#include "TestRegistry.h"

#include <QGraphicsPixmapItem>
#include <QtTest>

using WriteLesson = QString (*)(QString const &folder);
Q_DECLARE_METATYPE(WriteLesson)

namespace {

qint64 pixelsOf(QGraphicsPixmapItem const *picture)
{
    return picture ? qint64(picture->pixmap().width()) * picture->pixmap().height() : 0;
}

// What the page on show asks for and shows.
struct PageLook
{
    int effectsAsked = 0;
    int effectsShown = 0;
    // An item showed no effect it asked for while an item after it, in
    // building order, did.
    bool keptOutOfOrder = false;
    qint64 effectPixels = 0;
    int textsAsked = 0;
    int textsPictured = 0;
    qint64 glyphPixels = 0;
};

PageLook lookAt(MyScene &scene)
{
    PageLook look;
    bool leftOut = false;
    QList<QGraphicsItem *> items = scene.items(Qt::AscendingOrder);
    for (QGraphicsItem *item : qAsConst(items)) {
        if (auto *board = dynamic_cast<BaseGraphicsItem *>(item); board && board->data()) {
            const int asked = int(board->data()->shadow.isWorking) + int(board->data()->reflection.isWorking);
            const int shown = int(board->shadowItem() != nullptr) + int(board->reflectItem() != nullptr);
            look.effectsAsked += asked;
            look.effectsShown += shown;
            look.keptOutOfOrder |= leftOut && shown > 0;
            leftOut |= shown < asked;
            look.effectPixels += pixelsOf(board->shadowItem()) + pixelsOf(board->reflectItem());
        }
        if (auto *text = dynamic_cast<MyTextItem *>(item); text && !text->toPlainText().isEmpty()) {
            ++look.textsAsked;
            look.textsPictured += text->glyphItems().size() == text->toPlainText().size() ? 1 : 0;
            for (QGraphicsPixmapItem const *glyph : text->glyphItems())
                look.glyphPixels += pixelsOf(glyph);
        }
    }
    return look;
}

} // namespace

class PageBudgetTest : public QObject
{
    Q_OBJECT
private slots:
    void picturesOfAPage_data();
    void picturesOfAPage();
};

void PageBudgetTest::picturesOfAPage_data()
{
    QTest::addColumn<WriteLesson>("write");
    // Whether every effect and glyph picture asked for is shown.
    QTest::addColumn<bool>("allShown");
    QTest::newRow("a full-page picture with reflection, a shadowed title, 40 shadowed boxes")
        << &EffectLessons::realPageOfEffects << true;
    QTest::newRow("100 full-page rectangles with shadow and reflection")
        << &EffectLessons::hundredShadowedRectangles << false;
    QTest::newRow("50 text boxes of 6 characters at font size 750") << &EffectLessons::fiftyTextBoxesAtSize750 << false;
}

void PageBudgetTest::picturesOfAPage()
{
    QFETCH(WriteLesson, write);
    QFETCH(bool, allShown);
    DocumentBoard board;
    board.view.resize(1920, 1080);
    board.view.Init();
    const QString file = write(board.files.path());
    QVERIFY(!file.isEmpty());
    board.manager->loadPPTFile(file);
    QTRY_VERIFY_WITH_TIMEOUT(!board.shownPageId().isEmpty(), 30000);

    const PageLook look = lookAt(board.scene);
    qInfo().noquote() << QStringLiteral("effects %1 of %2, %3 pages of effect pictures; texts pictured %4 of %5, %6 "
                                        "pages of glyph pictures")
                             .arg(look.effectsShown)
                             .arg(look.effectsAsked)
                             .arg(double(look.effectPixels) / PageBudget::pagePixels(), 0, 'f', 2)
                             .arg(look.textsPictured)
                             .arg(look.textsAsked)
                             .arg(double(look.glyphPixels) / PageBudget::pagePixels(), 0, 'f', 2);
    QVERIFY(look.effectsAsked + look.textsAsked > 0);
    QVERIFY(look.effectPixels <= PageLimits::MaxPageEffectPicturePages * PageBudget::pagePixels());
    QVERIFY(look.glyphPixels <= PageLimits::MaxPageGlyphPicturePages * PageBudget::pagePixels());
    QVERIFY(!look.keptOutOfOrder);
    if (allShown) {
        QCOMPARE(look.effectsShown, look.effectsAsked);
        QCOMPARE(look.textsPictured, look.textsAsked);
        return;
    }
    // The first items keep what they asked for, the others show plainly.
    QVERIFY2(look.effectsShown + look.textsPictured > 0, "nothing kept its pictures");
    QVERIFY(look.effectsShown < look.effectsAsked || look.textsPictured < look.textsAsked);
}

TAVLO_TEST_CLASS(PageBudgetTest);

#include "tst_pagebudget.moc"

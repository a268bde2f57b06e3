#include "AnimationFixtures.h"
#include "pages/PPTEditSliderData.h"

#include "TestRegistry.h"

#include <QSet>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using Bralen::Kesh_Desktop::PPTData::PPTAnimation;
using Bralen::Kesh_Desktop::PPTData::PPTElement;

Q_DECLARE_METATYPE(QList<PPTElement>)

namespace {

PPTAnimation animation(const QString &trigger, const QString &id, const QString &type = QString())
{
    PPTAnimation a;
    a.id = id;
    a.elId = QStringLiteral("el-") + id;
    a.effect = QStringLiteral("fly");
    a.type = type;
    a.trigger = trigger;
    a.duration = 0.5;
    a.triggerDelayTime = 0.25;
    a.frequency = 2;
    a.direction = QStringLiteral("left");
    a.order = 7;
    a.other = QStringLiteral("o");
    a.OrderType = 3;
    return a;
}

PPTElement element(const QString &id, double left = 0)
{
    PPTElement e;
    e.id = id;
    e.left = left;
    return e;
}

PPTElement boxed(const QString &id, const QRectF &box, double rotate, double opacity,
                 const QList<PPTElement> &members = {})
{
    PPTElement e = element(id, box.left());
    e.top = box.top();
    e.width = box.width();
    e.height = box.height();
    e.rotate = rotate;
    e.opacity = opacity;
    e.group = members;
    return e;
}

QStringList elementIds(const PPTEditSliderData &page)
{
    QStringList ids;
    for (const PPTElement &e : page.elements)
        ids << e.id;
    return ids;
}

} // namespace

class PageModelTests : public QObject
{
    Q_OBJECT
private slots:
    void stepsGroupByTrigger_data();
    void stepsGroupByTrigger();
    void animationKindFromType_data();
    void animationKindFromType();
    void recordIsCopiedIntoEachAnimation();
    void elementTableKeepsACopyPerElement();
    void idsLikeTheKeysOfLaterElementsKeepTheirOwnCopies_data();
    void idsLikeTheKeysOfLaterElementsKeepTheirOwnCopies();
    void groupsPassTheirAnimationsAndLookToTheirMembers();
    void savedMembersGoBackIntoTheirGroups();
    void elementListOperations();
    void itemTable();
    void entranceTargetsStartHidden();
    void animationsOfALargeGroupCostOneRecordEach();
};

void PageModelTests::stepsGroupByTrigger_data()
{
    QTest::addColumn<QStringList>("triggers");
    QTest::addColumn<QList<QStringList>>("steps");

    QTest::newRow("nothing") << QStringList() << QList<QStringList>();
    QTest::newRow("click with click after")
        << QStringList{"onPageClick", "withPrevious", "onPageClick", "afterPrevious"}
        << QList<QStringList>{{"0", "1"}, {"2", "3"}};
    QTest::newRow("with opens the first step")
        << QStringList{"withPrevious", "onPageClick"} << QList<QStringList>{{"0"}, {"1"}};
    QTest::newRow("after opens the first step")
        << QStringList{"afterPrevious", "withPrevious", "onPageClick"} << QList<QStringList>{{"0", "1"}, {"2"}};
    QTest::newRow("unknown triggers join nothing and close nothing")
        << QStringList{"onPageClick", "OnPageClick", "", "onClick", "withprevious", "withPrevious"}
        << QList<QStringList>{{"0", "5"}};
    QTest::newRow("only unknown triggers") << QStringList{"click", ""} << QList<QStringList>();
    QTest::newRow("clicks alone") << QStringList{"onPageClick", "onPageClick", "onPageClick"}
                                  << QList<QStringList>{{"0"}, {"1"}, {"2"}};
}

void PageModelTests::stepsGroupByTrigger()
{
    QFETCH(QStringList, triggers);
    QFETCH(QList<QStringList>, steps);

    PPTEditSliderData page;
    for (int i = 0; i < triggers.size(); ++i)
        page.animations << animation(triggers.at(i), QString::number(i));
    page.initData();

    QList<QStringList> grouped;
    for (const auto &step : qAsConst(page.animationSteps)) {
        QStringList ids;
        for (const AnimationData *data : step)
            ids << data->playID;
        grouped << ids;
    }
    QCOMPARE(grouped, steps);
}

void PageModelTests::animationKindFromType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("out") << "out" << 2;
    QTest::newRow("action") << "action" << 3;
    QTest::newRow("empty") << "" << 1;
    QTest::newRow("in") << "in" << 1;
    QTest::newRow("Out") << "Out" << 1;
    QTest::newRow("actions") << "actions" << 1;
}

void PageModelTests::animationKindFromType()
{
    QFETCH(QString, type);
    QFETCH(int, kind);
    PPTEditSliderData page;
    page.animations << animation(QStringLiteral("onPageClick"), QStringLiteral("a"), type);
    page.initData();
    QCOMPARE(page.animationSteps.size(), 1);
    QCOMPARE(int(page.animationSteps.first().first()->GetType()), kind);
}

void PageModelTests::recordIsCopiedIntoEachAnimation()
{
    PPTEditSliderData page;
    page.animations << animation(QStringLiteral("onPageClick"), QStringLiteral("a7"), "out");
    page.initData();
    const AnimationData *data = page.animationSteps.first().first();
    QCOMPARE(data->playID, QStringLiteral("a7"));
    QCOMPARE(data->GetName(), QStringLiteral("fly"));
    QCOMPARE(data->GetShapeID(), QStringLiteral("el-a7"));
    QCOMPARE(data->record.elId, QStringLiteral("el-a7"));
    QCOMPARE(data->record.type, QStringLiteral("out"));
    QCOMPARE(data->record.duration, 0.5);
    QCOMPARE(data->record.triggerDelayTime, 0.25);
    QCOMPARE(data->record.frequency, 2);
    QCOMPARE(data->record.trigger, QStringLiteral("onPageClick"));
    QCOMPARE(data->record.order, 7);
    QCOMPARE(data->record.direction, QStringLiteral("left"));
    QCOMPARE(data->record.other, QStringLiteral("o"));
    QCOMPARE(data->record.OrderType, 3);
}

void PageModelTests::elementTableKeepsACopyPerElement()
{
    PPTEditSliderData empty;
    empty.initData();
    QVERIFY(empty.elementMap.isEmpty());
    QVERIFY(empty.animationSteps.isEmpty());

    PPTEditSliderData page;
    page.elements << element("a", 1) << element("b", 2) << element("a", 3) << element("", 4) << element("", 5);
    page.initData();
    // Each element has a copy of its own: a later one of the same id, and
    // one without an id, under a key of its own.
    QCOMPARE(page.elementMap.size(), 5);
    QCOMPARE(page.getElementByID("a")->left, 1.0);
    QCOMPARE(page.getElementByID("a#2")->left, 3.0);
    QCOMPARE(page.getElementByID("#1")->left, 4.0);
    QCOMPARE(page.getElementByID("#2")->left, 5.0);
    QVERIFY(page.getElementByID("missing") == nullptr);
    QCOMPARE(page.elements.size(), 5);
    QList<double> shown;
    for (const PPTElement *working : page.shownElements())
        shown << working->left;
    QCOMPARE(shown, (QList<double>{1, 2, 3, 4, 5}));

    // The copy is what items edit; the list keeps the file's values until saved.
    page.getElementByID("a")->left = 40;
    page.getElementByID("a#2")->left = 30;
    QCOMPARE(page.elements.at(0).left, 1.0);
    page.saveElement();
    QCOMPARE(page.elements.at(0).left, 40.0);
    QCOMPARE(page.elements.at(2).left, 30.0);
    QCOMPARE(page.elements.at(2).id, QStringLiteral("a"));
    QCOMPARE(page.elements.at(1).left, 2.0);
}

// However the ids of a page look, each element has a working copy of its own
// and is shown once: a later element of one id never takes the key of an
// element whose id looks like such a key, nor the other way round.
void PageModelTests::idsLikeTheKeysOfLaterElementsKeepTheirOwnCopies_data()
{
    QTest::addColumn<QList<PPTElement>>("elements");
    QTest::addColumn<QString>("target"); // an animation's element id
    QTest::addColumn<double>("targetLeft");
    QTest::newRow("x, x, x#2") << QList<PPTElement>{element("x", 1), element("x", 2), element("x#2", 3)} << "x#2"
                               << 3.0;
    QTest::newRow("x#2 first, then x, x")
        << QList<PPTElement>{element("x#2", 1), element("x", 2), element("x", 3)} << "x#2" << 1.0;
    QTest::newRow("no id, then #1") << QList<PPTElement>{element("", 1), element("#1", 2), element("", 3)} << "#1"
                                    << 2.0;
    QTest::newRow("x#2 as a group member")
        << QList<PPTElement>{element("x", 1), element("x", 2),
                             boxed("g", QRectF(0, 0, 0, 0), 0, 1, {element("x#2", 3), element("x#3", 4)})}
        << "x#3" << 4.0;
}

void PageModelTests::idsLikeTheKeysOfLaterElementsKeepTheirOwnCopies()
{
    QFETCH(QList<PPTElement>, elements);
    QFETCH(QString, target);
    QFETCH(double, targetLeft);
    PPTEditSliderData page;
    page.elements = elements;
    PPTAnimation show = animation(QStringLiteral("onPageClick"), QStringLiteral("1"), "in");
    show.elId = target;
    page.animations << show;
    page.initData();

    QList<double> shown;
    QSet<const PPTElement *> copies;
    for (const PPTElement *working : page.shownElements()) {
        shown << working->left;
        copies.insert(working);
    }
    QList<double> expected{1, 2, 3, 4};
    expected = expected.mid(0, shown.size());
    QCOMPARE(shown, expected);
    QCOMPARE(copies.size(), shown.size());
    // Every copy is the table's, none overwritten: one per element and group.
    int groups = 0;
    for (const PPTElement &listed : elements)
        groups += listed.group.isEmpty() ? 0 : 1;
    QCOMPARE(page.elementMap.size(), shown.size() + groups);
    QCOMPARE(page.getElementByID(target)->left, targetLeft);
    QCOMPARE(page.animationSteps.first().first()->GetShapeID(), target);
}

// A group's animation plays on each of its members in the same step; a
// group's turn (about its centre) and opacity pass to its members, through
// nested groups.
void PageModelTests::groupsPassTheirAnimationsAndLookToTheirMembers()
{
    PPTEditSliderData page;
    const PPTElement inner = boxed("h", QRectF(100, 0, 100, 100), 90, 0.5, {boxed("b", QRectF(140, 40, 20, 20), 0, 1)});
    page.elements << boxed("g", QRectF(0, 0, 200, 100), 90, 0.5, {boxed("a", QRectF(0, 0, 20, 10), 10, 0.8), inner})
                  << element("c", 7);
    PPTAnimation showGroup = animation("onPageClick", "1", "in");
    showGroup.elId = QStringLiteral("g");
    PPTAnimation showInner = animation("withPrevious", "2", "in");
    showInner.elId = QStringLiteral("h");
    PPTAnimation hideMember = animation("onPageClick", "3", "out");
    hideMember.elId = QStringLiteral("a");
    page.animations << showGroup << showInner << hideMember;
    page.initData();

    QList<QStringList> steps;
    for (const auto &step : qAsConst(page.animationSteps)) {
        QStringList targets;
        for (const AnimationData *data : step) {
            for (const QString &target : data->targets())
                targets << data->playID + QLatin1Char(':') + target;
        }
        steps << targets;
    }
    QCOMPARE(steps, (QList<QStringList>{{"1:a", "1:b", "2:b"}, {"3:a"}}));
    // One record for each animation, the group's own.
    QCOMPARE(page.animationSteps.first().size(), 2);
    QCOMPARE(page.animationSteps.first().first()->GetShapeID(), QStringLiteral("g"));

    QStringList shown;
    for (const PPTElement *working : page.shownElements())
        shown << QStringLiteral("%1 %2,%3 %4deg %5")
                     .arg(working->id)
                     .arg(working->left)
                     .arg(working->top)
                     .arg(working->rotate)
                     .arg(working->opacity);
    // a: centre (10, 5) turned about (100, 50) to (145, -40). b: turned in
    // place by its group, then from (150, 50) to (100, 100) by the outer one.
    QCOMPARE(shown, (QStringList{"a 135,-45 100deg 0.4", "b 90,90 180deg 0.25", "c 7,0 0deg 1"}));
    // The file's values stay as they were.
    QCOMPARE(page.elements.at(0).group.at(0).left, 0.0);
}

// Saving writes the members' working copies back into their groups, in the
// group's own frame: a page made from the saved elements shows the members
// where they were edited to, and a group keeps its members.
void PageModelTests::savedMembersGoBackIntoTheirGroups()
{
    PPTEditSliderData page;
    const PPTElement inner = boxed("h", QRectF(100, 0, 100, 100), 90, 0.5, {boxed("b", QRectF(140, 40, 20, 20), 0, 1)});
    page.elements << boxed("g", QRectF(0, 0, 200, 100), 90, 0.5, {boxed("a", QRectF(0, 0, 20, 10), 10, 0.8), inner})
                  << element("c", 7) << element("c", 8);
    page.initData();
    PPTElement *a = page.getElementByID("a");
    PPTElement *b = page.getElementByID("b");
    a->left += 30;
    a->top -= 5;
    a->rotate = 45;
    a->opacity = 0.2;
    b->width = 40;
    page.getElementByID("c#2")->left = 80;
    const auto look = [](const PPTElement *working) {
        return QStringLiteral("%1 %2,%3 %4x%5 %6deg %7")
            .arg(working->id)
            .arg(working->left, 0, 'f', 6)
            .arg(working->top, 0, 'f', 6)
            .arg(working->width)
            .arg(working->height)
            .arg(working->rotate, 0, 'f', 6)
            .arg(working->opacity, 0, 'f', 6);
    };
    QStringList edited;
    for (const PPTElement *working : page.shownElements())
        edited << look(working);

    page.saveElement();

    QCOMPARE(page.elements.size(), 3);
    QCOMPARE(page.elements.at(0).group.size(), 2);
    QCOMPARE(page.elements.at(0).group.at(1).group.size(), 1);
    QCOMPARE(page.elements.at(2).id, QStringLiteral("c"));
    QCOMPARE(page.elements.at(2).left, 80.0);
    PPTEditSliderData reopened;
    reopened.elements = page.elements;
    reopened.initData();
    QStringList shown;
    for (const PPTElement *working : reopened.shownElements())
        shown << look(working);
    QCOMPARE(shown, edited);
}

void PageModelTests::elementListOperations()
{
    PPTEditSliderData page;
    page.elements << element("a") << element("b") << element("c");
    page.initData();

    PPTElement d = element("d", 5);
    page.addElement(&d);
    QCOMPARE(elementIds(page), (QStringList{"a", "b", "c", "d"}));
    d.left = 9;
    page.addElement(&d); // already known: ignored
    page.addElement(nullptr);
    QCOMPARE(page.elements.size(), 4);
    QCOMPARE(page.getElementByID("d")->left, 5.0);

    page.updateElement(&d);
    QCOMPARE(page.getElementByID("d")->left, 9.0);
    PPTElement stranger = element("x", 1);
    page.updateElement(&stranger);
    QVERIFY(!page.getElementByID("x"));

    PPTElement a = *page.getElementByID("a");
    page.topElement(&a);
    QCOMPARE(elementIds(page), (QStringList{"b", "c", "d", "a"}));
    page.topElement(&a);
    QCOMPARE(elementIds(page), (QStringList{"b", "c", "d", "a"}));
    page.bottomElement(&a);
    QCOMPARE(elementIds(page), (QStringList{"a", "b", "c", "d"}));
    page.bottomElement(&a);
    QCOMPARE(elementIds(page), (QStringList{"a", "b", "c", "d"}));
    QCOMPARE(page.getElementIndex(&d), 3);
    QCOMPARE(page.getElementIndex(nullptr), 0);

    page.removeElement(QStringLiteral("c"));
    page.removeElement(QStringLiteral("C"));
    page.removeElement(QString());
    QCOMPARE(elementIds(page), (QStringList{"a", "b", "d"}));
    QVERIFY(page.getElementByID("c")); // the table keeps its copy

    PPTEditSliderData blank;
    blank.topElement(&a);
    QCOMPARE(elementIds(blank), QStringList{"a"});
}

void PageModelTests::itemTable()
{
    PPTEditSliderData page;
    TestBoardItem first;
    TestBoardItem second;
    page.addDrawItem(QStringLiteral("u1"), &first);
    page.addDrawItem(QStringLiteral("u1"), &second);
    page.addDrawItem(QStringLiteral("u2"), nullptr);
    QCOMPARE(page.queryItem(QStringLiteral("u1")), &first);
    QVERIFY(!page.queryItem(QStringLiteral("u2")));
    QVERIFY(!page.queryItem(QStringLiteral("nothing")));
    page.removeDrawItem(QStringLiteral("u1"));
    page.removeDrawItem(QStringLiteral("nothing"));
    QVERIFY(!page.queryItem(QStringLiteral("u1")));
    QVERIFY(first.isVisible());
}

void PageModelTests::entranceTargetsStartHidden()
{
    PPTEditSliderData page;
    // An exit of "a" comes before its entrance; "b" is only emphasised;
    // "c" only leaves; "d" has no item on the page.
    PPTAnimation exitA = animation("onPageClick", "1", "out");
    exitA.elId = "a";
    PPTAnimation entranceA = animation("onPageClick", "2");
    entranceA.elId = "a";
    PPTAnimation emphasisB = animation("withPrevious", "3", "action");
    emphasisB.elId = "b";
    PPTAnimation exitC = animation("onPageClick", "4", "out");
    exitC.elId = "c";
    PPTAnimation entranceD = animation("onPageClick", "5");
    entranceD.elId = "d";
    PPTAnimation neverPlayed = animation("whenever", "6");
    neverPlayed.elId = "e";
    page.animations << exitA << entranceA << emphasisB << exitC << entranceD << neverPlayed;
    page.initData();

    TestBoardItem a, b, c, e;
    page.addDrawItem("a", &a);
    page.addDrawItem("b", &b);
    page.addDrawItem("c", &c);
    page.addDrawItem("e", &e);
    page.updateAnimationState();

    QVERIFY(!a.isVisible());
    QVERIFY(b.isVisible());
    QVERIFY(c.isVisible());
    QVERIFY(e.isVisible());
}

// A page of many animations on one large group keeps one record an
// animation, not one a member and animation, and hides the members once.
void PageModelTests::animationsOfALargeGroupCostOneRecordEach()
{
    const int members = 2000;
    PPTEditSliderData page;
    QList<PPTElement> list;
    for (int i = 0; i < members; ++i)
        list << element(QStringLiteral("m%1").arg(i));
    page.elements << boxed("g", QRectF(0, 0, 100, 100), 0, 1, list);
    for (int i = 0; i < members; ++i) {
        PPTAnimation enter = animation("onPageClick", QString::number(i));
        enter.elId = QStringLiteral("g");
        page.animations << enter;
    }
    page.initData();

    QCOMPARE(page.animationSteps.size(), members);
    for (const auto &step : qAsConst(page.animationSteps)) {
        QCOMPARE(step.size(), 1);
        QCOMPARE(step.first()->targets().size(), members);
    }
    std::vector<std::unique_ptr<TestBoardItem>> items;
    for (int i = 0; i < members; ++i) {
        items.push_back(std::make_unique<TestBoardItem>());
        page.addDrawItem(QStringLiteral("m%1").arg(i), items.back().get());
    }
    page.updateAnimationState();
    QVERIFY(std::none_of(items.begin(), items.end(), [](const auto &item) { return item->isVisible(); }));
}

TAVLO_TEST_CLASS(PageModelTests);

#include "tst_pagemodel.moc"

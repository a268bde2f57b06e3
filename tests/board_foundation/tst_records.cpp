/*
 * Checks that each RecordToolkit factory used here builds an undo record with the right codes,
 * identifiers and payload. A table maps readable names to factory calls with fixed arguments, so
 * that the data-driven tests can select a factory by string. A test builds a record, takes
 * ownership of it in a RecordPtr, reads the base fields directly and casts down to reach the
 * payload getters. The remaining tests call the toolkit or the record constructors directly,
 * mostly with unequal old and new values so that a swap would show. Tests share nothing but the
 * constant table.
 */
#include "BoardTestDoubles.h"
#include "pages/PPTEditSliderData.h"
#include "undo/RecodeShapeRotateData.h"
#include "undo/RecordPenPathItemAddOrDeleteData.h"
#include "undo/RecordPenTuAnItemChangeData.h"
#include "undo/RecordShapeAddOrDelateData.h"
#include "undo/RecordShapeMoveData.h"
#include "undo/RecordShapePathData.h"
#include "undo/RecordShapePropertyData.h"
#include "undo/RecordShapeScaleData.h"
#include "undo/RecordShapeZIndexData.h"
#include "undo/RecordSliderAddOrDeteleData.h"
#include "undo/RecordToolkit.h"

#include "TestRegistry.h"

#include <QtTest>
#include <functional>
#include <memory>

using RecordPtr = std::unique_ptr<BaseRecord>;
using Factory = std::function<BaseRecord *(QString const &pageId, QString const &itemId)>;

namespace {
QPainterPath square(double side)
{
    QPainterPath path;
    path.addRect(0, 0, side, side);
    return path;
}

// Gives a solid 4 by 4 pixmap, so reading the one pixel at (0, 0) is enough to tell which pixmap a
// record returned.
QPixmap filled(QColor const &colour)
{
    QPixmap pixmap(4, 4);
    pixmap.fill(colour);
    return pixmap;
}

// Casts to the concrete record type while the RecordPtr keeps ownership, so the result must not be
// deleted or used after the record has gone. A record of another type gives null, and most callers
// use the result without a check: a factory that returned the wrong class would crash the test
// rather than fail a comparison.
template <typename Record> Record *as(RecordPtr const &record)
{
    return dynamic_cast<Record *>(record.get());
}

// Returns one table, built on the first call and shared by the tests. Its keys are repeated as
// strings in the data functions and must match exactly: value() on an unknown key returns an empty
// std::function, and calling that throws std::bad_function_call. The arguments fixed here are also
// the values expected by the property test, such as "a" and "b" for colours or 1 and 2 for the
// border size, so change both together.
const QMap<QString, Factory> &factories()
{
    static const QMap<QString, Factory> table{
        {"add", [](auto &p, auto &i) { return RecordToolkit::CreateAddRecord(p, i, nullptr); }},
        {"remove", [](auto &p, auto &i) { return RecordToolkit::CreateRemoveRecord(p, i, nullptr); }},
        {"move", [](auto &p, auto &i) { return RecordToolkit::CreateMoveRecord(p, i, 1, 2); }},
        {"rotate", [](auto &p, auto &i) { return RecordToolkit::CreateRoatetRecord(p, i, 30, QPointF()); }},
        {"scale", [](auto &p, auto &i) { return RecordToolkit::CreateScaleRecord(p, i, 2, 2, QPointF()); }},
        {"z", [](auto &p, auto &i) { return RecordToolkit::CreateZValueRecord(p, i, 1, 2); }},
        {"border colour", [](auto &p, auto &i) { return RecordToolkit::CreateBorderColorRecord(p, i, "a", "b"); }},
        {"border size", [](auto &p, auto &i) { return RecordToolkit::CreateBorderSizeRecord(p, i, 1, 2); }},
        {"border type name",
         [](auto &p, auto &i) { return RecordToolkit::CreateBorderTypeRecord(p, i, QString("dot"), QString("dash")); }},
        {"border pen style",
         [](auto &p, auto &i) { return RecordToolkit::CreateBorderTypeRecord(p, i, Qt::DotLine, Qt::DashLine); }},
        {"fill colour", [](auto &p, auto &i) { return RecordToolkit::CreateFillColorRecord(p, i, "a", "b"); }},
        {"path", [](auto &p, auto &i) { return RecordToolkit::CreatePathChangedRecord(p, i, {}, {}); }},
        {"left stroke", [](auto &p, auto &i) { return RecordToolkit::CreateRemoveFromGroupRecord(p, i, "s", 0); }},
        {"entered stroke", [](auto &p, auto &i) { return RecordToolkit::CreateAddToGroupRecord(p, i, "s", 0); }},
        {"stamp", [](auto &p, auto &i) { return RecordToolkit::CreatePenTuAnChangedRecord(p, i, {}, {}, {}, {}); }},
    };
    return table;
}
} // namespace

class RecordsTest : public QObject
{
    Q_OBJECT

private slots:
    // Pairs each key of the factory table with the type code its record must carry. The five
    // property factories share code 26, so the type alone does not tell which property changed;
    // that is left to the property name. A new entry in the table is tested only once it also has
    // a row here.
    void itemFactoriesStoreCodesAndIdentifiers_data()
    {
        QTest::addColumn<QString>("factory");
        QTest::addColumn<int>("type");
        const QList<QPair<QString, int>> rows{{"add", 20},
                                              {"remove", 21},
                                              {"move", 22},
                                              {"rotate", 23},
                                              {"scale", 24},
                                              {"z", 25},
                                              {"border colour", 26},
                                              {"border size", 26},
                                              {"border type name", 26},
                                              {"border pen style", 26},
                                              {"fill colour", 26},
                                              {"path", 27},
                                              {"left stroke", 43},
                                              {"entered stroke", 44},
                                              {"stamp", 45}};
        for (const auto &row : rows)
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }

    void itemFactoriesStoreCodesAndIdentifiers()
    {
        QFETCH(QString, factory);
        QFETCH(int, type);
        // The table's lambdas return a raw pointer that the caller owns, so it goes into a
        // RecordPtr at once and is freed even when a comparison below returns early.
        const RecordPtr record(factories().value(factory)("page-7", "item-3"));
        QCOMPARE(record->category, 1);
        QCOMPARE(record->type, type);
        QCOMPARE(record->pageId, QStringLiteral("page-7"));
        QCOMPARE(record->itemId, QStringLiteral("item-3"));

        // Null identifiers must pass through as empty strings, without a crash or a substituted
        // default.
        const RecordPtr empty(factories().value(factory)(QString(), QString()));
        QVERIFY(empty->pageId.isEmpty());
        QVERIFY(empty->itemId.isEmpty());
    }

    void addAndRemoveRecordsHoldTheirItem_data()
    {
        QTest::addColumn<bool>("removal");
        QTest::newRow("add") << false;
        QTest::newRow("remove") << true;
    }

    void addAndRemoveRecordsHoldTheirItem()
    {
        QFETCH(bool, removal);
        // Declared before the record, so the item is destroyed after it and the stored pointer
        // stays valid for the whole life of the record.
        PlainItem item;
        const RecordPtr record(removal ? RecordToolkit::CreateRemoveRecord("p", "i", &item)
                                       : RecordToolkit::CreateAddRecord("p", "i", &item));
        auto *change = as<RecordShapeAddOrDelateData>(record);
        QVERIFY(change);
        // QCOMPARE wants both sides of one type, hence the cast to the base class. The test is for
        // identity: the record must point at this very item.
        QCOMPARE(change->item, static_cast<BaseGraphicsItem *>(&item));
    }

    // Page records use category 2 with types 100 and 101, where item records use category 1. They
    // concern a whole page, so itemId stays empty. The index comes before the previous index in
    // the argument list; 4 and 3 differ, so exchanged getters would fail.
    void pageFactoriesStorePageAndPlaces()
    {
        PPTEditSliderData page;
        const RecordPtr added(RecordToolkit::CreateAddSliderRecord("page-1", &page, 3, 2));
        const RecordPtr removed(RecordToolkit::CreateRemoveSliderRecord("page-1", &page, 4, 3));
        QCOMPARE(added->category, 2);
        QCOMPARE(added->type, 100);
        QCOMPARE(removed->type, 101);
        QCOMPARE(added->pageId, QStringLiteral("page-1"));
        QVERIFY(added->itemId.isEmpty());
        auto *record = as<RecordSliderAddOrDeteleData>(removed);
        QCOMPARE(record->getSliderData(), &page);
        QCOMPARE(record->getIndex(), 4);
        QCOMPARE(record->getPreIndex(), 3);
    }

    // The factories must store signed and fractional steps as given: a move of (5, -3) keeps its
    // negative y, and a turn of -30.5 is neither rounded nor brought into the range 0 to 360.
    void transformRecordsKeepTheirStep()
    {
        const RecordPtr move(RecordToolkit::CreateMoveRecord("p", "i", 5, -3));
        QCOMPARE(as<RecordShapeMoveData>(move)->getMovePos(), QPointF(5, -3));

        const RecordPtr rotate(RecordToolkit::CreateRoatetRecord("p", "i", -30.5, QPointF(4, 9)));
        QCOMPARE(as<RecodeShapeRotateData>(rotate)->getRotateAngle(), -30.5);
        QCOMPARE(as<RecodeShapeRotateData>(rotate)->getCenterPos(), QPointF(4, 9));

        const RecordPtr z(RecordToolkit::CreateZValueRecord("p", "i", 12, 40));
        QCOMPARE(as<RecordShapeZIndexData>(z)->getOldZIndex(), 12.0);
        QCOMPARE(as<RecordShapeZIndexData>(z)->getNewZIndex(), 40.0);
    }

    // getData() writes its results all together or not at all: one null pointer among the three
    // makes it leave the other two untouched.
    void scaleDataIsWrittenOnlyThroughThreePointers()
    {
        const RecordPtr record(RecordToolkit::CreateScaleRecord("p", "i", 2, 0.5, QPointF(10, 20)));
        auto *scale = as<RecordShapeScaleData>(record);
        double sx = 1, sy = 1;
        QPointF center;
        scale->getData(&sx, &sy, &center);
        QCOMPARE(sx, 2.0);
        QCOMPARE(sy, 0.5);
        QCOMPARE(center, QPointF(10, 20));

        // These start at 1, which differs from the stored 2 and 0.5, so any write would show. Each
        // of the three calls leaves out another pointer, and the values must still be 1, 1 and a
        // null point after the last.
        double px = 1, py = 1;
        QPointF pc;
        scale->getData(nullptr, &py, &pc);
        scale->getData(&px, nullptr, &pc);
        scale->getData(&px, &py, nullptr);
        QCOMPARE(px, 1.0);
        QCOMPARE(py, 1.0);
        QCOMPARE(pc, QPointF());
    }

    // The getters return pointers, so the paths are compared by content. Sides of 10 and 20 make
    // the two paths unequal, which exposes an exchange of old and new.
    void pathRecordKeepsOldAndNewApart()
    {
        const QPainterPath before = square(10), after = square(20);
        const RecordPtr record(RecordToolkit::CreatePathChangedRecord("p", "i", before, after));
        auto *path = as<RecordShapePathData>(record);
        QCOMPARE(*path->getOldPath(), before);
        QCOMPARE(*path->getNewPath(), after);
    }

    // This factory takes new before old for both the pixmaps and the paths, while
    // CreatePathChangedRecord takes old before new. Passing them in the usual order would compile,
    // as the types are the same, and would exchange undo and redo.
    void stampRecordTakesTheValuesAfterFirst()
    {
        const QPixmap after = filled(Qt::red), before = filled(Qt::blue);
        const QPainterPath afterPath = square(3), beforePath = square(8);
        const RecordPtr record(
            RecordToolkit::CreatePenTuAnChangedRecord("p", "stamp", after, before, afterPath, beforePath));
        auto *stamp = as<RecordPenTuAnItemChangeData>(record);
        // QPixmap has no equality operator, so the pixmaps are told apart by a pixel of their
        // image: red is the new one, blue the original.
        QCOMPARE(stamp->getNewPixmap().toImage().pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(stamp->getOriPixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(stamp->getNewPath(), afterPath);
        QCOMPARE(stamp->getOriPath(), beforePath);
    }

    // Both directions use the same record class. The identifier is that of the stroke which the
    // piece left or entered, and the number is its place there; 0 is a real place, not a sign that
    // none was given.
    void strokeRecordsNameStrokeAndPlace()
    {
        const RecordPtr left(RecordToolkit::CreateRemoveFromGroupRecord("p", "piece", "old-stroke", 4));
        const RecordPtr entered(RecordToolkit::CreateAddToGroupRecord("p", "piece", "new-stroke", 0));
        QCOMPARE(as<RecordPenPathItemAddOrDeleteData>(left)->oriGroupItemID(), QStringLiteral("old-stroke"));
        QCOMPARE(as<RecordPenPathItemAddOrDeleteData>(left)->index(), 4);
        QCOMPARE(as<RecordPenPathItemAddOrDeleteData>(entered)->oriGroupItemID(), QStringLiteral("new-stroke"));
        QCOMPARE(as<RecordPenPathItemAddOrDeleteData>(entered)->index(), 0);
    }

    // The type of each expected QVariant matters as well as its value. The two border type
    // factories differ only in argument type: strings are stored under "borderTypeStr", pen styles
    // under "borderType".
    void propertyRecordsKeepOldAndNewUnderOneName_data()
    {
        QTest::addColumn<QString>("factory");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("oldValue");
        QTest::addColumn<QVariant>("newValue");
        QTest::newRow("border colour") << "border colour"
                                       << "borderColorStr" << QVariant("a") << QVariant("b");
        QTest::newRow("border size") << "border size"
                                     << "borderSize" << QVariant(1.0) << QVariant(2.0);
        QTest::newRow("border type name") << "border type name"
                                          << "borderTypeStr" << QVariant("dot") << QVariant("dash");
        // Pen styles are expected as plain integers, so DotLine is 3 and DashLine is 2. The cast
        // keeps the QVariant from holding the enum type instead.
        QTest::newRow("border pen style") << "border pen style"
                                          << "borderType" << QVariant(int(Qt::DotLine)) << QVariant(int(Qt::DashLine));
        QTest::newRow("fill colour") << "fill colour"
                                     << "fillColorStr" << QVariant("a") << QVariant("b");
    }

    void propertyRecordsKeepOldAndNewUnderOneName()
    {
        QFETCH(QString, factory);
        QFETCH(QString, name);
        QFETCH(QVariant, oldValue);
        QFETCH(QVariant, newValue);
        const RecordPtr record(factories().value(factory)("p", "i"));
        auto *property = as<RecordShapePropertyData>(record);
        QCOMPARE(property->getProperName(), name);
        QCOMPARE(property->getOldData(name), oldValue);
        QCOMPARE(property->getNewData(name), newValue);
        // QVariant equality converts between number types, so an int 1 would equal a double 1.0
        // above. Comparing userType() as well catches a value stored in the wrong type.
        QCOMPARE(property->getOldData(name).userType(), oldValue.userType());
    }

    void borderSizeRecordHoldsDoubles()
    {
        const RecordPtr record(RecordToolkit::CreateBorderSizeRecord("p", "i", 3, 5));
        auto *property = as<RecordShapePropertyData>(record);
        QCOMPARE(property->getOldData("borderSize"), QVariant(3.0));
        QCOMPARE(property->getNewData("borderSize"), QVariant(5.0));
        // Asking for a name that was never stored gives an invalid QVariant, which a caller can
        // tell from a stored zero or empty string.
        QVERIFY(!property->getOldData("fillColorStr").isValid());
    }

    // getProperName() derives its answer from the new values alone: with only an old value set it
    // is still empty. When there are several names, key order decides and not the order of
    // insertion, so "alpha" wins over the earlier "zeta". Setting a name again replaces its value,
    // here 3 by 4.
    void propertyNamesFollowTheNewValues()
    {
        RecordShapePropertyData record(26);
        QVERIFY(record.getProperName().isEmpty());
        record.setOldData("zeta", 1);
        QVERIFY(record.getProperName().isEmpty());
        record.setNewData("zeta", 2);
        record.setNewData("alpha", 3);
        QCOMPARE(record.getProperName(), QStringLiteral("alpha")); // first in key order
        record.setNewData("alpha", 4);
        QCOMPARE(record.getNewData("alpha"), QVariant(4));
    }

    // Records built directly, without the toolkit, must have empty identifiers and null pointers
    // until someone fills them in.
    void newRecordsStartEmpty()
    {
        RecordShapeAddOrDelateData removal(21);
        QCOMPARE(removal.category, 1);
        QCOMPARE(removal.type, 21);
        QVERIFY(removal.itemId.isEmpty() && removal.pageId.isEmpty());
        QVERIFY(!removal.item);

        RecordShapeScaleData scale;
        double sx = 9, sy = 9;
        // Starts away from the origin, so that a result of (0, 0) must have been written by
        // getData().
        QPointF center(9, 9);
        scale.getData(&sx, &sy, &center);
        QCOMPARE(center, QPointF(0, 0));

        RecordSliderAddOrDeteleData page(100);
        QCOMPARE(page.category, 2);
        QVERIFY(!page.getSliderData());
        QCOMPARE(page.getIndex(), 0);
        QCOMPARE(page.getPreIndex(), 0);
    }
};

TAVLO_TEST_CLASS(RecordsTest);

#include "tst_records.moc"

// The list model and its rows, as the views and managers see them.
#include "model/CommonModel.h"
#include "model/FileModelItem.h"

#include "TestRegistry.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A row with nothing but an id. The false leaves it out of renaming mode, and the owner becomes
// its QObject parent.
FileModelItem *namedRow(const QString &id, QObject *owner)
{
    return FileModelItem::fromEntry({{QStringLiteral("id"), id}}, false, owner);
}

QStringList ids(const CommonModel &model)
{
    // The cast holds because the tests here put only FileModelItem rows into the model.
    QStringList list;
    for (int i = 0; i < model.count(); ++i)
        list.append(static_cast<FileModelItem *>(model.get(i))->id());
    return list;
}

// Five rows "r0" ... "r4" owned by `owner`.
void fill(CommonModel &model, QObject *owner, int rows = 5)
{
    for (int i = 0; i < rows; ++i)
        model.append(namedRow(QStringLiteral("r%1").arg(i), owner));
}

} // namespace

// The tests use the model directly, without a view: signal spies stand in for views, and ids()
// gives the order after each change. The rows belong to a separate owner object and not to the
// model, which several tests depend on. In each test the owner is declared before a model on the
// stack, so the model is destroyed first; the other way round the owner would delete a stack
// object as its child.
class ModelTests : public QObject
{
    Q_OBJECT

private slots:
    void oneRoleCarriesTheRowMap()
    {
        QObject owner;
        CommonModel model(&owner);
        fill(model, &owner, 1);
        QCOMPARE(model.roleNames(), (QHash<int, QByteArray>{{0, "model"}}));
        // Unknown roles and rows past the end give an invalid QVariant. The model has one row, so
        // index(1) is already outside.
        QVERIFY(!model.data(model.index(0), 1).isValid());
        QVERIFY(!model.data(model.index(1), 0).isValid());
        const QVariantMap map = model.data(model.index(0), 0).toMap();
        QCOMPARE(map.value(QStringLiteral("id")).toString(), QStringLiteral("r0"));
    }

    void rowChangesReachTheViewsOnlyThroughSet()
    {
        QObject owner;
        CommonModel model(&owner);
        fill(model, &owner);
        QSignalSpy changed(&model, &CommonModel::dataChanged);
        auto *row = static_cast<FileModelItem *>(model.get(2));
        // The row changes its own data, but the model does not listen to it and views hear
        // nothing.
        row->setChecked(true);
        QCOMPARE(changed.count(), 0);
        // Setting the same pointer in its own place is how a caller tells the views that a row has
        // changed.
        model.set(2, row);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 2);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 2);
        // An empty role list means that all roles may have changed.
        QVERIFY(changed.at(0).at(2).value<QVector<int>>().isEmpty());
        QCOMPARE(model.data(model.index(2), 0).toMap().value(QStringLiteral("checked")).toBool(), true);
    }

    void emptyModelRemovesAndClearsSilently()
    {
        QObject owner;
        CommonModel model(&owner);
        QSignalSpy removing(&model, &CommonModel::rowsAboutToBeRemoved);
        QSignalSpy reset(&model, &CommonModel::modelReset);
        // With no rows there is nothing to announce: neither a removal nor a reset may be
        // signalled.
        model.remove(0, 1);
        model.clear();
        QCOMPARE(removing.count() + reset.count(), 0);
    }

    void removeInsertAndAppendKeepTheOrder()
    {
        QObject owner;
        CommonModel model(&owner);
        fill(model, &owner);
        // A QPointer turns null when its object is deleted, so it shows whether the model
        // destroyed the row.
        QPointer<AbstractCommonModelItem> removed = model.get(2);
        model.remove(2, 1);
        QCOMPARE(ids(model), QStringList({"r0", "r1", "r3", "r4"}));
        QVERIFY(removed); // the model never deletes a row

        model.insert(0, namedRow(QStringLiteral("top"), &owner));
        // An index equal to count() is allowed for insert and means append, unlike for get, set
        // and remove.
        model.insert(model.count(), namedRow(QStringLiteral("end"), &owner));
        QCOMPARE(ids(model), QStringList({"top", "r0", "r1", "r3", "r4", "end"}));
        model.clear();
        QCOMPARE(model.count(), 0);
        QVERIFY(removed);
    }

    void deletingTheModelKeepsItsRows()
    {
        QObject owner;
        auto *model = new CommonModel(&owner);
        fill(*model, &owner);
        QPointer<AbstractCommonModelItem> row = model->get(0);
        // The rows' parent is the owner, so deleting the model does not take them along.
        delete model;
        QVERIFY(row);
    }

    void indexOutsideTheListReadsNullAndChangesNothing_data()
    {
        // Each call is written as "operation:index" and runs on five rows, so 5 is the first index
        // outside.
        QTest::addColumn<QString>("call");
        QTest::newRow("get -1") << "get:-1";
        QTest::newRow("get count") << "get:5";
        QTest::newRow("set count") << "set:5";
        QTest::newRow("set -1") << "set:-1";
        // 6 and not 5, because inserting at 5 would be a valid append.
        QTest::newRow("insert past the end") << "insert:6";
        QTest::newRow("insert -1") << "insert:-1";
        QTest::newRow("remove past the end") << "remove:5";
        QTest::newRow("remove -1") << "remove:-1";
        // Index 1 is valid here; it is the count of 0 that makes the call do nothing.
        QTest::newRow("remove count 0") << "removeNone:1";
    }

    void indexOutsideTheListReadsNullAndChangesNothing()
    {
        QFETCH(QString, call);
        // Also owns the rows the model refuses below, so they are freed at the end of the test.
        QObject owner;
        CommonModel model(&owner);
        fill(model, &owner);
        QSignalSpy changed(&model, &CommonModel::dataChanged);
        QSignalSpy inserted(&model, &CommonModel::rowsInserted);
        QSignalSpy removed(&model, &CommonModel::rowsRemoved);
        const QString op = call.section(':', 0, 0);
        const int index = call.section(':', 1).toInt();
        if (op == QLatin1String("get"))
            QCOMPARE(model.get(index), nullptr);
        else if (op == QLatin1String("set"))
            model.set(index, namedRow(QStringLiteral("x"), &owner));
        else if (op == QLatin1String("insert"))
            model.insert(index, namedRow(QStringLiteral("x"), &owner));
        else if (op == QLatin1String("remove"))
            model.remove(index, 1);
        else
            model.remove(index, 0);
        QCOMPARE(ids(model), QStringList({"r0", "r1", "r2", "r3", "r4"}));
        // A signal without a change would mislead the views, so silence is checked as well as the
        // list.
        QCOMPARE(changed.count() + inserted.count() + removed.count(), 0);
    }

    void removeRangeReachingPastTheEndStopsAtTheEnd()
    {
        QObject owner;
        CommonModel model(&owner);
        fill(model, &owner);
        // The start lies inside the list, so the count is cut to fit: of rows 3 to 12 only 3 and 4
        // exist. A start outside the list removes nothing instead.
        model.remove(3, 10);
        QCOMPARE(ids(model), QStringList({"r0", "r1", "r2"}));
    }

    void fileRowFromAListingEntry()
    {
        QObject owner;
        // The id is a number here, as a JSON listing may carry it, and must come out as the text
        // "42".
        const QVariantMap entry{{QStringLiteral("id"), 42},
                                {QStringLiteral("auditStatus"), 3},
                                {QStringLiteral("resourceName"), QStringLiteral("第一课")},
                                {QStringLiteral("resourceType"), 8},
                                {QStringLiteral("updateTime"), QStringLiteral("2026-12-01")},
                                {QStringLiteral("fileSizeName"), QStringLiteral("0.0B")},
                                {QStringLiteral("parentId"), QStringLiteral("7")}};
        // The true puts the new row into renaming mode, read back below.
        FileModelItem *row = FileModelItem::fromEntry(entry, true, &owner);
        QCOMPARE(row->parent(), &owner);
        QCOMPARE(row->id(), QStringLiteral("42"));
        QCOMPARE(row->isFolder(), 0); // no "isFolder": a file
        QCOMPARE(row->resourceType(), 8);
        QCOMPARE(row->renaming(), true);
        QCOMPARE(row->downloadState(), QStringLiteral("normal"));

        const QVariantMap map = row->toVariant().toMap();
        // The count guards the set of keys the views receive; adding a key to toVariant() means
        // changing it here.
        QCOMPARE(map.keys().size(), 10);
        // The type can be read from the row itself but is not passed on to the views.
        QVERIFY(!map.contains(QStringLiteral("resourceType")));
        QCOMPARE(map.value(QStringLiteral("auditStatus")).toInt(), 3);
        QCOMPARE(map.value(QStringLiteral("fileSizeName")).toString(), QStringLiteral("0.0B"));
    }

    void settersNotifyEveryCall()
    {
        QObject owner;
        FileModelItem row(&owner);
        QSignalSpy renamed(&row, &FileModelItem::resourceNameChanged);
        row.setResourceName(QStringLiteral("a"));
        // Setting an equal value still emits, so a listener must not take the signal as proof of a
        // difference.
        row.setResourceName(QStringLiteral("a"));
        QCOMPARE(renamed.count(), 2);
    }
};

TAVLO_TEST_CLASS(ModelTests);

#include "tst_model.moc"

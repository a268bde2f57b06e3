// The page panels' thumbnail list places its row widgets as a plain list view
// does, but moves only the rows that an insertion or removal shifted.
#include "widgets/kit/ThumbnailList.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QtTest>

namespace {

constexpr int RowHeight = 60;
const QSize RowSize(180, RowHeight);

// Counts how often the list asks where a row widget goes.
class CountingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void updateEditorGeometry(QWidget *editor, QStyleOptionViewItem const &option,
                              QModelIndex const &index) const override
    {
        // Counted before handing on to the base class, which still does the real placing, so the
        // list under test behaves as with a plain delegate.
        ++placements;
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
    // Mutable because updateEditorGeometry is const in the delegate interface.
    mutable int placements = 0;
};

// A list set up as the page panels set theirs up, shown on screen.
void prepare(QListWidget &list, QPoint const &at)
{
    list.setStyleSheet(QStringLiteral("QListWidget{\nborder: none;\nbackground: transparent;\n}"));
    list.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes a scroll bar value a number of pixels, so that setValue(250) below means 250 px and
    // not 250 rows.
    list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list.setSelectionMode(QAbstractItemView::NoSelection);
    list.setGeometry(QRect(at, QSize(200, 300)));
    // The grid step is 70 px: ten rows take 700 px in a 300 px high view, and nine still take 630,
    // which leaves room to scroll by 250 in the tests below.
    list.setGridSize(QSize(200, RowHeight + 10));
    list.show();
}

void insertRow(QListWidget &list, int row, int label)
{
    // Created without a parent list, since a parent would append the item at once. insertItem puts
    // it at the wanted row and hands it to the list. setItemWidget has to follow, as it finds the
    // row through the inserted item.
    auto *item = new QListWidgetItem;
    item->setSizeHint(RowSize);
    list.insertItem(row, item);
    auto *widget = new QLabel(QString::number(label));
    widget->setAutoFillBackground(true);
    // Steps of 47 degrees give neighbouring labels clearly different hues (1 gives 47, 2 gives 94,
    // 8 wraps to 16), so swapped rows show up when images are compared.
    widget->setStyleSheet(QStringLiteral("background: hsv(%1, 200, 220);").arg((label * 47) % 360));
    list.setItemWidget(item, widget);
}

// Gives an empty string for a row without a label widget, so a lost widget fails the comparison
// instead of crashing the test.
QString label(QListWidget &list, int row)
{
    auto *widget = qobject_cast<QLabel *>(list.itemWidget(list.item(row)));
    return widget ? widget->text() : QString();
}

// Item views put off their layout to the event loop, and handling one event can queue another,
// hence several passes.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class ThumbnailListTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsSitWhereAFreshListPutsThem_data();
    void rowsSitWhereAFreshListPutsThem();
    void anInsertPlacesOnlyTheRowsItShifts();
};

// A position of -1 means that step is left out, so each row here tests a single insertion or a
// single removal. Inserting at 10 appends to the ten rows.
void ThumbnailListTest::rowsSitWhereAFreshListPutsThem_data()
{
    QTest::addColumn<int>("scrolled");
    QTest::addColumn<int>("insertAt");
    QTest::addColumn<int>("removeAt");
    QTest::newRow("insert at the start") << 0 << 0 << -1;
    QTest::newRow("insert in the middle") << 0 << 3 << -1;
    QTest::newRow("insert at the end") << 0 << 10 << -1;
    QTest::newRow("scrolled, insert at the start") << 250 << 0 << -1;
    QTest::newRow("scrolled, insert in the middle") << 250 << 5 << -1;
    QTest::newRow("remove the first") << 0 << -1 << 0;
    QTest::newRow("remove in the middle") << 0 << -1 << 4;
    QTest::newRow("remove the last") << 0 << -1 << 9;
    QTest::newRow("scrolled, remove the first") << 250 << -1 << 0;
}

// Applies the same edit to the live list and to a vector of labels, builds a second list from the
// vector, and expects both to agree in widgets, geometry and pixels.
void ThumbnailListTest::rowsSitWhereAFreshListPutsThem()
{
    QFETCH(int, scrolled);
    QFETCH(int, insertAt);
    QFETCH(int, removeAt);
    QVector<int> labels;
    for (int label = 1; label <= 10; ++label)
        labels << label;

    ThumbnailList list;
    prepare(list, QPoint(0, 0));
    for (int row = 0; row < labels.size(); ++row)
        insertRow(list, row, labels.at(row));
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // A scroll bar clamps its value to the current range, so the list must be shown and laid out
    // before this.
    list.verticalScrollBar()->setValue(scrolled);
    settle();
    if (insertAt >= 0) {
        insertRow(list, insertAt, 99);
        labels.insert(insertAt, 99);
    }
    if (removeAt >= 0) {
        // takeItem gives the item back to the caller, who has to delete it.
        delete list.takeItem(removeAt);
        labels.remove(removeAt);
    }
    settle();

    QListWidget fresh;
    prepare(fresh, QPoint(300, 0));
    for (int row = 0; row < labels.size(); ++row)
        insertRow(fresh, row, labels.at(row));
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // Takes the offset the edited list ended with, not the requested one, since the edit may have
    // changed it and geometries are relative to the viewport.
    fresh.verticalScrollBar()->setValue(list.verticalScrollBar()->value());
    settle();

    QCOMPARE(list.count(), labels.size());
    for (int row = 0; row < labels.size(); ++row) {
        QCOMPARE(label(list, row), QString::number(labels.at(row)));
        QCOMPARE(list.itemWidget(list.item(row))->geometry(), fresh.itemWidget(fresh.item(row))->geometry());
    }
    QCOMPARE(list.grab().toImage(), fresh.grab().toImage());
}

// Appending asks where the new row goes, not where the others go; an insertion
// at the start moves the others by one row each without asking for each.
void ThumbnailListTest::anInsertPlacesOnlyTheRowsItShifts()
{
    ThumbnailList list;
    // setItemDelegate does not take ownership, so the delegate gets the list as its parent. It is
    // set before the rows are added, so their widgets are placed through it.
    auto *delegate = new CountingDelegate(&list);
    list.setItemDelegate(delegate);
    prepare(list, QPoint(0, 0));
    for (int row = 0; row < 40; ++row)
        insertRow(list, row, row + 1);
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    settle();

    // Reset once the list has settled, so the placements of the first 40 rows do not count.
    delegate->placements = 0;
    insertRow(list, 40, 41);
    settle();
    // The bound leaves room for asking twice about the new row, while a pass over the other 40
    // would exceed it by far.
    QVERIFY2(delegate->placements <= 2, qPrintable(QString::number(delegate->placements)));

    // Fetched before the insertion, after which item(0) is the new row. The old first row must
    // then sit one grid step, 70 px, lower.
    QWidget *formerFirst = list.itemWidget(list.item(0));
    const QRect firstPlace = formerFirst->geometry();
    delegate->placements = 0;
    insertRow(list, 0, 42);
    settle();
    QVERIFY2(delegate->placements <= 2, qPrintable(QString::number(delegate->placements)));
    QCOMPARE(formerFirst->geometry(), firstPlace.translated(0, RowHeight + 10));
    QCOMPARE(list.itemWidget(list.item(0))->geometry(), firstPlace);
}

TAVLO_TEST_CLASS(ThumbnailListTest);
#include "tst_thumbnail_list.moc"

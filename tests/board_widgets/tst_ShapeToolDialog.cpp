/*
 * Finds tiles of the shape picker by name, clicks them and compares what startDrawShape reports. A
 * tile carries its shape in its object name, written as form name, bar, then source, shape and
 * kind separated by commas. The picker decodes that name at the click, which lets a test rename a
 * tile to reach the decoding. A ChoiceLog has to be connected before the click, because it sees
 * nothing emitted earlier. The remaining tests cover when the picker is visible and where it is
 * placed.
 */
#include "WidgetTestKit.h"

#include "widgets/dialogs/ShapeToolDialog.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include "TestRegistry.h"

#include <QPushButton>
#include <QtTest>

namespace {

// One emission of startDrawShape. The -1 defaults differ from every value the tests expect,
// including the 0 of a source that is not a number.
struct Choice
{
    int kind = -1;
    QString name;
    int source = -1;
};

// Records every choice of the picker.
class ChoiceLog : public QObject
{
public:
    explicit ChoiceLog(ShapeToolDialog &dialog)
    {
        // With the log as context object the connection ends when the log dies. The tests declare
        // the log after the dialog, so it is destroyed first.
        connect(&dialog, &ShapeToolDialog::startDrawShape, this,
                [this](GraphicsItemType kind, QString name, GraphicsSource source) {
                    // The enums become plain ints to compare with the data rows. The order here is
                    // kind, name, source, the reverse of the order in the object name.
                    choices.append({int(kind), name, int(source)});
                });
    }
    QList<Choice> choices;
};

// Compares the part before the bar, or the whole name if there is no bar. An unknown name aborts
// the run through qFatal(), so callers need no null check.
PushButton_ToolItem *tile(ShapeToolDialog &dialog, QString const &formName)
{
    for (auto *tile : dialog.findChildren<PushButton_ToolItem *>())
        if (tile->objectName().section(QLatin1Char('|'), 0, 0) == formName)
            return tile;
    qFatal("no tile %s", qPrintable(formName));
    return nullptr;
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

} // namespace

class ShapeToolDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void tileStartsItsShape_data();
    void tileStartsItsShape();
    void lastCellIsDisabled();
    void tileNamesThatDoNotDecode_data();
    void tileNamesThatDoNotDecode();
    void choiceLeavesThePickerOpen();
    void backHidesThePickerFirst();
    void showInitStatusHangsThePickerFromThePoint();
};

// The three line shapes carry kind 2 and source 2, the other twenty shapes 1 and 1. The source
// column is checked twice, in the tile's name and in the signal.
void ShapeToolDialogTest::tileStartsItsShape_data()
{
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("source");

    const struct
    {
        const char *tile;
        const char *shape;
        int kind;
        int source;
    } rows[] = {{"pushButton_11", "line", 2, 2},
                {"pushButton_12", "arrow", 2, 2},
                {"pushButton_13", "doubleArrow", 2, 2},
                {"pushButton_14", "rectangle", 1, 1},
                {"pushButton_15", "roundCornerRectangle", 1, 1},
                {"pushButton_16", "ellipse", 1, 1},
                {"pushButton_21", "pie", 1, 1},
                {"pushButton_22", "triangle", 1, 1},
                {"pushButton_23", "righttriangle", 1, 1},
                {"pushButton_24", "parallelogram", 1, 1},
                {"pushButton_25", "diamond", 1, 1},
                {"pushButton_26", "trapezoid", 1, 1},
                {"pushButton_31", "pentagon", 1, 1},
                {"pushButton_32", "fivePointedStar", 1, 1},
                {"pushButton_33", "heart", 1, 1},
                {"pushButton_34", "lightning", 1, 1},
                {"pushButton_35", "fire", 1, 1},
                {"pushButton_36", "sun", 1, 1},
                {"pushButton_41", "moon", 1, 1},
                {"pushButton_42", "cloud", 1, 1},
                {"pushButton_43", "wave", 1, 1},
                {"pushButton_44", "medal1", 1, 1},
                {"pushButton_45", "medal2", 1, 1}};
    for (auto const &row : rows)
        QTest::newRow(row.tile) << QString::fromLatin1(row.tile) << QString::fromLatin1(row.shape) << row.kind
                                << row.source;
}

void ShapeToolDialogTest::tileStartsItsShape()
{
    QFETCH(QString, formName);
    QFETCH(QString, shape);
    QFETCH(int, kind);
    QFETCH(int, source);
    ShapeToolDialog dialog(nullptr);
    ChoiceLog log(dialog);

    PushButton_ToolItem *button = tile(dialog, formName);
    // For the first row this is "pushButton_11|2,line,2": the source comes first and the kind
    // last.
    QCOMPARE(button->objectName(), QStringLiteral("%1|%2,%3,%4").arg(formName).arg(source).arg(shape).arg(kind));
    QCOMPARE(button->size(), QSize(62, 62));
    click(button);
    QCOMPARE(log.choices.size(), 1);
    QCOMPARE(log.choices.first().kind, kind);
    QCOMPARE(log.choices.first().name, shape);
    QCOMPARE(log.choices.first().source, source);
}

void ShapeToolDialogTest::lastCellIsDisabled()
{
    ShapeToolDialog dialog(nullptr);
    ChoiceLog log(dialog);
    PushButton_ToolItem *last = tile(dialog, QStringLiteral("pushButton_46"));
    QVERIFY(!last->isEnabled());
    QCOMPARE(last->size(), QSize(62, 62));
    click(last);
    QVERIFY(log.choices.isEmpty());
    // The 23 tiles of the table above and this disabled one.
    QCOMPARE(dialog.findChildren<PushButton_ToolItem *>().size(), 24);
}

// What follows the bar must split at its commas into exactly three parts, otherwise the click
// emits nothing. "2,line,2," fails because the trailing comma makes an empty fourth part.
void ShapeToolDialogTest::tileNamesThatDoNotDecode_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<bool>("emits");
    QTest::addColumn<int>("source");

    QTest::newRow("no bar") << "pushButton_11" << false << 0;
    QTest::newRow("two parts") << "pushButton_11|2,line" << false << 0;
    QTest::newRow("four parts") << "pushButton_11|2,line,2," << false << 0;
    // A source that cannot be parsed does not stop the signal; it arrives as 0.
    QTest::newRow("source not a number") << "pushButton_11|x,line,2" << true << 0;
    // Without a bar the whole name is decoded, so this one still works while the bare form name, a
    // single part, does not.
    QTest::newRow("three parts without bar") << "2,line,2" << true << 2;
}

void ShapeToolDialogTest::tileNamesThatDoNotDecode()
{
    QFETCH(QString, objectName);
    QFETCH(bool, emits);
    QFETCH(int, source);
    ShapeToolDialog dialog(nullptr);
    ChoiceLog log(dialog);
    PushButton_ToolItem *button = tile(dialog, QStringLiteral("pushButton_11"));
    // Renamed after the lookup, since tile() could no longer find a name that has lost its form
    // part.
    button->setObjectName(objectName);

    click(button);
    QCOMPARE(log.choices.size(), emits ? 1 : 0);
    if (emits) {
        QCOMPARE(log.choices.first().name, QStringLiteral("line"));
        QCOMPARE(log.choices.first().kind, 2);
        QCOMPARE(log.choices.first().source, source);
    }
}

// The picker stays visible after a choice, and choosing does not turn isFixed() on.
void ShapeToolDialogTest::choiceLeavesThePickerOpen()
{
    ShapeToolDialog dialog(nullptr);
    dialog.showInitStatus(QPointF(960, 900));
    click(tile(dialog, QStringLiteral("pushButton_33")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.isFixed());
}

void ShapeToolDialogTest::backHidesThePickerFirst()
{
    ShapeToolDialog dialog(nullptr);
    dialog.showInitStatus(QPointF(960, 900));
    QList<bool> visibleAtSignal;
    // Visibility is sampled inside the handler, during the emission. Looking afterwards could not
    // tell whether the picker was hidden before or after the signal.
    connect(&dialog, &ShapeToolDialog::signal_backToMoreTool, this,
            [&] { visibleAtSignal.append(dialog.isVisible()); });

    click(dialog.findChild<QPushButton *>(QStringLiteral("pushButton_back")));
    // A list of one value also requires that the signal came exactly once.
    QCOMPARE(visibleAtSignal, QList<bool>{false});
    QVERIFY(!dialog.isVisible());
}

void ShapeToolDialogTest::showInitStatusHangsThePickerFromThePoint()
{
    ShapeToolDialog dialog(nullptr);
    QCOMPARE(dialog.size(), QSize(410, 330));
    dialog.showInitStatus(QPointF(500.5, 600.7));
    // The point is the middle of the bottom edge: 500.5 - 410 / 2 = 295.5 and 600.7 - 330 = 270.7,
    // both cut to whole pixels.
    QCOMPARE(dialog.pos(), QPoint(295, 270));
    dialog.showInitStatus(QPointF(100.5, 300.2));
    // 100.5 - 205 = -104.5 and 300.2 - 330 = -29.8 are cut towards zero, not rounded down to -105
    // and -30. The position may be negative, as it is not held inside the screen.
    QCOMPARE(dialog.pos(), QPoint(-104, -29));
}

TAVLO_TEST_CLASS(ShapeToolDialogTest);
#include "tst_ShapeToolDialog.moc"

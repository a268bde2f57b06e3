/*
 * Drives the pen settings dialog with mouse clicks and checks what arrives in the pen style held
 * by the UIManager singleton. Every test gets a new dialog that reports through
 * UIManager::writePenStyle, so the flow is click, dialog, callback, shared pen, comparison.
 * Widgets are looked up by object name, which makes those names part of what the tests rely on.
 * Sizes depend on the SizeControl singleton, which has to be set before a dialog is built and is
 * put back after each test.
 */
#include "WidgetTestKit.h"

#include "canvas/SizeControl.h"
#include "input/UIManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_Color.h"

#include "TestRegistry.h"

#include <QScopedPointer>
#include <QStackedWidget>
#include <QtTest>

namespace {

// A reference to the live style, so each call sees the effect of the latest click. Copy it to keep
// an earlier state, as the last test does.
DrawPenStyle const &currentPen()
{
    return UIManager::GetInstance()->penStyle;
}

// Searches the dialog's whole child tree. A wrong name or button type ends the test program
// through qFatal instead of handing a null pointer to the caller.
template <class Button> Button *button(QWidget &dialog, QString const &name)
{
    auto *found = dialog.findChild<Button *>(name);
    if (!found)
        qFatal("no button %s", qPrintable(name));
    return found;
}

PushButton_Circle *sizeButton(QWidget &dialog, int number)
{
    return button<PushButton_Circle>(dialog, QStringLiteral("pushButton_size%1").arg(number));
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Two null pixmaps would compare equal as images, so a null first argument counts as a mismatch. A
// true result therefore means that both pictures exist.
bool sameImage(QPixmap const &a, QPixmap const &b)
{
    return !a.isNull() && a.toImage() == b.toImage();
}

} // namespace

class PenSettingDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructionPushesTheSmartPen();
    void swatchGivesItsColour_data();
    void swatchGivesItsColour();
    void sizeGivesTheKindsWidth_data();
    void sizeGivesTheKindsWidth();
    void eachKindRemembersItsSize();
    void patternAndTextureGiveTheirPictureInRed();
    void kindShowsItsPageAndHeight_data();
    void kindShowsItsPageAndHeight();
    void unpinnedDialogHangsFromTheAnchor_data();
    void unpinnedDialogHangsFromTheAnchor();
    void sizeWithoutACheckedKindChangesNothing();

private:
    QScopedPointer<PenSettingDialog> dialog;
};

// Qt Test runs this before each test function and each data row. The shared pen is reset before
// the dialog is built, because construction already writes the smart pen's values and a later
// reset would wipe them.
void PenSettingDialogTest::init()
{
    UIManager::GetInstance()->penStyle = DrawPenStyle();
    dialog.reset(new PenSettingDialog(nullptr, &UIManager::writePenStyle));
}

// Runs after failed tests too, so a row that set a 2560-pixel screen cannot change the sizes seen
// by the next test.
void PenSettingDialogTest::cleanup()
{
    dialog.reset();
    SizeControl::getInstance()->InitSize(QSize(1920, 1080));
}

void PenSettingDialogTest::constructionPushesTheSmartPen()
{
    QCOMPARE(currentPen().penKind, int(PenKind::Smart));
    QCOMPARE(currentPen().color, QColor("#E31C2D"));
    QCOMPARE(currentPen().width, 5);
    QCOMPARE(currentPen().sizeNumber, 2);
    QVERIFY(currentPen().pixmap.isNull());
    // Row 1, column 4 of the swatch table below, which is the #E31C2D expected above.
    QVERIFY(button<PushButton_Color>(*dialog, "pushButton_color14")->isChecked());
    QVERIFY(sizeButton(*dialog, 2)->isChecked());
    QVERIFY(button<PushButton_Color>(*dialog, "pushButton_tu1")->isChecked());
    QVERIFY(button<PushButton_Color>(*dialog, "pushButton_wl1")->isChecked());
    QVERIFY(button<CheckStatusButton>(*dialog, "pushButton_zhinengbi")->IsCheck());
    QVERIFY(!button<CheckStatusButton>(*dialog, "pushButton_tuanbi")->IsCheck());
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->isFixed());
}

void PenSettingDialogTest::swatchGivesItsColour_data()
{
    QTest::addColumn<QString>("colour");
    const char *const rows[3][9] = {
        {"#E0E0E0", "#B7B7B7", "#000000", "#E31C2D", "#F14A58", "#FF8096", "#FF6F3C", "#FF875D", "#FFA281"},
        {"#02A556", "#25BE74", "#4EDD98", "#2175DB", "#4398FF", "#84BCFF", "#6262E2", "#8989FF", "#C2C2FF"},
        {"#F29312", "#FFB74D", "#FCE68D", "#0CB98E", "#26D6AA", "#45E3BC", "#9C27B0", "#DC73FC", "#DC73FC"}};
    // The row tag is also the object name of the button to click: row 2, column 3 becomes
    // pushButton_color23 and expects #4EDD98. Changing the tag format breaks the lookup in the
    // test.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column)
            QTest::addRow("pushButton_color%d%d", row + 1, column + 1) << QString::fromLatin1(rows[row][column]);
}

void PenSettingDialogTest::swatchGivesItsColour()
{
    QFETCH(QString, colour);
    auto *swatch = button<PushButton_Color>(*dialog, QString::fromLatin1(QTest::currentDataTag()));
    click(swatch);
    // The row for pushButton_color14 clicks a swatch that is already checked, so this also
    // requires that a second click does not uncheck it.
    QVERIFY(swatch->isChecked());
    QCOMPARE(currentPen().color, QColor(colour));
    QCOMPARE(currentPen().penKind, int(PenKind::Smart));
    QCOMPARE(currentPen().width, 5);
}

void PenSettingDialogTest::sizeGivesTheKindsWidth_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QList<int>>("widths"); // of sizes 1 to 6

    const QList<int> stamps{30, 40, 60, 80, 100, 120};
    const QList<int> atDesign{3, 5, 8, 12, 17, 23};
    // The 1920 widths times 2560 / 1920, rounded to the nearest integer: 5 gives 6.67 and so 7, 17
    // gives 22.67 and so 23. Pattern stamps keep the same widths on both screens.
    const QList<int> at2560{4, 7, 11, 16, 23, 31};
    QTest::newRow("pattern, 1920") << 1920 << "pushButton_tuanbi" << stamps;
    QTest::newRow("pattern, 2560") << 2560 << "pushButton_tuanbi" << stamps;
    QTest::newRow("smart, 1920") << 1920 << "pushButton_zhinengbi" << atDesign;
    QTest::newRow("smart, 2560") << 2560 << "pushButton_zhinengbi" << at2560;
    QTest::newRow("texture, 1920") << 1920 << "pushButton_wenlibi" << atDesign;
    QTest::newRow("texture, 2560") << 2560 << "pushButton_wenlibi" << at2560;
}

void PenSettingDialogTest::sizeGivesTheKindsWidth()
{
    QFETCH(int, screenWidth);
    QFETCH(QString, kind);
    QFETCH(QList<int>, widths);
    SizeControl::getInstance()->InitSize(QSize(screenWidth, screenWidth * 9 / 16));
    // The dialog from init() was built before the screen size changed, so a new one is needed to
    // pick up the new scale.
    dialog.reset(new PenSettingDialog(nullptr, &UIManager::writePenStyle));

    auto *kindButton = button<CheckStatusButton>(*dialog, kind);
    click(kindButton);
    QVERIFY(kindButton->IsCheck());
    for (int number = 1; number <= 6; ++number) {
        click(sizeButton(*dialog, number));
        QCOMPARE(currentPen().width, widths.at(number - 1));
        QCOMPARE(currentPen().sizeNumber, number);
        QVERIFY(sizeButton(*dialog, number)->isChecked());
    }
}

// Size 5 is chosen for the smart pen only. The texture pen must still start at size 2, width 5,
// and going back must restore both the checked button and width 17 without another size click.
void PenSettingDialogTest::eachKindRemembersItsSize()
{
    click(sizeButton(*dialog, 5));
    QCOMPARE(currentPen().width, 17);

    click(button<CheckStatusButton>(*dialog, "pushButton_wenlibi"));
    QCOMPARE(currentPen().penKind, int(PenKind::Texture));
    QCOMPARE(currentPen().width, 5);
    QVERIFY(sizeButton(*dialog, 2)->isChecked());

    click(button<CheckStatusButton>(*dialog, "pushButton_zhinengbi"));
    QCOMPARE(currentPen().penKind, int(PenKind::Smart));
    QVERIFY(sizeButton(*dialog, 5)->isChecked());
    QVERIFY(!sizeButton(*dialog, 2)->isChecked());
    QCOMPARE(currentPen().width, 17);
    QCOMPARE(currentPen().sizeNumber, 5);
}

void PenSettingDialogTest::patternAndTextureGiveTheirPictureInRed()
{
    click(button<PushButton_Color>(*dialog, "pushButton_color23"));
    QCOMPARE(currentPen().color, QColor("#4EDD98"));

    click(button<CheckStatusButton>(*dialog, "pushButton_tuanbi"));
    QCOMPARE(currentPen().penKind, int(PenKind::Pattern));
    // Pattern and texture pens carry a picture, and their colour is red whatever swatch was
    // clicked before.
    QCOMPARE(currentPen().color, QColor(Qt::red));
    QCOMPARE(currentPen().width, 40);
    QVERIFY(sameImage(currentPen().pixmap, button<PushButton_Color>(*dialog, "pushButton_tu1")->pixmap()));
    auto *star = button<PushButton_Color>(*dialog, "pushButton_tu2");
    click(star);
    QVERIFY(sameImage(currentPen().pixmap, star->pixmap()));
    // The check above has shown that the star's picture is not null, so this can only pass because
    // the two pictures differ.
    QVERIFY(!sameImage(star->pixmap(), button<PushButton_Color>(*dialog, "pushButton_tu1")->pixmap()));

    click(button<CheckStatusButton>(*dialog, "pushButton_wenlibi"));
    QCOMPARE(currentPen().penKind, int(PenKind::Texture));
    QCOMPARE(currentPen().color, QColor(Qt::red));
    QVERIFY(sameImage(currentPen().pixmap, button<PushButton_Color>(*dialog, "pushButton_wl1")->pixmap()));
    auto *texture = button<PushButton_Color>(*dialog, "pushButton_wl6");
    click(texture);
    QVERIFY(sameImage(currentPen().pixmap, texture->pixmap()));

    // The smart pen kept its colour.
    click(button<CheckStatusButton>(*dialog, "pushButton_zhinengbi"));
    QCOMPARE(currentPen().color, QColor("#4EDD98"));
    QVERIFY(currentPen().pixmap.isNull());
}

void PenSettingDialogTest::kindShowsItsPageAndHeight_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("size");

    QTest::newRow("pattern") << 1920 << "pushButton_tuanbi" << 1 << QSize(610, 315);
    QTest::newRow("texture") << 1920 << "pushButton_wenlibi" << 2 << QSize(610, 315);
    QTest::newRow("smart") << 1920 << "pushButton_zhinengbi" << 0 << QSize(610, 410);
    // Both sides scale by 4/3 and round: 610 gives 813.33 and so 813, 315 gives 420, and 410 gives
    // 546.67 and so 547.
    QTest::newRow("pattern, 2560") << 2560 << "pushButton_tuanbi" << 1 << QSize(813, 420);
    QTest::newRow("smart, 2560") << 2560 << "pushButton_zhinengbi" << 0 << QSize(813, 547);
}

void PenSettingDialogTest::kindShowsItsPageAndHeight()
{
    QFETCH(int, screenWidth);
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QSize, size);
    SizeControl::getInstance()->InitSize(QSize(screenWidth, screenWidth * 9 / 16));
    dialog.reset(new PenSettingDialog(nullptr, &UIManager::writePenStyle));
    auto *pages = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));

    // A new dialog starts on the smart pen, so going through texture first makes the smart rows a
    // real change of page and height.
    click(button<CheckStatusButton>(*dialog, "pushButton_wenlibi"));
    click(button<CheckStatusButton>(*dialog, kind));
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(dialog->size(), size);
    // The same kind again changes nothing.
    click(button<CheckStatusButton>(*dialog, kind));
    QCOMPARE(pages->currentIndex(), page);
    QCOMPARE(dialog->size(), size);
}

void PenSettingDialogTest::unpinnedDialogHangsFromTheAnchor_data()
{
    QTest::addColumn<QPointF>("anchor");
    QTest::addColumn<QPoint>("smartTopLeft");
    QTest::addColumn<QPoint>("patternTopLeft");

    // The anchor is the middle of the dialog's bottom edge. With a width of 610, x is 960.7 - 305
    // = 655.7, cut to 655; y is 900.6 - 410 = 490.6 for smart and 900.6 - 315 = 585.6 for pattern.
    // In the second row 100.5 - 305 = -204.5 becomes -204, where flooring would give -205.
    QTest::newRow("on screen") << QPointF(960.7, 900.6) << QPoint(655, 490) << QPoint(655, 585);
    // Truncated toward zero, not floored.
    QTest::newRow("left of the screen") << QPointF(100.5, 300.2) << QPoint(-204, -109) << QPoint(-204, -14);
}

void PenSettingDialogTest::unpinnedDialogHangsFromTheAnchor()
{
    QFETCH(QPointF, anchor);
    QFETCH(QPoint, smartTopLeft);
    QFETCH(QPoint, patternTopLeft);

    dialog->showInitStatus(anchor);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->pos(), smartTopLeft);
    click(button<CheckStatusButton>(*dialog, "pushButton_tuanbi"));
    QCOMPARE(dialog->pos(), patternTopLeft);

    // Pinned, it keeps its corner.
    click(button<QPushButton>(*dialog, "pushButton_fix"));
    QVERIFY(dialog->isFixed());
    click(button<CheckStatusButton>(*dialog, "pushButton_zhinengbi"));
    // The height grows from 315 back to 410, but the top left corner stays, so a pinned dialog
    // extends downwards instead of keeping its bottom edge on the anchor.
    QCOMPARE(dialog->pos(), patternTopLeft);
    QCOMPARE(dialog->height(), 410);
}

void PenSettingDialogTest::sizeWithoutACheckedKindChangesNothing()
{
    click(button<CheckStatusButton>(*dialog, "pushButton_tuanbi"));
    // Clicking a checked kind leaves it checked, so the state with no kind selected is set
    // directly.
    for (auto *kind : dialog->findChildren<CheckStatusButton *>())
        kind->setChecked(false);
    const DrawPenStyle before = currentPen();

    click(sizeButton(*dialog, 6));
    QCOMPARE(currentPen().width, before.width);
    QCOMPARE(currentPen().sizeNumber, before.sizeNumber);

    // Shows that the click on size 6 was not stored for either kind. Both return with size 2, so
    // 40 and 5; a remembered size 6 would give 120 and 23.
    click(button<CheckStatusButton>(*dialog, "pushButton_tuanbi"));
    QCOMPARE(currentPen().width, 40);
    click(button<CheckStatusButton>(*dialog, "pushButton_zhinengbi"));
    QCOMPARE(currentPen().width, 5);
}

TAVLO_TEST_CLASS(PenSettingDialogTest);
#include "tst_PenSettingDialog.moc"

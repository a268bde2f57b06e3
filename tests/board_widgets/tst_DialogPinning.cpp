/*
 * Runs one pinning scenario against both the pen dialog and the shape picker. The data rows carry
 * factory functions that fill a ToolDialog, and the test bodies work only through that record, so
 * they need not know the dialog class. A dialog opens unpinned, gets pinned by a drag, by its pin
 * button or, once it has been dragged, by a click on its bare parts, and goes back to unpinned
 * when showInitStatus() is called. The steps build on each other, so their order matters.
 */
#include "WidgetTestKit.h"

#include "input/UIManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/dialogs/ShapeToolDialog.h"

#include "TestRegistry.h"

#include <QFrame>
#include <QPushButton>
#include <QScopedPointer>
#include <QtTest>

#include <functional>

namespace {

// One tool dialog as the panel manager sees it.
struct ToolDialog
{
    // Owns the dialog. The two functions below hold a plain pointer to it and must not be called
    // after it is gone.
    QScopedPointer<BaseDialog> dialog;
    // Both are wrapped in functions because the tests hold only a BaseDialog, while each factory
    // still knows the concrete class.
    std::function<bool()> isFixed;
    std::function<void(QPointF const &)> showInitStatus;
    // Null for the pen dialog, hence the checks before each use.
    QPushButton *back = nullptr; // the picker's only
    // Some ordinary button of the dialog, used to show that clicking a control does not pin.
    QWidget *someButton = nullptr;
};

using MakeToolDialog = std::function<void(ToolDialog &)>;

void makePenDialog(ToolDialog &tool)
{
    auto *dialog = new PenSettingDialog(nullptr, &UIManager::writePenStyle);
    tool.dialog.reset(dialog);
    tool.isFixed = [dialog] { return dialog->isFixed(); };
    tool.showInitStatus = [dialog](QPointF const &point) { dialog->showInitStatus(point); };
    tool.someButton = dialog->findChild<QWidget *>(QStringLiteral("pushButton_color31"));
}

void makeShapePicker(ToolDialog &tool)
{
    auto *dialog = new ShapeToolDialog(nullptr);
    tool.dialog.reset(dialog);
    tool.isFixed = [dialog] { return dialog->isFixed(); };
    tool.showInitStatus = [dialog](QPointF const &point) { dialog->showInitStatus(point); };
    tool.back = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_back"));
    // Any button with this prefix will do; if there are several, the last one found is kept.
    for (QWidget *child : dialog->findChildren<QWidget *>())
        if (child->objectName().startsWith(QLatin1String("pushButton_22|")))
            tool.someButton = child;
}

bool showsIcon(QPushButton *button, QString const &path)
{
    const QSize size = button->iconSize();
    // QIcon has no comparison of its own, so both icons are rendered at the button's icon size and
    // compared as images.
    return button->icon().pixmap(size).toImage() == QIcon(path).pixmap(size).toImage();
}

// A left click through the window system at a point of the dialog.
void clickAt(QWidget &dialog, QPoint const &pos)
{
    // The window finds the widget under the point, as with a real click. The dialog must have been
    // shown before, because windowHandle() is null until then.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, pos);
}

QPoint centreIn(QWidget &dialog, QWidget *child)
{
    return child->mapTo(&dialog, child->rect().center());
}

// The icon tells what the next click on the pin button does: the pin stands for an unpinned
// dialog, the cross for a pinned one.
const char *const PinIcon = ":/mainwindow/guding@2x.png";
const char *const CloseIcon = ":/mainwindow/close2@2x.png";

} // namespace

// Lets a factory be stored in the QVariant that QTest uses for table values.
Q_DECLARE_METATYPE(MakeToolDialog)

class DialogPinningTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dragPinsAndThePinButtonThenCloses_data();
    void dragPinsAndThePinButtonThenCloses();
    void pinButtonPinsAnUnpinnedDialog_data();
    void pinButtonPinsAnUnpinnedDialog();
};

void DialogPinningTest::init()
{
    // The pen style lives in a singleton and would otherwise carry over from one test or row to
    // the next.
    UIManager::GetInstance()->penStyle = DrawPenStyle();
}

void DialogPinningTest::dragPinsAndThePinButtonThenCloses_data()
{
    QTest::addColumn<MakeToolDialog>("make");
    // The explicit wrap gives the value the type of the column; a bare function name would be
    // taken as a plain function pointer.
    QTest::newRow("pen dialog") << MakeToolDialog(makePenDialog);
    QTest::newRow("shape picker") << MakeToolDialog(makeShapePicker);
}

void DialogPinningTest::dragPinsAndThePinButtonThenCloses()
{
    QFETCH(MakeToolDialog, make);
    ToolDialog tool;
    make(tool);
    BaseDialog &dialog = *tool.dialog;
    auto *pin = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_fix"));
    auto *title = dialog.findChild<QFrame *>(QStringLiteral("frame_title"));

    tool.showInitStatus(QPointF(960, 900));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!tool.isFixed());
    QVERIFY(showsIcon(pin, PinIcon));
    if (tool.back)
        QVERIFY(tool.back->isVisible());

    // A plain click on the title strip before any drag pins nothing.
    const QPoint onTitle = centreIn(dialog, title) + QPoint(0, 0);
    // The same point serves as the grip below, so click and drag differ only in the movement.
    clickAt(dialog, QPoint(onTitle.x() - 60, onTitle.y()));
    // Holds only before the first drag. After one, the same click does pin, which is checked
    // further down.
    QVERIFY(!tool.isFixed());

    // Drag by the title strip.
    const QPoint grip(onTitle.x() - 60, onTitle.y());
    const QPoint before = dialog.pos();
    QTest::mousePress(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(dialog.windowHandle(), grip + QPoint(-40, -30));
    // The move may take a turn of the event loop to arrive, so the position is polled. It has to
    // follow the pointer exactly, by 40 to the left and 30 up.
    QTRY_COMPARE(dialog.pos(), before + QPoint(-40, -30));
    QTest::mouseRelease(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier, grip + QPoint(-40, -30));
    QVERIFY(tool.isFixed());
    QVERIFY(showsIcon(pin, CloseIcon));
    if (tool.back)
        QVERIFY(!tool.back->isVisible());

    // The pin button of a pinned dialog closes it; it stays pinned.
    QTest::mouseClick(pin, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Closing does not reset the flag; the next showInitStatus() does.
    QVERIFY(tool.isFixed());

    // Opened again: unpinned, hanging from the point.
    tool.showInitStatus(QPointF(960, 900));
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!tool.isFixed());
    QVERIFY(showsIcon(pin, PinIcon));
    // The same point gives the same position as the first time, so the drag has left no trace in
    // the placement.
    QCOMPARE(dialog.pos(), before);
    if (tool.back)
        QVERIFY(tool.back->isVisible());

    // The dialog was dragged once: clicks on its buttons do not pin it, a
    // click on the title strip or the background does.
    clickAt(dialog, centreIn(dialog, tool.someButton));
    QVERIFY(!tool.isFixed());
    QVERIFY(dialog.isVisible());
    clickAt(dialog, QPoint(onTitle.x() - 60, onTitle.y()));
    QVERIFY(tool.isFixed());
    if (tool.back)
        QVERIFY(!tool.back->isVisible());

    tool.showInitStatus(QPointF(960, 900));
    // The dialog was still open and pinned, so showInitStatus() also has to unpin a visible
    // dialog.
    QVERIFY(!tool.isFixed());
    // Six pixels above the bottom edge in the middle, which is bare background and neither title
    // strip nor button.
    clickAt(dialog, QPoint(dialog.width() / 2, dialog.height() - 6));
    QVERIFY(tool.isFixed());
}

void DialogPinningTest::pinButtonPinsAnUnpinnedDialog_data()
{
    // Both tests run over the same two dialogs, so a dialog added there is covered here as well.
    dragPinsAndThePinButtonThenCloses_data();
}

void DialogPinningTest::pinButtonPinsAnUnpinnedDialog()
{
    QFETCH(MakeToolDialog, make);
    ToolDialog tool;
    make(tool);
    BaseDialog &dialog = *tool.dialog;
    auto *pin = dialog.findChild<QPushButton *>(QStringLiteral("pushButton_fix"));

    tool.showInitStatus(QPointF(960, 900));
    // This click goes straight to the button, so there is no need to wait for the window to be
    // exposed, as the clicks sent through the window must.
    QTest::mouseClick(pin, Qt::LeftButton);
    QVERIFY(tool.isFixed());
    QVERIFY(dialog.isVisible());
    QVERIFY(showsIcon(pin, CloseIcon));
    if (tool.back)
        QVERIFY(!tool.back->isVisible());
    // The second click finds the dialog pinned and closes it, so the one button has two meanings
    // depending on the state.
    QTest::mouseClick(pin, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

TAVLO_TEST_CLASS(DialogPinningTest);
#include "tst_DialogPinning.moc"

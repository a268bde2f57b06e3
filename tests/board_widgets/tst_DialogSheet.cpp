/*
 * Opens both tool dialogs, brings them into each pen kind and pinned state, and checks in a
 * grabbed image that their tiles really paint something. The pen dialog is one object clicked from
 * kind to kind, so each grab builds on the state before it. The grabs are then laid out with
 * captions on one sheet of three columns. The sheet is saved only if the environment variable is
 * set; without it, the checks on the tiles are all that counts.
 */
#include "WidgetTestKit.h"

#include "input/UIManager.h"
#include "widgets/dialogs/PenSettingDialog.h"
#include "widgets/dialogs/ShapeToolDialog.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Color.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include "TestRegistry.h"

#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace WidgetTestKit;

namespace {

// Differs from white, so the dialogs' bodies stand out and the white captions can be read.
const QColor SheetBackground(90, 110, 130);

// Whether the area shows more than the dialog's white body.
bool paintsSomething(QImage const &image, QRect const &area)
{
    // QRect's bottom and right are inclusive, hence "<=". Widget coordinates are used directly as
    // pixels, which needs an image grabbed at a device pixel ratio of 1.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (colorDistance(image.pixelColor(x, y), Qt::white) > 16)
                return true;
    return false;
}

QRect areaIn(QWidget &dialog, QWidget *child)
{
    // Maps the corner through all parents in between; the child's own pos() would be relative only
    // to its direct parent.
    return QRect(child->mapTo(&dialog, QPoint(0, 0)), child->size());
}

} // namespace

// Both tool dialogs in every pen kind and pinned state, as the teacher sees
// them on a 1920-pixel-wide screen. TAVLO_DIALOG_SHEET names a PNG to keep.
class DialogSheetTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogsInEveryKindAndState();
};

void DialogSheetTest::dialogsInEveryKindAndState()
{
    PenSettingDialog pen(nullptr, &UIManager::writePenStyle);
    ShapeToolDialog picker(nullptr);
    QList<QPair<QString, QImage>> grabs;

    const struct
    {
        // Object name of the button that selects the kind; the label is only the caption on the
        // sheet.
        const char *kind;
        const char *label;
    } kinds[] = {{"pushButton_zhinengbi", "smart pen"},
                 {"pushButton_tuanbi", "pattern pen"},
                 {"pushButton_wenlibi", "texture pen"}};
    pen.showInitStatus(QPointF(960, 1000));
    QVERIFY(QTest::qWaitForWindowExposed(&pen));
    for (auto const &kind : kinds) {
        auto *button = pen.findChild<CheckStatusButton *>(QLatin1String(kind.kind));
        QTest::mouseClick(button, Qt::LeftButton);
        // Lets pending layout and show or hide events run, so the grab shows the dialog after the
        // switch.
        QCoreApplication::processEvents();
        const QImage image = pen.grab().toImage();
        for (auto *tile : pen.findChildren<PushButton_Color *>()) {
            // Tiles hidden in the current kind have nothing in the grab to look for.
            if (!tile->isVisible())
                continue;
            // A tile with a colour has to show that colour, within 6. The test for "not white"
            // would reject a white swatch, so it serves only the tiles without a valid colour.
            const bool shown = tile->iconColor().isValid()
                                   ? areaHasColor(image, areaIn(pen, tile), tile->iconColor(), 6)
                                   : paintsSomething(image, areaIn(pen, tile));
            QVERIFY2(shown, qPrintable(tile->objectName()));
        }
        QVERIFY(paintsSomething(image, areaIn(pen, button)));
        grabs.append({QString::fromLatin1(kind.label), image});
    }
    // The texture pen was clicked last, so the pinned grab shows that kind.
    QTest::mouseClick(pen.findChild<QPushButton *>(QStringLiteral("pushButton_fix")), Qt::LeftButton);
    grabs.append({QStringLiteral("pen dialog, pinned"), pen.grab().toImage()});

    picker.showInitStatus(QPointF(960, 1000));
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QImage image = picker.grab().toImage();
    for (auto *tile : picker.findChildren<PushButton_ToolItem *>()) {
        // Disabled tiles are exempt and may look empty.
        if (tile->isEnabled())
            QVERIFY2(paintsSomething(image, areaIn(picker, tile)), qPrintable(tile->objectName()));
    }
    grabs.append({QStringLiteral("shape picker"), image});
    QTest::mouseClick(picker.findChild<QPushButton *>(QStringLiteral("pushButton_fix")), Qt::LeftButton);
    grabs.append({QStringLiteral("shape picker, pinned"), picker.grab().toImage()});

    const int cell = 640;
    // Three cells of 640 make the width of 1920. The height of 960 holds two rows of 480, enough
    // for the six grabs: three kinds, the pinned pen dialog and two of the picker.
    QImage sheet(1920, 2 * 460 + 40, QImage::Format_ARGB32);
    sheet.fill(SheetBackground);
    QPainter painter(&sheet);
    painter.setPen(Qt::white);
    for (int i = 0; i < grabs.size(); ++i) {
        // Index 4, the open picker, lands in column 1 of row 1 at (650, 510), with its caption 8
        // pixels above. A seventh grab would start at y 990, below the sheet, and need a taller
        // image.
        const QPoint at((i % 3) * cell + 10, (i / 3) * 480 + 30);
        painter.drawText(at - QPoint(0, 8), grabs.at(i).first);
        painter.drawImage(at, grabs.at(i).second);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    const QString out = qEnvironmentVariable("TAVLO_DIALOG_SHEET");
    // Once a file name is given, failing to write it fails the test.
    if (!out.isEmpty())
        QVERIFY(sheet.save(out));
}

TAVLO_TEST_CLASS(DialogSheetTest);
#include "tst_DialogSheet.moc"

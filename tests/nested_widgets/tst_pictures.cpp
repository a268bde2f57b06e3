/*
 * Checks the nested board's pictures and draws its widgets. One test scans the source tree for
 * resource paths and loads what it finds, so a picture missing from the resources fails by name.
 * The other puts widgets in chosen states on one dark sheet, saves a grab of it to the temp folder
 * and then searches the area of each cell for a pixel that differs from the background.
 */
#include "DDB_CustomPushButton_13.h"
#include "FFrame_1.h"
#include "ItemTool.h"
#include "ItemTool_BorderPanel.h"
#include "ItemTool_FillColorPanel.h"
#include "ItemTool_FlipPanel.h"
#include "ItemTool_MirrorPanel.h"
#include "MainSelectButton.h"
#include "NestedKit.h"
#include "PPushButton_1.h"
#include "PPushButton_2.h"
#include "PPushButton_3.h"
#include "PushButton_6.h"

#include "widgets/kit/BaseShadowWidget.h"

#include "TestRegistry.h"

#include <QDirIterator>
#include <QGridLayout>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>

namespace {
// Every ":/Nestra/images/..." path that the nested board's sources name.
QStringList picturePathsInSources()
{
    QStringList paths;
    // Captures the path without its colon, which is put back below:
    // ":/Nestra/images/pagebar/shanchu.png" gives /Nestra/images/pagebar/shanchu.png. A path is
    // found if it stands whole in one literal.
    const QRegularExpression literal(QStringLiteral("\":(/Nestra/images/[^\"]+)\""));
    QDirIterator files(QStringLiteral(NESTRA_SOURCE_DIR), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto matches = literal.globalMatch(QString::fromUtf8(file.readAll()));
        while (matches.hasNext())
            paths << QLatin1Char(':') + matches.next().captured(1);
    }
    // A picture named in several files is loaded once, and sorting keeps the order independent of
    // the directory scan.
    paths.removeDuplicates();
    paths.sort();
    return paths;
}

QPixmap stripes()
{
    // The pixmap's ground has the same colour as the sheet, so the white line is what makes it
    // stand out.
    QPixmap pixmap(160, 90);
    pixmap.fill(QColor(41, 41, 48));
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(10, 70, 150, 20);
    return pixmap;
}
} // namespace

class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyNamedPictureLoads()
    {
        const QStringList paths = picturePathsInSources();
        // Guards the loop: an empty list, from a wrong directory for instance, would otherwise
        // pass without loading anything.
        QVERIFY(paths.contains(QStringLiteral(":/Nestra/images/itemToolIcon/frame@2x.png")));
        QVERIFY(paths.contains(QStringLiteral(":/Nestra/images/pagebar/shanchu.png")));
        for (QString const &path : paths) {
            const QPixmap picture(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
            // size() counts real pixels, so an @2x file is not halved here.
            if (path.contains(QLatin1String("/itemToolIcon/")))
                QCOMPARE(picture.size(), QSize(80, 80));
        }
    }

    // One sheet of every nested widget in its states, for a look by eye;
    // each one must paint something.
    void sheetOfEveryWidget()
    {
        QWidget sheet;
        sheet.setAutoFillBackground(true);
        QPalette palette = sheet.palette();
        palette.setColor(QPalette::Window, QColor(41, 41, 48));
        sheet.setPalette(palette);
        auto *grid = new QGridLayout(&sheet);
        QList<QWidget *> cells;
        auto place = [&](QWidget *widget, int row, int column) {
            // The layout gives the widget the sheet as parent, so the sheet on the stack deletes
            // it. Aligning keeps it from being stretched over its grid cell.
            grid->addWidget(widget, row, column, Qt::AlignLeft | Qt::AlignTop);
            cells << widget;
        };

        place(new ItemTool(ShapePropertyFlags(0xB1), false), 0, 0);
        auto *all = new ItemTool(ShapePropertyFlags(0xFF), false);
        all->findChild<QAbstractButton *>(QStringLiteral("pBorder"))->setChecked(true);
        all->findChild<QAbstractButton *>(QStringLiteral("pClone"))->setChecked(true);
        place(all, 0, 1);
        place(new ItemTool_BorderPanel(4, Qt::white, Qt::SolidLine), 1, 0);
        place(new ItemTool_FillColorPanel(QColor(255, 255, 255, 0)), 1, 1);
        place(new ItemTool_FlipPanel, 2, 0);
        place(new ItemTool_MirrorPanel, 2, 1);

        auto *card = new BaseShadowWidget;
        card->setShadowFade(BaseShadowWidget::ShadowFade::FromSeventy);
        card->setBorderWidth(6);
        card->setRadius(12, 12, 12, 12);
        card->setBackgroundColor(Qt::white);
        card->setFixedSize(200, 100);
        place(card, 3, 0);
        auto *frame = new FFrame_1;
        frame->mSetBackgroudColor(Qt::white);
        frame->mSetBordRadius(12, 12, 12, 12);
        frame->setFixedSize(200, 100);
        place(frame, 3, 1);

        auto *buttons = new QWidget;
        auto *row = new QHBoxLayout(buttons);
        auto *main = new MainSelectButton;
        main->mSetText(QStringLiteral("笔"));
        main->mSetIcon(QPixmap(QStringLiteral(":/Nestra/images/itemToolIcon/frame@2x.png")));
        main->mSetIconSize(QSize(40, 40));
        main->mSetCheckedBGColor(NestedLook::AccentBlue);
        main->mSetCheckedTextColor(Qt::white);
        // Must come before setChecked(), which a QAbstractButton ignores while it is not
        // checkable.
        main->setCheckable(true);
        main->setEnableToggle();
        main->setChecked(true);
        main->setFixedSize(60, 70);
        row->addWidget(main);
        for (QColor color : {QColor(Qt::white), QColor(0xF7, 0x38, 0x59), QColor(255, 255, 255, 0)}) {
            auto *swatch = new PPushButton_1;
            swatch->mSetIconColor(color);
            swatch->mSetIconSize(QSize(36, 36));
            // Just the first of the three matches: QColor compares alpha too, so white with alpha
            // 0 stays unchecked.
            swatch->setChecked(color == Qt::white);
            swatch->setFixedSize(48, 48);
            row->addWidget(swatch);
        }
        for (int dotSize : {6, 14, 30}) {
            auto *dot = new PPushButton_3;
            dot->mSetRoundSize(QSize(dotSize, dotSize));
            dot->setCheckable(true);
            dot->setChecked(dotSize == 14);
            dot->setFixedSize(50, 50);
            row->addWidget(dot);
        }
        for (int index : {0, 1}) {
            auto *thumbnail = new Nestra::PushButton_6(stripes(), index);
            thumbnail->setCheckable(true);
            thumbnail->setChecked(index == 1);
            thumbnail->setFixedSize(200, 130);
            row->addWidget(thumbnail);
        }
        // The button row spans both columns and is searched as one cell.
        grid->addWidget(buttons, 4, 0, 1, 2, Qt::AlignLeft);
        cells << buttons;

        sheet.resize(1200, 800);
        sheet.show();
        // Waiting lets the layout settle, so that the cells have their final places before they
        // are grabbed and mapped.
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QImage image = sheet.grab().toImage();
        const QString file = QDir::temp().filePath(QStringLiteral("nested_widgets_sheet.png"));
        QVERIFY(image.save(file));
        qInfo() << "sheet:" << file;
        // Lies in the layout's outer margin, where no cell paints.
        const QRgb background = image.pixel(1, 1);
        for (QWidget *cell : cells) {
            // Widget coordinates serve directly as pixel positions, which holds at a device pixel
            // ratio of 1.
            const QRect area(cell->mapTo(&sheet, QPoint(0, 0)), cell->size());
            bool painted = false;
            // Looks at every second pixel in both directions and stops at the first that differs.
            // QRect::bottom() and right() are the last row and column inside, hence <=.
            for (int y = area.top(); y <= area.bottom() && !painted; y += 2)
                for (int x = area.left(); x <= area.right() && !painted; x += 2)
                    painted = image.pixel(x, y) != background;
            QVERIFY2(painted, qPrintable(cell->metaObject()->className()));
        }
    }
};

TAVLO_TEST_CLASS(PicturesTest);

#include "tst_pictures.moc"

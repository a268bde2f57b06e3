// Every picture the overlay names is in its resources, at twice its design size.
#include "LumboConstants.h"

#include "TestRegistry.h"

#include <QPixmap>
#include <QtTest>

// Each row pairs a path constant with the exact pixel size expected, so a picture swapped for one
// of another size fails just as a missing one does.
class PicturesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        // The tool-bar pictures share this size, 52 by 52 at design size.
        const QSize tool(104, 104);
        QTest::newRow("logo") << Lumbo::LogoPicture << QSize(136, 136);
        QTest::newRow("logo hovered") << Lumbo::LogoHoverPicture << QSize(132, 132);
        QTest::newRow("select") << Lumbo::SelectPicture << tool;
        QTest::newRow("select checked") << Lumbo::SelectCheckedPicture << tool;
        QTest::newRow("pen") << Lumbo::PenPicture << tool;
        QTest::newRow("pen checked") << Lumbo::PenCheckedPicture << tool;
        QTest::newRow("eraser") << Lumbo::EraserButtonPicture << tool;
        QTest::newRow("eraser checked") << Lumbo::EraserCheckedPicture << tool;
        QTest::newRow("screenshot") << Lumbo::ScreenShotPicture << tool;
        QTest::newRow("close") << Lumbo::ClosePicture << tool;
        // Twice the 88 by 38 handle that the slide-to-clear test measures.
        QTest::newRow("clear handle") << Lumbo::ClearHandlePicture << QSize(176, 76);
        QTest::newRow("confirm") << Lumbo::ShotConfirmPicture << QSize(60, 60);
        QTest::newRow("cancel") << Lumbo::ShotCancelPicture << QSize(60, 60);
        QTest::newRow("eraser picture") << Lumbo::EraserPicture << QSize(200, 300);
    }

    void everyPictureLoads()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QPixmap picture(path);
        // A path that is missing or cannot be decoded gives a null pixmap. Checking that first
        // puts the path in the failure message, rather than only a mismatched size.
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), size);
    }
};

TAVLO_TEST_CLASS(PicturesTest);

#include "tst_pictures.moc"

// The widget kit linked without the board: a plug-in-like host that scales
// by 1.5, truncating, and outlines rounded rectangles as plain rectangles.
#include "widgets/kit/KitHost.h"

#include "widgets/kit/BaseShadowWidget.h"
#include "widgets/kit/DB_CustomPushButton_16.h"
#include "widgets/kit/EraseSlider.h"
#include "widgets/kit/PushButton_6.h"

#include "TestRegistry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace KitHost {

// Truncates toward zero: size(3) is 4, not 4.5 or 5. The expected positions below depend on this.
int size(int designPixels)
{
    return int(designPixels * 1.5);
}

QFont font(int designPixels)
{
    QFont font;
    font.setPixelSize(size(designPixels));
    return font;
}

// The unnamed parameters are ignored, so corner radii have no effect on the path. The overload
// with four of them forwards here with a 0 in the unused place.
void appendRoundedRect(QPainterPath &path, int, int left, int top, int right, int bottom)
{
    path.addRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
}

void appendRoundedRect(QPainterPath &path, int, int, int, int, int left, int top, int right, int bottom)
{
    appendRoundedRect(path, 0, left, top, right, bottom);
}

} // namespace KitHost

class WidgetKitHostTest : public QObject
{
    Q_OBJECT

private slots:
    void lengthsComeFromTheHost();
    void outlinesComeFromTheHost();
    void sliderTrailColourIsTheOwners();
};

void WidgetKitHostTest::lengthsComeFromTheHost()
{
    DB_CustomPushButton_16 mode(QPixmap(), QStringLiteral("矩形"));
    // 90 x 105 is 60 x 70 times 1.5.
    QCOMPARE(mode.size(), QSize(90, 105));

    // Cross: left W - 2 * size(3) - size(20) = 300 - 8 - 30, top size(2) = 3, 30 x 30.
    PushButton_6 page(QPixmap(), 1);
    page.setCheckable(true);
    page.setChecked(true);
    page.resize(300, 180);
    QImage image(page.size(), QImage::Format_ARGB32);
    page.render(&image);
    QSignalSpy deletes(&page, &PushButton_6::deleteItem);
    // The cross covers x 262 to 291 and y 3 to 32. The first two clicks hit its opposite corner
    // pixels, and the third, at x 261, falls one pixel short and must not count.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(262, 3));
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(291, 32));
    QCOMPARE(deletes.count(), 2);
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(261, 3));
    QCOMPARE(deletes.count(), 2);
}

void WidgetKitHostTest::outlinesComeFromTheHost()
{
    // With the host's square outlines the card's body reaches into its corners.
    BaseShadowWidget card;
    card.resize(100, 60);
    card.setBorderWidth(2);
    card.setRadius(20, 20, 20, 20);
    card.setBackgroundColor(Qt::white);
    card.setShadowFade(BaseShadowWidget::ShadowFade::FromSeventy);
    QImage image(card.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    card.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // The body begins inside the 2 px border. A corner rounded by 20 px would leave out (3, 3),
    // which is about 27 px from the arc's centre at (22, 22), so white here shows the square
    // outline in use.
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::white));
}

void WidgetKitHostTest::sliderTrailColourIsTheOwners()
{
    EraseSlider slider;
    slider.resize(226, 48);
    slider.mSetHandleSize(QSize(88, 38));
    slider.setTrailColor(QColor(200, 230, 255));
    QImage image(slider.size(), QImage::Format_ARGB32);
    // Needed because a new QImage holds undefined pixels. Drawing children without the window
    // background then leaves unpainted places transparent.
    image.fill(Qt::transparent);
    slider.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    // Pixel 40 carries the colour set by the owner, and pixel 150 further right the plain grey of
    // the groove.
    QCOMPARE(image.pixelColor(40, 24), QColor(200, 230, 255));
    QCOMPARE(image.pixelColor(150, 24), QColor(238, 238, 238));
    // The label is centred vertically for the handle height: (48 - 38) / 2 = 5.
    QCOMPARE(slider.findChild<QLabel *>()->pos(), QPoint(0, 5));
}

TAVLO_TEST_CLASS(WidgetKitHostTest);
#include "tst_widgetkit_host.moc"

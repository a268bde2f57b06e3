/*
 * Renders small widgets into images and compares single pixels, so that ring fading, body
 * placement and background colour are pinned to exact columns. card() supplies the shadow widget
 * at 60 by 40 with square corners, which keeps row 20 clear of corner effects; the frame tests
 * build their own widget. An invalid QColor as background leaves the outlines alone to be
 * measured, while a strong colour shows where the body begins.
 */
#include "FFrame_1.h"
#include "WidgetPixels.h"

#include "widgets/kit/BaseShadowWidget.h"

#include "TestRegistry.h"

#include <QtTest>

using WidgetPixels::render;

class CardsTest : public QObject
{
    Q_OBJECT

    static BaseShadowWidget *card(int border, QColor const &background)
    {
        // No parent is set, so the caller owns the widget; the tests hold it in a QScopedPointer.
        auto *widget = new BaseShadowWidget;
        widget->setShadowFade(BaseShadowWidget::ShadowFade::FromSeventy);
        widget->setBorderWidth(border);
        widget->setBackgroundColor(background);
        widget->setRadius(0, 0, 0, 0);
        widget->resize(60, 40);
        return widget;
    }

private slots:
    void shadowWidgetWithoutBorderPaintsNothing()
    {
        // With red as background, a body painted despite the zero border would show up as nonzero
        // alpha.
        QScopedPointer<BaseShadowWidget> widget(card(0, Qt::red));
        const QImage image = render(*widget);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(qAlpha(image.pixel(x, y)), 0);
    }

    // Outlines counted from the edge: ring alpha at each inset, with no body
    // colour so that only the outlines show.
    void shadowWidgetRingsFadeFromSeventy_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<QVector<int>>("alphaAtInset");
        QTest::newRow("border 1") << 1 << QVector<int>{0, 70, 0};
        // Ring n of 3 gets 70 * n / 3 cut to a whole number: 23, 46, 70 from the outside in. Inset
        // 0 and the inset behind the last ring stay clear.
        QTest::newRow("border 3") << 3 << QVector<int>{0, 23, 46, 70, 0};
    }
    void shadowWidgetRingsFadeFromSeventy()
    {
        QFETCH(int, border);
        QFETCH(QVector<int>, alphaAtInset);
        QScopedPointer<BaseShadowWidget> widget(card(border, QColor()));
        const QImage image = render(*widget, true);
        for (int inset = 0; inset < alphaAtInset.size(); ++inset) {
            const QRgb pixel = image.pixel(inset, 20);
            QVERIFY2(qAbs(qAlpha(pixel) - alphaAtInset.at(inset)) <= 2,
                     qPrintable(QStringLiteral("inset %1: alpha %2").arg(inset).arg(qAlpha(pixel))));
            if (alphaAtInset.at(inset) > 0)
                QVERIFY(qAbs(qRed(pixel) - 135) <= 12 && qAbs(qBlue(pixel) - 135) <= 12);
        }
    }

    void shadowWidgetBodySitsInsideTheBorder()
    {
        QScopedPointer<BaseShadowWidget> widget(card(1, Qt::red));
        const QImage image = render(*widget);
        QCOMPARE(qAlpha(image.pixel(0, 20)) < 60, true);
        QVERIFY(WidgetPixels::near(image.pixel(2, 20), Qt::red));
        QVERIFY(WidgetPixels::near(image.pixel(30, 20), Qt::red));
    }

    void frameWithoutBorderPaintsBodyAndOneOutline()
    {
        FFrame_1 frame;
        frame.resize(60, 40);
        // The outline falls on column 3 and row 2. On the right 60 - 3 = 57, so column 56 is still
        // body and 58 is clear.
        frame.mSetMargin(3, 2, 3, 2);
        frame.mSetBackgroudColor(Qt::blue);
        QImage image = render(frame, true);
        QCOMPARE(qAlpha(image.pixel(1, 20)), 0);
        QVERIFY(WidgetPixels::near(image.pixel(10, 20), Qt::blue));
        QVERIFY(WidgetPixels::near(image.pixel(56, 20), Qt::blue));
        QCOMPARE(qAlpha(image.pixel(58, 20)), 0);

        // Without a body colour the outline's own alpha of 80 can be read, unmixed with blue.
        frame.mSetBackgroudColor(QColor());
        image = render(frame, true);
        QVERIFY(qAbs(qAlpha(image.pixel(3, 20)) - 80) <= 2);
        QVERIFY(qAbs(qAlpha(image.pixel(30, 2)) - 80) <= 2);
        QCOMPARE(qAlpha(image.pixel(10, 20)), 0);
    }

    void frameShowsOnlyItsInnermostRing()
    {
        FFrame_1 frame;
        frame.resize(60, 40);
        // A border of 3 leaves columns 1 and 2 clear; the ring at 3 has the full 80.
        frame.mSetBorder(3);
        const QImage image = render(frame, true);
        QCOMPARE(qAlpha(image.pixel(1, 20)), 0);
        QCOMPARE(qAlpha(image.pixel(2, 20)), 0);
        QVERIFY(qAbs(qAlpha(image.pixel(3, 20)) - 80) <= 2);
    }
};

TAVLO_TEST_CLASS(CardsTest);

#include "tst_cards.moc"

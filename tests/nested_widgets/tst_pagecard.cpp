// The nested board's page panel card: six soft outline rings whose corners
// are cubic and whose straight edges are pulled in, the innermost filled white.
#include "CommonUITool.h"
#include "PagePanel.h"

#include "TestRegistry.h"

#include <QPainter>
#include <QPainterPath>
#include <QtTest>

namespace {

constexpr int Alphas[] = {80, 50, 30, 15, 10, 7};

// The card as six rings of the given outline, drawn as the teacher should see it.
template <typename Ring> QImage expectedCard(QSize size, Ring ring)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 6; ++i) {
        QPainterPath path = ring(6 - i);
        path.setFillRule(Qt::WindingFill);
        if (i == 0)
            painter.fillPath(path, Qt::white);
        painter.strokePath(path, QPen(QColor(135, 135, 135, Alphas[i]), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    return image;
}

// The panel's own painting, without its list and title.
QImage cardOf(PagePanel &panel)
{
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    panel.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

int differingPixels(QImage const &a, QImage const &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

class PageCardTest : public QObject
{
    Q_OBJECT
private slots:
    void ringsFollowThePulledInCubicOutline();
};

void PageCardTest::ringsFollowThePulledInCubicOutline()
{
    PagePanel panel;
    const QSize size = panel.size();
    QCOMPARE(size, QSize(288, 636));
    const int radius = CommonUITool::GetNewSize(12);
    const QImage shown = cardOf(panel);

    const QImage cubic = expectedCard(size, [&](int d) {
        return CommonUITool::getRoundRectPath0(QRectF(d, d, size.width() - 2 * d, size.height() - 2 * d), radius);
    });
    QCOMPARE(differingPixels(shown, cubic), 0);

    // The one-radius quadratic card would show otherwise: its edges lie 1.5
    // pixels further out.
    const QImage quadratic = expectedCard(size, [&](int d) {
        QPainterPath path;
        CommonUITool::GetRadiusRectPath(path, radius, d, d, size.width() - d, size.height() - d);
        return path;
    });
    QVERIFY(differingPixels(shown, quadratic) > 1000);
    // The white body begins at 7.5, below the innermost ring's pulled-in top
    // edge; pixel row 6 holds only a faint ring.
    QCOMPARE(qAlpha(shown.pixel(size.width() / 2, 9)), 255);
    QVERIFY(qAlpha(shown.pixel(size.width() / 2, 6)) < 128);
}

TAVLO_TEST_CLASS(PageCardTest);
#include "tst_pagecard.moc"

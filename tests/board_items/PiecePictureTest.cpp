// A pen piece's own picture: one byte per covered pixel for one opaque
// colour, and exactly the pixels of a four-byte picture of the same drawing, copied 1:1
// or through a scaled painter, over any background; a piece too large for a
// picture is still drawn.
#include "PiecePictureTest.h"

#include "strokes/PiecePicture.h"

#include "TestRegistry.h"

#include <QPainterPath>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {
const QRectF Bounds(10.3, 20.6, 180.2, 60.1);

QPainterPath wave()
{
    QPainterPath path(QPointF(16, 50));
    for (int i = 1; i < 60; ++i)
        path.lineTo(16 + i * 2.9, 50 + 22 * std::sin(i * 0.31));
    return path;
}

// Paints the drawing through a picture kept four bytes per pixel, as the
// graphics scene's item cache keeps it.
void paintFullColour(QPainter *painter, const QRect &area, const PiecePicture::Draw &draw)
{
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter on(&picture);
    on.setRenderHints(on.renderHints(), false);
    on.setRenderHints(painter->renderHints(), true);
    on.translate(-area.topLeft());
    draw(&on);
    on.end();
    painter->drawImage(area.topLeft(), picture);
}

// A page with a gradient background, painted by paint under transform.
QImage page(const QTransform &transform, const std::function<void(QPainter *)> &paint)
{
    QImage image(260, 160, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ground(0, 0, 260, 160);
    ground.setColorAt(0, QColor(52, 61, 69));
    ground.setColorAt(1, QColor(230, 220, 90));
    painter.fillRect(image.rect(), ground);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    paint(&painter);
    return image;
}
} // namespace

void PiecePictureTest::paintsWhatAFullColourPictureShows_data()
{
    QTest::addColumn<QBrush>("brush");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<int>("width");

    QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
    texture.fill(Qt::yellow);
    for (int i = 0; i < 8; ++i)
        texture.setPixel(i, i, qRgb(200, 0, 120));

    QTest::newRow("opaque colour") << QBrush(QColor(255, 0, 0)) << true << QTransform() << 9;
    QTest::newRow("another opaque colour") << QBrush(QColor(20, 200, 90)) << true << QTransform() << 9;
    QTest::newRow("opaque colour, moved by a fraction")
        << QBrush(QColor(0, 90, 255)) << true << QTransform::fromTranslate(3.4, 7.7) << 9;
    QTest::newRow("opaque colour, scaled") << QBrush(Qt::white) << true << QTransform::fromScale(1.3, 0.8) << 9;
    QTest::newRow("translucent colour") << QBrush(QColor(0, 0, 255, 128)) << false << QTransform() << 9;
    QTest::newRow("texture") << QBrush(QPixmap::fromImage(texture)) << false << QTransform() << 9;
    // Runs that start and end at the picture's edges.
    QTest::newRow("opaque colour past the area's edges") << QBrush(QColor(255, 0, 0)) << true << QTransform() << 40;
}

void PiecePictureTest::paintsWhatAFullColourPictureShows()
{
    QFETCH(QBrush, brush);
    QFETCH(bool, compact);
    QFETCH(QTransform, transform);
    QFETCH(int, width);
    const QPainterPath path = wave();
    const PiecePicture::Draw draw = [&](QPainter *painter) {
        painter->setPen(QPen(brush, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
    };
    const QRect area = PiecePicture::areaOf(Bounds);
    QCOMPARE(area, QRect(8, 18, 185, 65));

    PiecePicture picture;
    const QImage pictured = page(transform, [&](QPainter *painter) { picture.paint(painter, area, draw); });
    QCOMPARE(picture.isCompact(), compact);
    const QImage fullColour = page(transform, [&](QPainter *painter) { paintFullColour(painter, area, draw); });
    QCOMPARE(pictured, fullColour);
    // Painted again from the kept picture, the same.
    QCOMPARE(page(transform, [&](QPainter *painter) { picture.paint(painter, area, draw); }), fullColour);
}

void PiecePictureTest::thinStrokeKeepsOnlyItsCoveredPixels()
{
    const QPainterPath path = wave();
    const PiecePicture::Draw draw = [&](QPainter *painter) {
        painter->setPen(QPen(QColor(255, 255, 255), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPath(path);
    };
    const QRect area = PiecePicture::areaOf(Bounds);
    PiecePicture picture;
    const QImage shown = page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area, draw); });
    QVERIFY(picture.isCompact());
    QCOMPARE(shown, page(QTransform(), [&](QPainter *painter) { paintFullColour(painter, area, draw); }));
    // The covered pixels and a few bytes per run of them, far below one byte
    // for every pixel of the area.
    QVERIFY2(picture.keptBytes() < area.width() * area.height() / 4, qPrintable(QString::number(picture.keptBytes())));
}

void PiecePictureTest::newAreaRedrawsThePicture()
{
    int drawn = 0;
    const PiecePicture::Draw draw = [&](QPainter *painter) {
        ++drawn;
        painter->fillRect(QRectF(20, 30, 40, 10), Qt::red);
    };
    PiecePicture picture;
    const QRect area = PiecePicture::areaOf(Bounds);
    page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area, draw); });
    page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area, draw); });
    QCOMPARE(drawn, 1);
    page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area.adjusted(0, 0, 30, 0), draw); });
    QCOMPARE(drawn, 2);
    picture.clear();
    const QImage shown = page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area, draw); });
    QCOMPARE(drawn, 3);
    QCOMPARE(QColor(shown.pixel(40, 35)), QColor(Qt::red));
}

void PiecePictureTest::tooLargeForAPictureIsDrawnDirectly()
{
    PiecePicture picture;
    const QRect huge(-50000, -50000, 100000, 100000);
    const QImage shown = page(QTransform(), [&](QPainter *painter) {
        picture.paint(painter, huge, [](QPainter *on) { on->fillRect(QRectF(20, 30, 40, 10), Qt::red); });
    });
    QCOMPARE(QColor(shown.pixel(40, 35)), QColor(Qt::red));
    QVERIFY(QColor(shown.pixel(40, 45)) != QColor(Qt::red));
}

// The export pictures pen pieces on its worker thread while the board does
// on the GUI thread: each piece, of a colour never pictured before, shows
// its own colour exactly as a four-byte picture does. Each thread draws a
// path of its own, as each piece does: a painter keeps its form of a path in
// the path's shared data, made there the first time without a lock.
void PiecePictureTest::piecesPicturedOnSeveralThreadsAtOnceShowTheirColours()
{
    constexpr int Threads = 4;
    constexpr int PiecesEach = 150;
    const QRect area = PiecePicture::areaOf(Bounds);
    auto drawIn = [](QPainterPath const &path, QColor const &colour) {
        return [&path, colour](QPainter *painter) {
            painter->setPen(QPen(colour, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPath(path);
        };
    };
    auto colourOf = [](int thread, int piece) { return QColor(40 + thread * 50, 20 + piece, 255 - piece); };
    std::atomic<int> wrong{0};
    std::atomic<int> compact{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            const QPainterPath path = wave();
            for (int i = 0; i < PiecesEach; ++i) {
                const PiecePicture::Draw draw = drawIn(path, colourOf(t, i));
                PiecePicture picture;
                const QImage pictured =
                    page(QTransform(), [&](QPainter *painter) { picture.paint(painter, area, draw); });
                compact += picture.isCompact() ? 1 : 0;
                if (pictured != page(QTransform(), [&](QPainter *painter) { paintFullColour(painter, area, draw); }))
                    ++wrong;
            }
        }));
    }
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
    QCOMPARE(compact.load(), Threads * PiecesEach);
    QCOMPARE(wrong.load(), 0);
}

TAVLO_TEST_CLASS(PiecePictureTest);

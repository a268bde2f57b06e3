/*
 * Loads the plug-in, opens its window on a host widget and measures the outcome from pixels alone.
 * open() has to succeed before grab(), drag(), wheel() or the button lookups, because they all go
 * through m_window. markedPicture() puts markers at known offsets; lensIn() then finds the lens by
 * its border colour, and markerCentre() and zoomIn() turn the markers' places inside it into a
 * factor. The plug-in root is shared by the whole process, while each fixture owns its host.
 */
#include "LensFixture.h"

#include "MagnifierInterFace.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QPainter>
#include <QPluginLoader>
#include <QPushButton>
#include <QWheelEvent>
#include <QtTest>

namespace {

const QColor LensBorder(200, 200, 200);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);

void paintMarker(QPainter &painter, QPoint const &centre, QColor const &color)
{
    // The odd size puts the marker evenly around its point: for (960, 540) it covers x 957 to 963,
    // so averaging its pixels gives the point back.
    painter.fillRect(QRect(centre - QPoint(3, 3), QSize(7, 7)), color);
}

} // namespace

QPixmap LensFixture::markedPicture()
{
    QPixmap picture(1920, 1080);
    picture.fill(background());
    QPainter painter(&picture);
    paintMarker(painter, screenCentre(), Red);
    paintMarker(painter, screenCentre() + QPoint(GreenOffset, 0), QColor(0, 160, 0));
    paintMarker(painter, screenCentre() + QPoint(0, BlueOffset), Blue);
    return picture;
}

MagnifierInterFace *LensFixture::magnifier()
{
    // Static, so later calls get the same root object from the loader.
    static QPluginLoader loader(TestSupport::binaryDir() + QStringLiteral("/libMagnifier.so"));
    auto *root = qobject_cast<MagnifierInterFace *>(loader.instance());
    if (!root)
        qWarning() << "libMagnifier.so:" << loader.errorString();
    return root;
}

LensFixture::LensFixture()
    : m_host(new QWidget)
{
}

LensFixture::~LensFixture()
{
    // The lens window is the host's child and goes with it.
    m_host.reset();
}

bool LensFixture::open(QPixmap const &picture)
{
    MagnifierInterFace *root = magnifier();
    if (!root)
        return false;
    // While a window exists the root hands out that one whatever the host, so two fixtures must
    // not be open at once.
    m_window = root->createWidget(m_host.data());
    if (!m_window)
        return false;
    // Only after createWidget(): a picture forwarded while there is no window is dropped.
    root->setPixmap(picture);
    m_window->move(0, 0);
    m_window->show();
    m_window->raise();
    return QTest::qWaitForWindowExposed(m_window);
}

QImage LensFixture::grab() const
{
    // lensIn() reads the scan lines as 32-bit QRgb values, which this format guarantees.
    return m_window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage LensFixture::paint(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground leaves untouched pixels at alpha 0, so tests can
    // tell painted pixels from empty ones. The widget need not be shown.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The first pass takes all four edges from horizontal runs, the second widens left and right by
// vertical ones. For a lens at (720, 405) of 480 x 270 the border is seen from (717, 402) to
// (1202, 677); moving each edge in by 3 gives (720, 405) to (1199, 674).
QRect LensFixture::lensIn(QImage const &image)
{
    // The border is 6 pixels wide on the lens edges; the picture covers its
    // inner half, so 3 pixels of it show outside the lens. Only long runs of
    // the border colour count (the panel's pictures have a few such pixels).
    constexpr int MinimumRun = 50;
    const auto isBorder = [&image](int x, int y) {
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] == LensBorder.rgba();
    };
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0, run = 0; x < image.width(); ++x) {
            run = isBorder(x, y) ? run + 1 : 0;
            if (run == MinimumRun) {
                top = qMin(top, y);
                bottom = qMax(bottom, y);
                // The run began MinimumRun - 1 pixels earlier: one that starts at 717 reaches 50
                // at x = 766, and 766 - 50 + 1 = 717.
                left = qMin(left, x - MinimumRun + 1);
            }
            if (run >= MinimumRun)
                right = qMax(right, x);
        }
    }
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0, run = 0; y < image.height(); ++y) {
            run = isBorder(x, y) ? run + 1 : 0;
            if (run == MinimumRun) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    // Both passes set right, so -1 means that neither found a long enough run.
    if (right < 0)
        return QRect();
    return QRect(QPoint(left + 3, top + 3), QPoint(right - 3, bottom - 3));
}

QPointF LensFixture::markerCentre(QImage const &image, QColor const &color, QRect const &area)
{
    double sumX = 0, sumY = 0;
    int count = 0;
    // Clipping keeps pixelColor() inside the image. The null rectangle of a lens that was not
    // found stays empty, so the loops are skipped and the result is (-1, -1).
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            // The wide tolerance also accepts marker pixels slightly blended by scaling.
            if (!near(image.pixelColor(x, y), color, 40))
                continue;
            sumX += x;
            sumY += y;
            ++count;
        }
    }
    if (count == 0)
        return QPointF(-1, -1);
    return QPointF(sumX / count, sumY / count);
}

double LensFixture::zoomIn(QImage const &image)
{
    const QRect lens = lensIn(image);
    const QPointF red = markerCentre(image, Red, lens);
    const QPointF blue = markerCentre(image, Blue, lens);
    if (red.x() < 0 || blue.x() < 0)
        return 0.0;
    // At factor 1.2 blue shows 60 pixels below red, and 60 / 50 = 1.2. Even at 2.4 the distance is
    // 120, still inside the 135 pixels below the centre of a 270-pixel lens.
    return (blue.y() - red.y()) / BlueOffset;
}

QPushButton *LensFixture::button(QString const &text) const
{
    // The search is recursive, so it reaches buttons inside the panel. The text must match exactly
    // and therefore depends on the current language.
    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QWidget *LensFixture::panel() const
{
    // The panel is known only as the parent of this button, so the result is null while the
    // English texts are shown.
    QPushButton *close = button(QStringLiteral("取消"));
    return close ? close->parentWidget() : nullptr;
}

void LensFixture::drag(QPoint const &from, QPoint const &to) const
{
    // Going through the native window lets Qt choose the widget under the point, as with real
    // input. The handle exists only once the window has been shown.
    QWindow *handle = m_window->windowHandle();
    QTest::mouseMove(handle, from);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

void LensFixture::wheel(QPoint const &at, int angleDelta) const
{
    // The delta is vertical only; the event goes straight to the lens window, whichever child lies
    // at that point.
    QWheelEvent event(QPointF(at), QPointF(m_window->mapToGlobal(at)), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_window, &event);
}

bool LensFixture::near(QColor const &actual, QColor const &expected, int tolerance)
{
    // Alpha counts as well, so a transparent pixel never matches an opaque colour at these small
    // tolerances.
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance &&
           qAbs(actual.blue() - expected.blue()) <= tolerance && qAbs(actual.alpha() - expected.alpha()) <= tolerance;
}

// libMagnifier.so and libLumbo.so in one process: both load beside each
// other, and each draws with its own sizes and its own pen while the other's
// window is open and after it is closed.
#include "LumboInterFace.h"
#include "MagnifierInterFace.h"

#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPluginLoader>
#include <QtTest>

namespace {

// The plug-in stays loaded after its loader goes.
template <class Interface> Interface *load(QString const &file)
{
    QPluginLoader loader(TestSupport::binaryDir() + QLatin1Char('/') + file);
    auto *root = qobject_cast<Interface *>(loader.instance());
    if (!root)
        qWarning() << file << loader.errorString();
    return root;
}

const QColor PenColor(0xF7, 0x38, 0x59);
const QColor Picture(40, 90, 160);

bool near(QColor const &a, QColor const &b, int tolerance = 8)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

QImage grabOf(QWidget *window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Rows of the overlay's picture in the stroke's colour across x = 800.
int strokeWidth(QWidget *overlay)
{
    const QImage picture = grabOf(overlay);
    int covered = 0;
    for (int y = 280; y <= 320; ++y)
        covered += near(picture.pixelColor(800, y), PenColor);
    return covered;
}

void drag(QWidget *window, QPoint const &from, QPoint const &to)
{
    QWindow *handle = window->windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 40; ++i)
        QTest::mouseMove(handle, from + (to - from) * i / 40);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

} // namespace

class ToolPluginsTest : public QObject
{
    Q_OBJECT

private slots:
    void magnifierAndOverlayInOneProcess()
    {
        auto *magnifier = load<MagnifierInterFace>(QStringLiteral("libMagnifier.so"));
        auto *lumbo = load<LumboInterFace>(QStringLiteral("libLumbo.so"));
        QVERIFY(magnifier);
        QVERIFY(lumbo);

        QWidget host;
        QWidget *lens = magnifier->createWidget(&host);
        QVERIFY(lens);
        QPixmap picture(1920, 1080);
        picture.fill(Picture);
        magnifier->setPixmap(picture);
        lens->move(0, 0);
        lens->show();
        QVERIFY(QTest::qWaitForWindowExposed(lens));
        QVERIFY(near(grabOf(lens).pixelColor(960, 540), Picture));

        QWidget *overlay = lumbo->createWidget(nullptr);
        lumbo->showLumbo();
        overlay->raise();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        drag(overlay, QPoint(400, 300), QPoint(1200, 300));
        QCOMPARE(strokeWidth(overlay), 6);
        QVERIFY(near(grabOf(lens).pixelColor(960, 540), Picture));

        // Closing the overlay (its last tool button) leaves the lens working
        // and the strokes kept.
        QAbstractButton *close = nullptr;
        const QList<QAbstractButton *> buttons = overlay->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            if (button->inherits("PushButton_7"))
                close = button;
        }
        QVERIFY(close);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(overlay->isHidden());
        picture.fill(Qt::darkGreen);
        magnifier->setPixmap(picture);
        QVERIFY(near(grabOf(lens).pixelColor(960, 540), QColor(Qt::darkGreen)));
        lumbo->showLumbo();
        QVERIFY(QTest::qWaitForWindowExposed(overlay));
        QCOMPARE(strokeWidth(overlay), 6);
        // The overlay goes with its root, the lens with its host.
        delete lumbo;
    }
};

TAVLO_TEST_CLASS(ToolPluginsTest);

#include "tst_tool_plugins.moc"

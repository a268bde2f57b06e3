// The board's QML pop-ups drawn by the board window's raster painter look
// exactly as Qt's own QQuickWidget draws the same QML over the same board:
// the card, its rounded corners and its drop shadow. The pointer hovering
// over a choice lights it up and leaving puts it back. A pop-up sizes itself
// by the screen of its window, a second screen too.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"

#include <QProcess>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QScreen>
#include <QtTest>

#include <cstdio>

namespace {

const char *const RulerChooser = "qrc:/oksel/RulerDialog.qml";

// Whether the pop-up's scene lies on `screen` and its root's design ratio
// (Screen.width / 1920) is that screen's; says so on the standard output.
bool followsScreen(QuickPanel &panel, QScreen *screen, char const *step)
{
    QQuickItem *root = panel.rootObject();
    QScreen *sceneScreen = root && root->window() ? root->window()->screen() : nullptr;
    const double ratio = root ? root->property("ratio").toDouble() : 0.0;
    const double wanted = screen->geometry().width() / 1920.0;
    const auto named = [](QScreen const *on) {
        return on ? QStringLiteral("%1x%2").arg(on->geometry().width()).arg(on->geometry().height())
                  : QStringLiteral("no screen");
    };
    std::printf("%s: scene on the %s screen, ratio %g; the window's %s screen wants %g\n", step,
                qPrintable(named(sceneScreen)), ratio, qPrintable(named(screen)), wanted);
    return sceneScreen == screen && qFuzzyCompare(ratio, wanted);
}

} // namespace

// The helper process of takesTheScreenOfItsWindow, on an X server with two
// screens: the ruler chooser in a window made on the second screen, and in
// one moved there from the first. Ends with 0 when the pop-up followed its
// window each time.
int runQuickPanelOnTwoScreens(QStringList const &)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2) {
        std::printf("one screen only\n");
        return 2;
    }
    bool followed = true;
    {
        QWidget host;
        host.resize(800, 600);
        host.winId();
        host.windowHandle()->setScreen(screens.at(1));
        auto *panel = new QuickPanel(&host);
        panel->setSource(QUrl(QLatin1String(RulerChooser)));
        host.show();
        QTest::qWaitForWindowExposed(&host);
        panel->show();
        QTest::qWait(200);
        followed = followsScreen(*panel, screens.at(1), "made on the second screen") && followed;
    }
    {
        QWidget host;
        host.resize(800, 600);
        auto *panel = new QuickPanel(&host);
        panel->setSource(QUrl(QLatin1String(RulerChooser)));
        host.show();
        QTest::qWaitForWindowExposed(&host);
        panel->show();
        QTest::qWait(200);
        followed = followsScreen(*panel, screens.at(0), "on the first screen") && followed;
        host.windowHandle()->setScreen(screens.at(1));
        QTest::qWait(200);
        followed = followsScreen(*panel, screens.at(1), "moved to the second screen") && followed;
    }
    std::fflush(stdout);
    return followed ? 0 : 1;
}

class QuickPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsAQuickWidget_data();
    void drawsAsAQuickWidget();
    void hoverLightsAChoiceUp();
    void takesTheScreenOfItsWindow();
};

void QuickPanelTest::drawsAsAQuickWidget_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QSize>("fixedSize"); // empty: the root's own size
    QTest::newRow("ruler chooser") << QStringLiteral("qrc:/oksel/RulerDialog.qml") << QSize();
    QTest::newRow("export progress") << QStringLiteral("qrc:/oksel/MyprogressDialog.qml") << QSize(394, 178);
    QTest::newRow("volume") << QStringLiteral("qrc:/oksel/volumTool.qml") << QSize();
}

void QuickPanelTest::drawsAsAQuickWidget()
{
    QFETCH(QString, source);
    QFETCH(QSize, fixedSize);
    auto window = WindowFixture::shownWindow();
    auto *panel = new QuickPanel(window.get());
    auto *reference = new QQuickWidget(window.get());
    reference->setAttribute(Qt::WA_TranslucentBackground);
    reference->setAttribute(Qt::WA_AlwaysStackOnTop);
    reference->setClearColor(Qt::transparent);
    if (!fixedSize.isEmpty()) {
        panel->setSizing(QuickPanel::Sizing::RootToPanel);
        panel->setFixedSize(fixedSize);
        reference->setResizeMode(QQuickWidget::SizeRootObjectToView);
        reference->setFixedSize(fixedSize);
    }
    panel->setSource(QUrl(source));
    reference->setSource(QUrl(source));
    QCOMPARE(panel->status(), QQmlComponent::Ready);
    panel->move(100, 100);
    reference->move(900, 100);
    panel->show();
    reference->show();
    QTest::qWait(300);
    QCOMPARE(panel->size(), reference->size());

    const QImage screen = window->screen()->grabWindow(0).toImage();
    const QImage drawn = screen.copy(QRect(QPoint(100, 100), panel->size()));
    const QImage expected = screen.copy(QRect(QPoint(900, 100), reference->size()));
    QCOMPARE(drawn, expected);
    // Not two empty pictures: the pop-up drew something over the board.
    QVERIFY(drawn.pixel(drawn.width() / 2, drawn.height() / 2) != screen.pixel(50, 50));
}

void QuickPanelTest::hoverLightsAChoiceUp()
{
    auto window = WindowFixture::shownWindow();
    auto *panel = new QuickPanel(window.get());
    panel->setSource(QUrl(QStringLiteral("qrc:/oksel/RulerDialog.qml")));
    QCOMPARE(panel->status(), QQmlComponent::Ready);
    panel->move(100, 100);
    panel->show();
    QTest::qWait(300);
    QQuickItem *first = WindowFixture::qmlItem(panel, QStringLiteral("rulerTool0"));
    QQuickItem *second = WindowFixture::qmlItem(panel, QStringLiteral("rulerTool1"));
    QVERIFY(first && second);
    const QColor lit(QStringLiteral("#F6F6F6"));
    const QColor unlit(Qt::white);
    const auto colourOf = [](QQuickItem const *choice) { return choice->property("color").value<QColor>(); };
    const QRect place = first->mapRectToScene(QRectF(0, 0, first->width(), first->height())).toAlignedRect();
    const QImage atRest = panel->grabFramebuffer().copy(place);

    // In from outside, then from one choice to the next within the pop-up.
    QTest::mouseMove(window.get(), panel->mapTo(window.get(), WindowFixture::centreOf(first)));
    QTRY_COMPARE(colourOf(first), lit);
    QTest::qWait(100);
    QVERIFY(panel->grabFramebuffer().copy(place) != atRest);
    QTest::mouseMove(window.get(), panel->mapTo(window.get(), WindowFixture::centreOf(second)));
    QTRY_COMPARE(colourOf(second), lit);
    QCOMPARE(colourOf(first), unlit);

    QTest::mouseMove(window.get(), QPoint(50, 50));
    QTRY_COMPARE(colourOf(second), unlit);
    QTest::qWait(100);
    QCOMPARE(panel->grabFramebuffer().copy(place), atRest);
}

// The suite's X server has one screen: the check runs in a helper process
// under an X server of its own with a second, smaller screen (1280 x 720),
// where a pop-up sized by the first screen shows at the wrong scale.
void QuickPanelTest::takesTheScreenOfItsWindow()
{
    if (QGuiApplication::screens().size() >= 2) {
        QCOMPARE(runQuickPanelOnTwoScreens({}), 0);
        return;
    }
    QProcess helper;
    helper.setProcessChannelMode(QProcess::MergedChannels);
    helper.start(QStringLiteral("xvfb-run"),
                 {QStringLiteral("-a"), QStringLiteral("-s"),
                  QStringLiteral("-screen 0 1920x1080x24 -screen 1 1280x720x24 -nolisten tcp"),
                  QCoreApplication::applicationFilePath(), QStringLiteral("--quick-panel-on-two-screens")});
    if (!helper.waitForStarted())
        QSKIP("xvfb-run cannot be started: no X server with two screens");
    QVERIFY(helper.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(helper.readAll());
    const QStringList steps = output.split(QLatin1Char('\n')).filter(QStringLiteral(" wants "));
    QVERIFY2(helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0,
             qPrintable(steps.isEmpty() ? output.right(2000) : steps.join(QLatin1Char('\n'))));
    QCOMPARE(steps.size(), 3);
    qInfo("%s", qPrintable(steps.join(QStringLiteral("; "))));
}

TAVLO_TEST_CLASS(QuickPanelTest);

#include "tst_QuickPanel.moc"

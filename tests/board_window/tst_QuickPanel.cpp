// The board's QML pop-ups drawn by the board window's raster painter look
// exactly as Qt's own QQuickWidget draws the same QML over the same board:
// the card, its rounded corners and its drop shadow. The pointer hovering
// over a choice lights it up and leaving puts it back.
#include "WindowFixture.h"

#include "TestRegistry.h"
#include "window/MainPlayWindow.h"
#include "window/QuickPanel.h"

#include <QQuickItem>
#include <QQuickWidget>
#include <QScreen>
#include <QtTest>

class QuickPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void drawsAsAQuickWidget_data();
    void drawsAsAQuickWidget();
    void hoverLightsAChoiceUp();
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

TAVLO_TEST_CLASS(QuickPanelTest);

#include "tst_QuickPanel.moc"

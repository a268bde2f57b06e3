/*
 * Checks where BasePopupWidget places itself beside its anchor, and how the pop-up and the two
 * shadow containers paint their bodies and shadows. The tests with an anchor share one window,
 * shown once before the first test and deleted after the last. The painting tests render widgets
 * without a parent and compare single pixels. Placement and shadow rings run from data tables,
 * whose expected numbers follow from the sizes set in the test bodies.
 */
#include "WidgetTestKit.h"

#include "widgets/kit/BasePopupWidget.h"
#include "widgets/kit/BaseShadowFrame.h"
#include "widgets/kit/BaseShadowWidget.h"

#include "TestRegistry.h"

#include <QPushButton>
#include <QtTest>

using namespace WidgetTestKit;

// QTest keeps table values in QVariant, so the enum has to be a known meta type before it can be a
// column.
Q_DECLARE_METATYPE(BaseShadowWidget::ShadowFade)

class ContainersTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popupPlacement_data();
    void popupPlacement();
    void popupWithoutAnchorStaysHidden();
    void popupRadiusSetsMargins();
    void popupPaintsSquareOrRoundBody();
    void shadowFrameBodyStaysInsetByOne();
    void shadowWidgetRings_data();
    void shadowWidgetRings();

private:
    QWidget *m_window = nullptr;
    // Child of m_window and deleted with it. Its geometry is in window coordinates, like the
    // positions expected of the pop-ups.
    QPushButton *m_anchor = nullptr;
};

void ContainersTest::initTestCase()
{
    // The board window away from the desktop's corner, as on a second screen.
    m_window = new QWidget;
    // A placement that mixed up screen and window coordinates would be off by the window's
    // position and fail; at (0, 0) the mistake could go unseen.
    m_window->setGeometry(300, 150, 800, 600);
    m_anchor = new QPushButton(m_window);
    m_anchor->setGeometry(100, 200, 50, 40);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ContainersTest::cleanupTestCase()
{
    delete m_window;
}

void ContainersTest::popupPlacement_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QPoint>("expected");
    // Anchor: x 100..149, y 200..239; pop-up 120 x 80.
    QTest::newRow("below right") << 0 << QPoint(0, 0) << QPoint(149, 239);
    // QRect's right and bottom are inclusive, 149 and 239 here, and the offset is added: 149 + 5 =
    // 154 and 239 - 7 = 232.
    QTest::newRow("below right, offset") << 0 << QPoint(5, -7) << QPoint(154, 232);
    QTest::newRow("below left") << 1 << QPoint(0, 0) << QPoint(100, 239);
    QTest::newRow("below left, offset") << 1 << QPoint(-10, 4) << QPoint(90, 243);
    // The x is 100 + (50 - 120) / 2 = 65, which centres the wider pop-up on the anchor. The y is
    // 200 - 80 = 120, so the pop-up ends right above it.
    QTest::newRow("above centred") << 2 << QPoint(0, 0) << QPoint(65, 120);
    QTest::newRow("above centred, 20 higher") << 2 << QPoint(0, -20) << QPoint(65, 100);
    QTest::newRow("above left") << 3 << QPoint(0, 0) << QPoint(100, 120);
    QTest::newRow("above left, offset") << 3 << QPoint(8, -3) << QPoint(108, 117);
    // The pop-up is still shown, but it keeps the position given by the test's move() and the
    // offset is ignored.
    QTest::newRow("unknown mode stays") << 7 << QPoint(30, 30) << QPoint(11, 12);
}

void ContainersTest::popupPlacement()
{
    QFETCH(int, mode);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, expected);
    // Lives on the stack although it has a parent: its destructor takes it out of m_window at the
    // end of each row, so the window never deletes it.
    BasePopupWidget popup(m_window);
    popup.resize(120, 80);
    popup.move(11, 12);
    QVERIFY(popup.isHidden());
    popup.m_placement = mode;
    popup.m_anchor = m_anchor;
    popup.setOffsetPos(offset.x(), offset.y());

    popup.showPopup();

    QVERIFY(popup.isVisible());
    QCOMPARE(popup.pos(), expected);
    if (mode == BasePopupWidget::AboveCentred) {
        QCOMPARE(popup.geometry().center().x() + 1, m_anchor->geometry().center().x() + 1);
        // bottom() is the last row inside, so the 1 gives the edge. With offset -20 the pop-up
        // covers rows 100 to 179, and 179 + 1 + 20 = 200 is the anchor's top.
        QCOMPARE(popup.geometry().bottom() + 1 - offset.y(), m_anchor->geometry().top());
    }
}

void ContainersTest::popupWithoutAnchorStaysHidden()
{
    BasePopupWidget popup(m_window);
    popup.move(11, 12);
    popup.showPopup();
    QVERIFY(popup.isHidden());
    QCOMPARE(popup.pos(), QPoint(11, 12));

    // An anchor that went away counts as none.
    auto *anchor = new QPushButton(m_window);
    popup.m_anchor = anchor;
    // The pop-up has to notice the deletion by itself, so m_anchor must not be left dangling when
    // the anchor is destroyed.
    delete anchor;
    popup.showPopup();
    QVERIFY(popup.isHidden());
}

void ContainersTest::popupRadiusSetsMargins()
{
    BasePopupWidget popup;
    QCOMPARE(popup.contentsMargins(), QMargins(3, 3, 3, 3));
    popup.setBroderRadius(9);
    QCOMPARE(popup.contentsMargins(), QMargins(4, 4, 4, 4));
    popup.setBroderRadius(0);
    popup.setBroderRadius(-2);
    // A radius of 0 or below leaves the margins as they were; they do not fall back to the initial
    // 3.
    QCOMPARE(popup.contentsMargins(), QMargins(4, 4, 4, 4));
}

void ContainersTest::popupPaintsSquareOrRoundBody()
{
    BasePopupWidget popup;
    popup.resize(100, 60);
    popup.setBackgroundColor(QColor(250, 250, 200));
    QImage square = render(popup);
    QCOMPARE(square.pixelColor(4, 4), QColor(250, 250, 200));
    // Shadow lines: the outermost is the faintest.
    const int outer = square.pixelColor(0, 30).alpha();
    const int inner = square.pixelColor(2, 30).alpha();
    QVERIFY2(outer > 0 && outer < inner, qPrintable(QStringLiteral("%1 %2").arg(outer).arg(inner)));
    QCOMPARE(square.pixelColor(50, 30), QColor(250, 250, 200));

    popup.setBroderRadius(16);
    QImage round = render(popup);
    // The radius of 16 cuts (4, 4) out of the body, so only faint shadow may remain there, while
    // the centre keeps its colour.
    QVERIFY(round.pixelColor(4, 4).alpha() < 100);
    QCOMPARE(round.pixelColor(50, 30), QColor(250, 250, 200));
}

void ContainersTest::shadowFrameBodyStaysInsetByOne()
{
    BaseShadowFrame frame;
    frame.resize(100, 60);
    frame.setBackgroundColor(Qt::white);
    frame.setRadius(10);
    frame.setBorderWidth(4);
    QImage image = render(frame);
    // The border width of 4 does not push the body inwards: column 2 is already plain white,
    // column 0 is nearly clear, and the rounded corner is not fully opaque.
    QCOMPARE(image.pixelColor(2, 30), QColor(Qt::white));
    QVERIFY(image.pixelColor(0, 30).alpha() < 20);
    QVERIFY(image.pixelColor(2, 2).alpha() < 255);
}

void ContainersTest::shadowWidgetRings_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<BaseShadowWidget::ShadowFade>("fade");
    QTest::addColumn<QList<int>>("alphas"); // pixel columns 0, 1, 2 of the middle row
    // Each 1-pixel outline lies on a pixel boundary and covers two columns half.
    QTest::newRow("border 0") << 0 << BaseShadowWidget::ShadowFade::TenPerRing << QList<int>{0, 0, 0};
    // Outlines of alpha 10, 20, 30 from the outside in.
    QTest::newRow("border 3") << 3 << BaseShadowWidget::ShadowFade::TenPerRing << QList<int>{5, 15, 25};
    // Outlines of alpha 23, 46, 70 from the outside in.
    QTest::newRow("border 3, tool plug-ins")
        << 3 << BaseShadowWidget::ShadowFade::FromSeventy << QList<int>{12, 34, 56};
}

void ContainersTest::shadowWidgetRings()
{
    QFETCH(int, border);
    QFETCH(BaseShadowWidget::ShadowFade, fade);
    QFETCH(QList<int>, alphas);
    BaseShadowWidget card;
    card.resize(100, 60);
    card.setBorderWidth(border);
    card.setBackgroundColor(Qt::white);
    card.setShadowFade(fade);
    const QImage image = render(card);

    // Each column gets half of the outlines on both its sides. For alphas 10, 20 and 30, column 0
    // gets 5, column 1 gets 5 + 10 = 15 and column 2 gets 10 + 15 = 25.
    for (int x = 0; x < 3; ++x) {
        const int alpha = image.pixelColor(x, 30).alpha();
        // The tolerance of 2 takes up rounding and the slight loss when translucent outlines are
        // painted over each other.
        QVERIFY2(qAbs(alpha - alphas.at(x)) <= 2, qPrintable(QStringLiteral("column %1: %2").arg(x).arg(alpha)));
    }
    // Without a border the card paints nothing, not even the white body that was set.
    if (border == 0)
        QVERIFY(isBlank(image, card.rect()));
    else
        QCOMPARE(image.pixelColor(border + 1, 30), QColor(Qt::white));
}

TAVLO_TEST_CLASS(ContainersTest);
#include "tst_Containers.moc"

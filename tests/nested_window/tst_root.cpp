// The plug-in as the board's tool-plug-in host drives it: loaded by file
// name, cast by identifier, one window at a time, and the hide button as the
// only way the window asks to go.
#include "NestraInterFace.h"
#include "WindowFixture.h"

#include "TestRegistry.h"

#include <QAbstractButton>
#include <QPointer>
#include <QtTest>

class RootTest : public QObject
{
    Q_OBJECT

private slots:
    void oneWindowUntilItIsDestroyed()
    {
        NestraInterFace *root = WindowFixture::nestra();
        QVERIFY(root);
        QWidget host;
        QPointer<QWidget> first = root->createWidget(&host);
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &host);
        QWidget other;
        QCOMPARE(root->createWidget(&other), first.data());
        QCOMPARE(first->parentWidget(), &host);
        delete first;
        QPointer<QWidget> second = root->createWidget(&other);
        QVERIFY(second);
        QCOMPARE(second->parentWidget(), &other);
        delete second;
    }

    void theHideButtonAsksOnceToBeTakenAway()
    {
        NestraInterFace *root = WindowFixture::nestra();
        QVERIFY(root);
        QWidget host;
        host.resize(1920, 1080);
        QPointer<QWidget> window = root->createWidget(&host);
        QList<bool> asked;
        // Connected by name, as the host does.
        QVERIFY(QObject::connect(root, SIGNAL(showWindow(bool)), &host, SLOT(setVisible(bool))));
        QObject::connect(root, &NestraInterFace::showWindow, [&asked](bool show) { asked.append(show); });
        host.show();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto *hide = window->findChild<QAbstractButton *>(QStringLiteral("pushButton_up"));
        QVERIFY(hide && hide->isVisible());
        QTest::mouseClick(hide, Qt::LeftButton);
        QCOMPARE(asked, QList<bool>{false});
        QVERIFY(window);
        QVERIFY(!host.isVisible());
        delete window;
    }
};

TAVLO_TEST_CLASS(RootTest);

#include "tst_root.moc"

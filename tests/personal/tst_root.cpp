// The plug-in root: the shell's calls, the windows' placement and the design
// pixel function.
#include "SelvikFixture.h"

#include "SelvikInterface.h"

#include "TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

using namespace SelvikFixture;

// Drives the root object as the shell would and reads the effects from the global object, the
// windows and the recorded requests. The order of the tests matters: Qt Test runs them as
// declared, and the first one needs a parent rectangle that nobody has set yet.
class RootTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        resetServers();
        serveUser({{"telephone", "13800000001"}, {"userName", "王老师"}});
    }

    void cleanup() { hideAll(); }

    void settingsCentreOnANullParentRectAtMinusHalf()
    {
        // Before the shell's first setParentRect the rectangle is null.
        QCOMPARE(global()->property("parentRect").toRect(), QRect());
        QQuickWindow *dialog = openSettings();
        QVERIFY(dialog && dialog->isVisible());
        // With an empty rectangle at the origin, centring leaves only minus half of the dialog's
        // size: one 600 wide would stand at x = -300.
        QCOMPARE(dialog->position(), QPoint(-dialog->width() / 2, -dialog->height() / 2));
    }

    void settersEmitAlsoWhenUnchanged_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("token") << QByteArray("m_token") << QVariant(QStringLiteral("t-1"));
        QTest::newRow("version code") << QByteArray("versionCode") << QVariant(QStringLiteral("200001"));
        QTest::newRow("version name") << QByteArray("versionName") << QVariant(QStringLiteral("V2.0.2"));
        QTest::newRow("parent rect") << QByteArray("parentRect") << QVariant(QRect(10, 20, 1457, 826));
    }

    void settersEmitAlsoWhenUnchanged()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        // The change signal is looked up through the property's name, so one test body serves all
        // four setters.
        const QMetaProperty meta =
            global()->metaObject()->property(global()->metaObject()->indexOfProperty(property.constData()));
        QSignalSpy changed(global(), meta.notifySignal());
        // The same value is set twice; a setter that skipped equal values would give one signal at
        // most for the pair.
        for (int call = 0; call < 2; ++call) {
            if (property == "m_token")
                root()->setToken(value.toString());
            else if (property == "versionCode")
                root()->setVersionCode(value.toString());
            else if (property == "versionName")
                root()->setVersionName(value.toString());
            else
                root()->setParentRect(value.toRect());
        }
        QCOMPARE(changed.count(), 2);
        QCOMPARE(global()->property(property.constData()), value);
    }

    void cardTopLeftIsExactlyThePointAndShowsAgain()
    {
        QQuickWindow *card = showCard(120, 140);
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->position(), QPoint(120, 140));
        QCOMPARE(requestsTo(userInfoPath).size(), 1);

        // The card is still open here, so this call has to move the visible window, not just place
        // a hidden one.
        root()->showMyDlgHandled(400, 300);
        settle();
        QVERIFY(card->isVisible());
        QCOMPARE(card->position(), QPoint(400, 300));
    }

    void everySettingsOpeningStartsOnAccountAndReloads()
    {
        const QRect shell(100, 50, 1457, 826);
        root()->setParentRect(shell);
        serve(phasesPath, ok(QVariantList{QVariantMap{{"id", 1}, {"cnCodeName", "小学"}}}));
        QQuickWindow *dialog = openSettings();
        QVERIFY(dialog && dialog->isVisible());
        // Integer centres are rounded, so one pixel is allowed over both axes together. The
        // shell's centre is (100 + 1556) / 2 = 828 across and (50 + 875) / 2 = 462 down.
        QVERIFY((dialog->geometry().center() - shell.center()).manhattanLength() <= 1);
        QCOMPARE(dialog->property("curTag").toString(), QStringLiteral("account"));
        QCOMPARE(requestsTo(phasesPath).size(), 1);
        // The dialog took the focus: the card hid itself.
        QTRY_VERIFY(!window("myDlg")->isVisible());
        grab(dialog, QStringLiteral("settings-account"));

        click(item("tabCourseware"));
        QCOMPARE(dialog->property("curTag").toString(), QStringLiteral("courseware"));
        QVERIFY(item("coursewareSetting")->isVisible());
        QVERIFY(!item("accountSetting")->isVisible());
        click(item("settingClose"));
        QTRY_VERIFY(!dialog->isVisible());
        // Closing clears the tag, so the account page seen at the next opening was chosen anew.
        QCOMPARE(dialog->property("curTag").toString(), QString());

        // Something lands in the cache while the dialog is closed.
        const QString tempDir = global()->property("tempDir").toString();
        QVERIFY(QDir().mkpath(tempDir));
        QFile file(tempDir + QStringLiteral("/course.oxlf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(3 * 1024 * 1024, 'x'));
        // Closing flushes the 3 MB to disk before the dialog measures the folder.
        file.close();

        dialog = openSettings();
        QCOMPARE(dialog->property("curTag").toString(), QStringLiteral("account"));
        QCOMPARE(requestsTo(phasesPath).size(), 2);
        QCOMPARE(requestsTo(sessionPath).size(), 4); // two card showings, two openings
        // The manager's value is in bytes, 3145728 here, unlike the pane's text in megabytes. It
        // can only match if the opening measures the folder again.
        QCOMPARE(manager("CoursewareSettingManager")->property("cacheSize").toLongLong(), 3 * 1024 * 1024);
        // init does not touch the cache folder in this class, so the test removes its own file.
        QVERIFY(QDir(tempDir).removeRecursively());
    }

    // Collects the picture names from the QML texts in the resources and decodes each one. A set
    // is used because several places may name the same picture.
    void everyPictureTheQmlNamesLoads()
    {
        QSet<QString> pictures;
        QDirIterator qml(QStringLiteral(":/Selvik/qml"));
        while (qml.hasNext()) {
            QFile file(qml.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            // The captured part starts at the colon, so qrc:/Selvik/images/x.png becomes
            // :/Selvik/images/x.png, the form in which file classes open resources.
            QRegularExpressionMatchIterator names =
                QRegularExpression(QStringLiteral("qrc(:/Selvik/images/[^\"]+)")).globalMatch(text);
            while (names.hasNext())
                pictures.insert(names.next().captured(1));
        }
        // Without a minimum, a pattern that matched nothing would leave the loop below empty and
        // the test would pass.
        QVERIFY(pictures.size() >= 10);
        QVERIFY(pictures.contains(QStringLiteral(":/Selvik/images/qw_icon_loading@2x.gif")));
        for (const QString &picture : qAsConst(pictures)) {
            QImageReader reader(picture);
            // A null image means a missing file as well as a format that cannot be decoded.
            QVERIFY2(!reader.read().isNull(), qPrintable(picture));
            if (picture.endsWith(QLatin1String(".gif")))
                QVERIFY2(reader.imageCount() > 1, "an animation");
        }
    }

    // Half the design width gives a ratio of 0.5: 660 becomes 330, while 1 would become 0.5 and is
    // held at 1.
    void designPixelsFollowTheScreenButNeverBelowOne()
    {
        QQuickItem *host = qobject_cast<QQuickItem *>(root()->rootObject());
        QCOMPARE(host->property("ratio").toReal(), 1.0); // the 1920-pixel test screen
        host->setProperty("ratio", 960.0 / 1920.0);
        QVariant one, wide;
        QMetaObject::invokeMethod(host, "vw", Q_RETURN_ARG(QVariant, one), Q_ARG(QVariant, 1));
        QMetaObject::invokeMethod(host, "vw", Q_RETURN_ARG(QVariant, wide), Q_ARG(QVariant, 660));
        // Put back before the comparisons, because a failing one returns at once and would leave
        // the shared root at half scale for the following tests.
        host->setProperty("ratio", 1.0);
        QCOMPARE(one.toReal(), 1.0);
        QCOMPARE(wide.toReal(), 330.0);
    }
};

// This class has to run before the others, as any earlier setParentRect would spoil the test of
// the null rectangle.
TAVLO_TEST_CLASS_FIRST(RootTest);

#include "tst_root.moc"

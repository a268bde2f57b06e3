// The cloud space (libNubra) and the personal centre in one process, as the
// shell loads them: each has its own client objects, and the QML module both
// add to holds every name once.
#include "SelvikFixture.h"

#include "MessageCapture.h"
#include "NubraInterface.h"
#include "SelvikInterface.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QDir>
#include <QPluginLoader>
#include <QQmlContext>
#include <QQuickWindow>
#include <QtTest>

#include <private/qqmlmetatype_p.h>

using namespace SelvikFixture;

namespace {

// Null both when the context has no property of that name and when the property holds something
// other than a QObject, so a caller that needs the object tests the result first.
QObject *contextObject(QQmlContext *context, const char *name)
{
    return context->contextProperty(QLatin1String(name)).value<QObject *>();
}

} // namespace

class TwoPluginsTest : public QObject
{
    Q_OBJECT

    NubraInterface *nubra = nullptr;
    QScopedPointer<MessageCapture> log;

private slots:
    void initTestCase()
    {
        resetServers();
        serveUser({{"telephone", "1"}, {"userName", "王老师"}});
        // The capture is in place before the library is loaded, so whatever the page's QML says
        // while loading is already in the log that bothPagesLoadWithoutWarnings goes through.
        log.reset(new MessageCapture);
        // instance() is null when the library cannot be loaded, and errorString() then holds the
        // reason. The loader going out of scope does not unload the library, so nubra stays usable
        // in the later slots.
        QPluginLoader loader(QDir(TestSupport::binaryDir()).filePath(QStringLiteral("libNubra.so")));
        nubra = qobject_cast<NubraInterface *>(loader.instance());
        QVERIFY2(nubra, qPrintable(loader.errorString()));
    }

    void cleanupTestCase()
    {
        hideAll();
        settle();
        delete nubra;
    }

    void bothPagesLoadWithoutWarnings()
    {
        QCOMPARE(nubra->status(), QQuickWidget::Ready);
        QCOMPARE(root()->status(), QQuickView::Ready);
        nubra->resize(1200, 700);
        nubra->show();
        QVERIFY(QTest::qWaitForWindowExposed(nubra));
        QVERIFY(openSettings());
        click(item("tabCourseware"));
        hideAll();
        settle();
        QStringList qmlWarnings;
        // Only messages that name a qrc:/ address count, which leaves out what the platform or
        // other code logs. Comparing lists rather than sizes prints the offending message on a
        // failure.
        for (const QString &message : log->messages()) {
            if (message.contains(QLatin1String("qrc:/")))
                qmlWarnings << message;
        }
        QCOMPARE(qmlWarnings, QStringList());
        nubra->hide();
    }

    void eachPluginHasItsOwnGlobal()
    {
        QObject *nubraGlobal = contextObject(nubra->rootContext(), "$global");
        QObject *selvikGlobal = global();
        QVERIFY(nubraGlobal && selvikGlobal && nubraGlobal != selvikGlobal);
        QVERIFY(contextObject(nubra->rootContext(), "$utils") != utils());

        // Two different tokens, set one after the other: a shared global would show the second in
        // both. Clearing one afterwards must leave the other as it was.
        nubra->setToken(QStringLiteral("nubra-only"));
        root()->setToken(QStringLiteral("selvik-only"));
        QCOMPARE(nubraGlobal->property("token").toString(), QStringLiteral("nubra-only"));
        QCOMPARE(selvikGlobal->property("m_token").toString(), QStringLiteral("selvik-only"));
        root()->setToken(QString());
        QCOMPARE(nubraGlobal->property("token").toString(), QStringLiteral("nubra-only"));
    }

    void everyModuleNameIsRegisteredOnce()
    {
        QStringList names;
        const QList<QString> all = QQmlMetaType::qmlTypeNames();
        for (const QString &name : all) {
            // The registry lists a type as module, slash, name: GlobalModule/FileManager is kept
            // as FileManager.
            if (name.startsWith(QLatin1String("GlobalModule/")))
                names << name.mid(int(qstrlen("GlobalModule/")));
        }
        for (const char *selvik : {"MyManager", "AccountSettingManager", "CoursewareSettingManager", "AboutManager"})
            QVERIFY2(names.contains(QLatin1String(selvik)), selvik);
        QVERIFY(names.contains(QLatin1String("FileManager")));
        // removeDuplicates() shortens the copy by one for each repeat, so equal sizes mean no name
        // occurs twice.
        QStringList repeated = names;
        repeated.removeDuplicates();
        QCOMPARE(names.size(), repeated.size());
    }
};

TAVLO_TEST_CLASS(TwoPluginsTest);

#include "tst_two_plugins.moc"

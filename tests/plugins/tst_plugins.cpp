// Plug-ins built with tavlo_add_plugin: found by the relative name the shell
// uses, whatever the working folder; the root casts to its interface; the kit
// inside asks the plug-in's own host; the dynamic symbol table holds the two
// entry points and nothing else.
#include "CalculatorInterFace.h"
#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPluginLoader>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class PluginsTest : public QObject
{
    Q_OBJECT

private:
    static QStringList definedDynamicSymbols(const QString &path)
    {
        QProcess nm;
        nm.start(QStringLiteral(TAVLO_NM), {QStringLiteral("-D"), QStringLiteral("--defined-only"), path});
        if (!nm.waitForFinished(30000) || nm.exitCode() != 0)
            return {QStringLiteral("nm failed: ") + QString::fromLocal8Bit(nm.readAllStandardError())};
        QStringList names;
        const QStringList lines = QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!fields.isEmpty())
                names << fields.last();
        }
        names.sort();
        return names;
    }

private slots:
    void probeLoadsByRelativeNameFromAnyWorkingFolder()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        QPluginLoader loader(QStringLiteral("./libProbeCalculator.so"));
        QObject *root = loader.instance();
        QDir::setCurrent(previous);
        QVERIFY2(root, qPrintable(loader.errorString()));
        QCOMPARE(QFileInfo(loader.fileName()).absolutePath(), QCoreApplication::applicationDirPath());

        auto *calculator = qobject_cast<CalculatorInterFace *>(root);
        QVERIFY(calculator);
        QScopedPointer<QWidget> window(calculator->createWidget(nullptr));
        QVERIFY(window);
        // The kit button is 60 x 70 design pixels; the probe's host doubles.
        QCOMPARE(window->size(), QSize(120, 140));
    }

    void pluginsExportOnlyTheEntryPoints_data()
    {
        QTest::addColumn<QString>("path");
        // The probe, and every plug-in among the deliverables.
        QStringList files{QCoreApplication::applicationDirPath() + QStringLiteral("/libProbeCalculator.so")};
        const QDir bin(TestSupport::binaryDir());
        for (const QString &name : bin.entryList({QStringLiteral("lib*.so")}, QDir::Files)) {
            if (!QPluginLoader(bin.filePath(name)).metaData().isEmpty())
                files << bin.filePath(name);
        }
        for (const QString &file : files)
            QTest::newRow(qPrintable(QFileInfo(file).fileName())) << file;
    }

    void pluginsExportOnlyTheEntryPoints()
    {
        QFETCH(QString, path);
        QCOMPARE(definedDynamicSymbols(path).join(QLatin1Char(' ')),
                 QStringLiteral("qt_plugin_instance qt_plugin_query_metadata"));
    }
};

TAVLO_TEST_CLASS(PluginsTest);
#include "tst_plugins.moc"

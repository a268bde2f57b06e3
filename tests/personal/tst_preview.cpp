// The developer preview: it signs in with the token from its environment,
// and the token never reaches its output or any file it leaves.
#include "SelvikFixture.h"

#include "TestEnvironment.h"
#include "TestRegistry.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace SelvikFixture;

// Runs the preview as a separate process against the plain test server, with its folders
// redirected into one temporary place, and searches what it printed and stored.
class PreviewTest : public QObject
{
    Q_OBJECT

private slots:
    void signsInWithTheEnvironmentsTokenAndKeepsItNowhere()
    {
        const QByteArray previewToken("preview-token-Zk81");
        TestSupport::FakeHttpServer &plain = CloudFixture::get().plain;
        // The checks take the first recorded request, which must come from the preview and not
        // from an earlier test.
        plain.clearRequests();
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // All five variables lead to the same folder, so files written through any of them fall
        // under the search at the end.
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "TMPDIR", "HOME"})
            environment.insert(QLatin1String(folder), home.path());
        environment.insert(QStringLiteral("TAVLO_PREVIEW_TOKEN"), QString::fromLatin1(previewToken));
        environment.insert(QStringLiteral("TAVLO_CLOUD_BASE_URL"), plain.baseUrl().toString());
        // Debug output is switched on, except Qt's own, so that a token in a debug line would be
        // caught too.
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=true ; qt.*.debug=false"));

        QProcess preview;
        preview.setProcessEnvironment(environment);
        preview.setWorkingDirectory(home.path());
        // Standard error is merged into standard output, so one readAll covers both.
        preview.setProcessChannelMode(QProcess::MergedChannels);
        preview.start(TestSupport::binaryDir() + QStringLiteral("/selvik_preview"), QStringList());
        QVERIFY(preview.waitForStarted());
        // The user card opens and asks for the signed-in user.
        QVERIFY(plain.waitForRequests(1, 15000));
        preview.terminate();
        // Output and files are examined only after the process has ended, when nothing more can be
        // added.
        QVERIFY(preview.waitForFinished(10000));

        const TestSupport::RecordedRequest session = plain.requests().first();
        QCOMPARE(session.path, sessionPath);
        QCOMPARE(session.header("token"), previewToken);
        QVERIFY2(!preview.readAll().contains(previewToken), "the token was printed");
        // Hidden files and subfolders are included, as settings and caches often lie there; a file
        // that cannot be opened fails the test and is not skipped.
        QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(previewToken), qPrintable(file.fileName()));
        }
    }
};

TAVLO_TEST_CLASS(PreviewTest);

#include "tst_preview.moc"

#include "DecoderProcess.h"

#include "DecoderAnswer.h"
#include "PictureLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QtDebug>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace DecoderProcess {

namespace {

const QString ProgramName = QStringLiteral("tavlo2-picture-decoder");

QMutex programLock;
QString programInUse;

QString scalingName(PictureDecoding::Scaling scaling)
{
    switch (scaling) {
    case PictureDecoding::Scaling::ToDrawn:
        return QStringLiteral("drawn");
    case PictureDecoding::Scaling::Fitted:
        return QStringLiteral("fitted");
    case PictureDecoding::Scaling::PastBudget:
        break;
    }
    return QStringLiteral("own");
}

QImage refuse(const QString &origin, const QString &reason)
{
    qWarning().noquote() << "picture not read:" << origin << "-" << reason;
    return QImage();
}

// The memory file the process writes its answer into: closed on every other
// program's start, handed to the decoder alone.
class Launch : public QProcess
{
public:
    explicit Launch(int answerFile)
        : m_answerFile(answerFile)
    {
    }

protected:
    void setupChildProcess() override { fcntl(m_answerFile, F_SETFD, 0); }

private:
    int m_answerFile;
};

// The process's own lines (its reasons) into the program's log.
void passOnItsLog(QProcess &process)
{
    const QList<QByteArray> lines = process.readAllStandardError().split('\n');
    for (const QByteArray &line : lines) {
        if (!line.trimmed().isEmpty())
            qWarning().noquote() << QString::fromUtf8(line);
    }
}

} // namespace

QString program()
{
    {
        QMutexLocker locked(&programLock);
        if (!programInUse.isEmpty())
            return programInUse;
    }
    if (!QCoreApplication::instance())
        return QString();
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString &candidate :
         {here.filePath(ProgramName), here.filePath(QStringLiteral("../bin/") + ProgramName)}) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return file.canonicalFilePath();
    }
    return QString();
}

void useProgram(const QString &path)
{
    QMutexLocker locked(&programLock);
    programInUse = path;
}

QImage decode(QIODevice &source, const QString &origin, QSize drawn, PictureDecoding::Scaling scaling)
{
    const QString decoder = program();
    if (decoder.isEmpty())
        return refuse(origin, QStringLiteral("it passes the program's decoding budget of %1 MiB, and the picture "
                                             "decoder %2 is not installed beside the program")
                                  .arg(PictureLimits::DecodeBytes >> 20)
                                  .arg(ProgramName));
    const int answer = memfd_create("tavlo-picture", MFD_CLOEXEC);
    if (answer < 0)
        return refuse(origin, QStringLiteral("no memory file for the picture decoder: %1").arg(qt_error_string()));
    QStringList arguments{QStringLiteral("--scaling"), scalingName(scaling),
                          QStringLiteral("--width"),   QString::number(drawn.isValid() ? drawn.width() : -1),
                          QStringLiteral("--height"),  QString::number(drawn.isValid() ? drawn.height() : -1),
                          QStringLiteral("--origin"),  origin,
                          QStringLiteral("--answer"),  QString::number(answer)};
    auto *file = qobject_cast<QFile *>(&source);
    if (file)
        arguments << QStringLiteral("--") << QFileInfo(file->fileName()).absoluteFilePath();

    Launch process(answer);
    process.setProgram(decoder);
    process.setArguments(arguments);
    process.setStandardOutputFile(QProcess::nullDevice());
    if (file)
        process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    const QDeadlineTimer deadline(PictureLimits::DecoderProcessWaitMs);
    if (!file && process.waitForStarted(int(deadline.remainingTime()))) {
        const qint64 start = source.pos();
        source.seek(0);
        process.write(source.readAll());
        source.seek(start);
        process.closeWriteChannel();
    }
    QString reason;
    if (!process.waitForFinished(int(qMax<qint64>(1, deadline.remainingTime())))) {
        reason = process.state() == QProcess::NotRunning
                     ? QStringLiteral("the picture decoder could not be started (%1)").arg(process.errorString())
                     : QStringLiteral("the picture decoder did not finish within %1 s")
                           .arg(PictureLimits::DecoderProcessWaitMs / 1000);
        process.kill();
        process.waitForFinished();
    } else if (process.exitStatus() == QProcess::CrashExit) {
        reason = QStringLiteral("the picture decoder ended early, past its memory or time");
    } else if (process.exitCode() != 0) {
        // Refused there, with its reason in its log; anything else is said.
        if (process.exitCode() != 1)
            reason = QStringLiteral("the picture decoder refused it (exit status %1)").arg(process.exitCode());
    }
    passOnItsLog(process);
    QImage image;
    if (reason.isEmpty() && process.exitCode() == 0)
        image = DecoderAnswer::mapped(answer, reason);
    close(answer);
    if (!reason.isEmpty())
        return refuse(origin, reason);
    return image;
}

} // namespace DecoderProcess

#include "DecoderProcess.h"

#include "DecoderAnswer.h"
#include "DecoderChannel.h"
#include "DecoderLimits.h"
#include "DecodingTime.h"
#include "PictureLimits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMutex>
#include <QVector>
#include <QWaitCondition>
#include <QtDebug>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace DecoderProcess {

namespace {

using DecoderChannel::Task;
using Kind = PictureRefusal::Kind;

const QString ProgramName = QStringLiteral("tavlo2-picture-decoder");
// Where the process finds its end of the socket.
constexpr int ChannelFile = 3;
// The status a process ends with when it was idle too long: a picture sent
// to it meanwhile goes to another.
constexpr int EndedIdle = 3;

struct Worker
{
    pid_t pid = -1;
    int socket = -1;
    QString program;
};

// How a process that was waited for ended, in the log's words; empty when
// it ended as it ends when idle.
struct Ending
{
    Kind kind = Kind::DecoderEnded;
    QString reason;
    bool idle = false;
    // The processor time the process took in its whole life; -1 when it
    // was not waited for.
    qint64 cpuMs = -1;
};

Ending endingOf(int status, int cpuSeconds)
{
    Ending ending;
    if (WIFEXITED(status)) {
        ending.idle = WEXITSTATUS(status) == EndedIdle;
        ending.reason =
            QStringLiteral("the picture decoder ended before it answered (exit status %1)").arg(WEXITSTATUS(status));
    } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) {
        ending.kind = Kind::PastTime;
        ending.reason = QStringLiteral("the picture decoder passed its processor time of %1 s").arg(cpuSeconds);
    } else if (WIFSIGNALED(status)) {
        ending.reason = QStringLiteral("the picture decoder ended early (signal %1), past its memory or at a fault")
                            .arg(WTERMSIG(status));
    }
    return ending;
}

// The program's resolution, at which its pictures (an SVG's text) are
// drawn: the decoder draws at it too.
int programDpi()
{
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    return probe.logicalDpiY();
}

qint64 msOf(const timeval &time)
{
    return qint64(time.tv_sec) * 1000 + time.tv_usec / 1000;
}

// The processor time a running process of the program has taken, from the
// kernel's account of it; -1 when it cannot be read.
qint64 cpuMsOf(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the program's name in brackets: the state, then user time and
    // system time as the 12th and 13th fields, in clock ticks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int UserTime = 11;
    constexpr int SystemTime = 12;
    const long ticks = sysconf(_SC_CLK_TCK);
    if (fields.size() <= SystemTime || ticks <= 0)
        return -1;
    return (fields.at(UserTime).toLongLong() + fields.at(SystemTime).toLongLong()) * 1000 / ticks;
}

// The processes kept for use again, at most PictureLimits::DecoderProcesses
// at once; a caller past them waits for one to be given back.
class Pool
{
public:
    ~Pool()
    {
        // Each idle process reads the end of its socket and ends.
        for (const Worker &worker : qAsConst(m_idle))
            close(worker.socket);
    }

    QString program()
    {
        QMutexLocker locked(&m_lock);
        return m_program;
    }

    void useProgram(const QString &path)
    {
        QVector<Worker> replaced;
        {
            QMutexLocker locked(&m_lock);
            m_program = path;
            replaced.swap(m_idle);
        }
        for (Worker &worker : replaced)
            end(worker, true);
    }

    // A process of `decoder`, idle or started; false with the reason when
    // none could be started.
    bool take(const QString &decoder, Worker &worker, QString &problem)
    {
        QMutexLocker locked(&m_lock);
        for (;;) {
            while (!m_idle.isEmpty()) {
                worker = m_idle.takeLast();
                int status = 0;
                if (worker.program != decoder) {
                    locked.unlock();
                    end(worker, true);
                    locked.relock();
                    continue;
                }
                if (waitpid(worker.pid, &status, WNOHANG) == 0)
                    return true;
                // It ended while idle, and was waited for just now.
                close(worker.socket);
                --m_running;
            }
            if (m_running < PictureLimits::DecoderProcesses) {
                ++m_running;
                locked.unlock();
                if (start(decoder, worker, problem))
                    return true;
                locked.relock();
                --m_running;
                m_freed.wakeOne();
                return false;
            }
            m_freed.wait(&m_lock);
        }
    }

    void giveBack(const Worker &worker)
    {
        QMutexLocker locked(&m_lock);
        m_idle.append(worker);
        m_freed.wakeOne();
    }

    // Ends the process (`kill`: at once) and waits for it; how it ended,
    // `cpuSeconds` the processor time its last picture was given.
    Ending end(Worker &worker, bool kill, int cpuSeconds = DecoderLimits::cpuSeconds())
    {
        close(worker.socket);
        if (kill)
            ::kill(worker.pid, SIGKILL);
        int status = 0;
        rusage usage{};
        pid_t waited;
        do {
            waited = wait4(worker.pid, &status, 0, &usage);
        } while (waited < 0 && errno == EINTR);
        {
            QMutexLocker locked(&m_lock);
            --m_running;
            m_freed.wakeOne();
        }
        if (waited != worker.pid)
            return Ending();
        Ending ending = endingOf(status, cpuSeconds);
        ending.cpuMs = msOf(usage.ru_utime) + msOf(usage.ru_stime);
        return ending;
    }

private:
    bool start(const QString &decoder, Worker &worker, QString &problem)
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
            problem = QStringLiteral("no socket for the picture decoder: %1").arg(qt_error_string());
            return false;
        }
        // The process's end moves to ChannelFile: first out of its way.
        if (ends[1] == ChannelFile) {
            const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, ChannelFile + 1);
            close(ends[1]);
            ends[1] = moved;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, ends[1], ChannelFile);
        const QByteArray path = QFile::encodeName(decoder);
        const QByteArray channel = QByteArray::number(ChannelFile);
        const QByteArray dpi = QByteArray::number(programDpi());
        char *arguments[] = {const_cast<char *>(path.constData()),    const_cast<char *>("--channel"),
                             const_cast<char *>(channel.constData()), const_cast<char *>("--dpi"),
                             const_cast<char *>(dpi.constData()),     nullptr};
        pid_t pid = -1;
        const int failed = posix_spawn(&pid, path.constData(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        if (failed != 0) {
            close(ends[0]);
            problem = QStringLiteral("the picture decoder could not be started (%1)").arg(qt_error_string(failed));
            return false;
        }
        worker = Worker{pid, ends[0], decoder};
        return true;
    }

    QMutex m_lock;
    QWaitCondition m_freed;
    QVector<Worker> m_idle;
    int m_running = 0;
    QString m_program;
};

Pool &pool()
{
    static Pool pool;
    return pool;
}

// An open file of the picture for the process: the file itself, or its
// bytes from the start in a memory file; -1 with the reason.
int pictureFile(QIODevice &source, QString &problem)
{
    if (auto *file = qobject_cast<QFile *>(&source)) {
        const int opened = open(QFile::encodeName(file->fileName()).constData(), O_RDONLY | O_CLOEXEC);
        if (opened < 0)
            problem = qt_error_string();
        return opened;
    }
    const int memory = memfd_create("tavlo-picture-source", MFD_CLOEXEC);
    if (memory < 0) {
        problem = qt_error_string();
        return -1;
    }
    const qint64 start = source.pos();
    source.seek(0);
    const QByteArray bytes = source.readAll();
    source.seek(start);
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t part = write(memory, bytes.constData() + written, size_t(bytes.size() - written));
        if (part <= 0) {
            problem = qt_error_string();
            close(memory);
            return -1;
        }
        written += part;
    }
    lseek(memory, 0, SEEK_SET);
    return memory;
}

// The PNG the process wrote into `fd`, up to what a picture of the budget
// takes.
QByteArray encodedIn(int fd)
{
    constexpr qint64 MostBytes = PictureLimits::PixelBudget * 8 + (qint64(16) << 20);
    struct stat file = {};
    if (fstat(fd, &file) != 0 || file.st_size <= 0 || file.st_size > MostBytes)
        return QByteArray();
    QByteArray bytes(int(file.st_size), Qt::Uninitialized);
    qint64 read = 0;
    while (read < bytes.size()) {
        const ssize_t part = pread(fd, bytes.data() + read, size_t(bytes.size() - read), read);
        if (part <= 0)
            return QByteArray();
        read += part;
    }
    return bytes;
}

void passOn(const QByteArray &lines)
{
    for (const QByteArray &line : lines.split('\n')) {
        if (!line.trimmed().isEmpty())
            qWarning().noquote() << QString::fromUtf8(line);
    }
}

Answer refused(const QString &origin, Kind kind, const QString &reason)
{
    qWarning().noquote() << "picture not read:" << origin << "-" << reason;
    Answer answer;
    answer.refusal = PictureRefusal{kind, reason};
    return answer;
}

// One exchange with a process: the reply and the answer file filled, or how
// the process ended.
struct Exchange
{
    bool replied = false;
    DecoderChannel::Reply reply;
    QByteArray text;
    Ending ending;
    // The processor time the process took for the picture.
    qint64 cpuMs = 0;
};

// How often a caller that may stop waiting is asked whether it has.
constexpr int StopAskedEveryMs = 100;

// The reply, waited for until `deadline`, or until `stop` is set.
DecoderChannel::Received received(Worker &worker, Exchange &result, QVector<int> &handed,
                                  const QDeadlineTimer &deadline, const std::atomic_bool *stop)
{
    for (;;) {
        const qint64 left = qBound<qint64>(1, deadline.remainingTime(), DecoderLimits::waitMs());
        const int waitMs = int(stop ? qMin<qint64>(left, StopAskedEveryMs) : left);
        const DecoderChannel::Received got =
            DecoderChannel::receive(worker.socket, &result.reply, sizeof(result.reply), result.text, handed, waitMs);
        if (got != DecoderChannel::Received::TimedOut || deadline.hasExpired() || (stop && *stop))
            return got;
    }
}

Exchange exchange(Worker &worker, const DecoderChannel::Request &request, const QByteArray &origin,
                  const QVector<int> &files, const QDeadlineTimer &deadline, const std::atomic_bool *stop)
{
    Exchange result;
    const qint64 cpuBefore = qMax<qint64>(0, cpuMsOf(worker.pid));
    // What the process took since, once it ended or answered.
    const auto took = [&result, cpuBefore](qint64 cpuNow) { result.cpuMs = qMax<qint64>(0, cpuNow - cpuBefore); };
    if (!DecoderChannel::send(worker.socket, &request, sizeof(request), origin, files)) {
        result.ending = pool().end(worker, true);
        result.ending.idle = true; // it ended before it read the picture: another may
        return result;
    }
    QVector<int> handed;
    switch (received(worker, result, handed, deadline, stop)) {
    case DecoderChannel::Received::Packet:
        for (const int file : qAsConst(handed))
            close(file);
        result.replied = true;
        if (result.reply.retiring) {
            took(pool().end(worker, false).cpuMs);
        } else {
            took(cpuMsOf(worker.pid));
            pool().giveBack(worker);
        }
        break;
    case DecoderChannel::Received::TimedOut:
        took(pool().end(worker, true).cpuMs);
        result.ending.kind = Kind::PastTime;
        result.ending.reason =
            QStringLiteral("the picture decoder did not finish within %1 s").arg(DecoderLimits::waitMs() / 1000.0);
        break;
    case DecoderChannel::Received::Closed:
        result.ending = pool().end(worker, false, request.cpuSeconds);
        took(result.ending.cpuMs);
        break;
    case DecoderChannel::Received::Malformed:
        took(pool().end(worker, true).cpuMs);
        result.ending.reason = QStringLiteral("the picture decoder answered what the program does not take");
        break;
    }
    return result;
}

// Does `task` in a process of `decoder`, the picture given `cpuSeconds` of
// processor time.
Answer exchanged(Task task, QIODevice &source, const QString &origin, QSize drawn, PictureDecoding::Scaling scaling,
                 const QString &decoder, int cpuSeconds, const std::atomic_bool *stop)
{
    QString problem;
    const int picture = pictureFile(source, problem);
    if (picture < 0)
        return refused(origin, Kind::FileUnreadable, QStringLiteral("it could not be read (%1)").arg(problem));
    const int answerFile = task == Task::Check ? -1 : memfd_create("tavlo-picture", MFD_CLOEXEC);
    if (task != Task::Check && answerFile < 0) {
        close(picture);
        return refused(origin, Kind::DecoderEnded,
                       QStringLiteral("no memory file for the picture decoder: %1").arg(qt_error_string()));
    }
    QVector<int> files{picture};
    if (answerFile >= 0)
        files.append(answerFile);
    DecoderChannel::Request request;
    request.task = qint32(task);
    request.scaling = qint32(scaling);
    request.width = drawn.isValid() ? drawn.width() : -1;
    request.height = drawn.isValid() ? drawn.height() : -1;
    request.cpuSeconds = cpuSeconds;

    const QDeadlineTimer deadline(DecoderLimits::waitMs());
    Exchange result;
    // A process that ended idle as the picture was sent to it: once more,
    // in another.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Worker worker;
        if (!pool().take(decoder, worker, problem)) {
            result.ending.reason = problem;
            result.ending.kind = Kind::DecoderMissing;
            break;
        }
        if (stop && *stop) {
            pool().giveBack(worker);
            break;
        }
        result = exchange(worker, request, origin.toUtf8(), files, deadline, stop);
        if (result.replied || !result.ending.idle)
            break;
        if ((answerFile >= 0 && ftruncate(answerFile, 0) != 0) || lseek(picture, 0, SEEK_SET) != 0)
            break;
    }
    close(picture);

    // What the process spent counts whatever it answered.
    const auto refusedAfter = [&origin, &result](Kind kind, const QString &reason) {
        Answer answer = refused(origin, kind, reason);
        answer.cpuMs = result.cpuMs;
        return answer;
    };
    Answer answer;
    answer.cpuMs = result.cpuMs;
    if (!result.replied) {
        if (answerFile >= 0)
            close(answerFile);
        if (stop && *stop) {
            // Nobody waits for the picture any more: nothing to say.
            answer.refusal = PictureRefusal{Kind::DecoderEnded, QStringLiteral("the program stopped waiting for it")};
            return answer;
        }
        return refusedAfter(result.ending.kind, result.ending.reason.isEmpty()
                                                    ? QStringLiteral("the picture decoder ended before it answered")
                                                    : result.ending.reason);
    }
    // Its reason first, then what else it logged.
    const int reasonEnd = result.text.indexOf('\n');
    const QString reason = QString::fromUtf8(result.text.left(reasonEnd < 0 ? result.text.size() : reasonEnd));
    passOn(reasonEnd < 0 ? QByteArray() : result.text.mid(reasonEnd + 1));
    switch (DecoderChannel::Status(result.reply.status)) {
    case DecoderChannel::Status::Answered:
        if (task == Task::Decode)
            answer.image = DecoderAnswer::mapped(answerFile, problem);
        else if (task == Task::Encode)
            answer.encoded = encodedIn(answerFile);
        else if (task == Task::Frames)
            answer.animation = DecoderAnswer::mappedAnimation(answerFile, problem);
        if (task != Task::Check && answer.image.isNull() && answer.encoded.isEmpty() &&
            answer.animation.frames.isEmpty()) {
            close(answerFile);
            return refusedAfter(Kind::DecoderEnded, problem.isEmpty()
                                                        ? QStringLiteral("the picture decoder handed back no picture")
                                                        : problem);
        }
        break;
    case DecoderChannel::Status::NotPicture:
        answer.notAPicture = true;
        answer.refusal = PictureRefusal{Kind::NotAPicture, reason};
        break;
    case DecoderChannel::Status::Refused:
        answer.refusal = PictureRefusal{Kind(result.reply.kind), reason};
        if (answer.refusal.kind <= Kind::None || answer.refusal.kind > Kind::DecoderMissing)
            answer.refusal.kind = Kind::DecoderEnded;
        break;
    default:
        answer.refusal = PictureRefusal{Kind::DecoderEnded, QStringLiteral("the picture decoder answered nothing")};
        break;
    }
    if (answerFile >= 0)
        close(answerFile);
    return answer;
}

} // namespace

QString program()
{
    const QString chosen = pool().program();
    if (!chosen.isEmpty())
        return chosen;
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
    pool().useProgram(path);
}

Answer run(Task task, QIODevice &source, const QString &origin, QSize drawn, PictureDecoding::Scaling scaling,
           const std::atomic_bool *stop)
{
    const QString decoder = program();
    if (decoder.isEmpty())
        return refused(origin, Kind::DecoderMissing,
                       QStringLiteral("the picture decoder %1 is not installed beside the program").arg(ProgramName));
    const DecodingTime::Grant granted = DecodingTime::grant(origin);
    if (granted.refusal.refused())
        return refused(origin, granted.refusal.kind, granted.refusal.reason);
    Answer answer = exchanged(task, source, origin, drawn, scaling, decoder, granted.cpuSeconds, stop);
    const bool pastTime = answer.refusal.kind == Kind::PastTime;
    DecodingTime::spend(granted, origin, answer.cpuMs,
                        !answer.refusal.refused() ? DecodingTime::Outcome::Decoded
                        : pastTime                ? DecodingTime::Outcome::PastTime
                                                  : DecodingTime::Outcome::Refused);
    return answer;
}

} // namespace DecoderProcess

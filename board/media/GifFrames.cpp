#include "media/GifFrames.h"

#include "canvas/PictureThreads.h"

#include "PictureReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThreadPool>
#include <QtDebug>

namespace {

// A frame without a time of its own shows as long as QMovie shows it.
constexpr int DefaultDelayMs = 100;

} // namespace

struct GifFrames::Source
{
    explicit Source(const QString &file)
        : path(file)
        , reader(file)
    {
    }
    QMutex lock;
    QString path;
    QImageReader reader;
    // Times the file has been played through, and how often it says to.
    int played = 0;
    int loops = 0;
    int number = 0;
};

GifFrames::GifFrames(const QString &path, QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_nextDue = true;
        showDue();
    });
    QFile file(path);
    const QString refusal = file.open(QIODevice::ReadOnly) ? PictureReader::refusalOf(file) : file.errorString();
    file.close();
    if (!refusal.isEmpty()) {
        qWarning().noquote() << "animated picture not played:" << path << "-" << refusal;
        return;
    }
    m_source = std::make_shared<Source>(path);
    m_valid = m_source->reader.canRead();
    m_frameSize = m_source->reader.size();
    m_frameCount = qMax(0, m_source->reader.imageCount());
    m_source->loops = m_source->reader.loopCount();
    if (m_valid)
        decodeNext();
}

GifFrames::~GifFrames() = default;

QMovie::MovieState GifFrames::state() const
{
    if (!m_valid || m_ended)
        return QMovie::NotRunning;
    return m_paused ? QMovie::Paused : QMovie::Running;
}

void GifFrames::setPaused(bool paused)
{
    if (!m_valid || m_ended || paused == m_paused)
        return;
    m_paused = paused;
    if (paused) {
        m_timer.stop();
        return;
    }
    m_nextDue = true;
    showDue();
}

void GifFrames::decodeNext()
{
    if (m_decoding || m_ended)
        return;
    m_decoding = true;
    const std::shared_ptr<Source> source = m_source;
    const QPointer<GifFrames> self(this);
    PictureThreads::pool().start([source, self] {
        Frame frame;
        {
            QMutexLocker locked(&source->lock);
            if (!source->reader.canRead()) {
                // Played through: again from the start, as often as the file
                // says (-1: for ever).
                ++source->played;
                const bool again = source->loops < 0 || source->played <= source->loops;
                source->reader.setFileName(QString());
                source->reader.setFileName(source->path);
                source->number = 0;
                frame.ended = !again;
            }
            if (!frame.ended) {
                frame.image = source->reader.read();
                frame.delayMs = source->reader.nextImageDelay();
                frame.number = source->number++;
                frame.ended = frame.image.isNull();
            }
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, frame] {
                if (self)
                    self->arrived(frame);
            },
            Qt::QueuedConnection);
    });
}

void GifFrames::arrived(const Frame &frame)
{
    m_decoding = false;
    if (frame.ended) {
        m_ended = m_shownNumber >= 0;
        m_valid = m_valid && m_shownNumber >= 0;
        return;
    }
    m_next = frame;
    showDue();
}

void GifFrames::showDue()
{
    if (m_paused || !m_nextDue || m_next.number < 0)
        return;
    m_shown = QPixmap::fromImage(m_next.image);
    m_shownNumber = m_next.number;
    m_timer.start(m_next.delayMs > 0 ? m_next.delayMs : DefaultDelayMs);
    m_next = Frame();
    m_nextDue = false;
    emit frameChanged(m_shownNumber);
    decodeNext();
}

/*
 * Decodes an animated picture's frames on a pool thread, then plays them with a single-shot timer.
 * The constructor reads the frame size and queues the decoding; the answer reaches arrived(),
 * which keeps the frames and calls showNext(), and that arms the timer again for each following
 * frame. The stop flag sits in a shared object, so the pool task can still read it after the
 * player is gone.
 */
#include "media/GifFrames.h"

#include "canvas/PictureThreads.h"

#include "GifScreen.h"
#include "PictureReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThreadPool>
#include <QtDebug>

#include <atomic>

struct GifFrames::Decoding
{
    std::atomic_bool stop{false};
};

GifFrames::GifFrames(const QString &path, QObject *parent)
    : QObject(parent)
    , m_path(path)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &GifFrames::showNext);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "animated picture not played:" << path << "-" << file.errorString();
        return;
    }
    m_frameSize = GifScreen::extentOf(file);
    file.close();
    m_valid = true;
    m_decoding = std::make_shared<Decoding>();
    const std::shared_ptr<Decoding> decoding = m_decoding;
    const QPointer<GifFrames> self(this);
    PictureThreads::pool().start([decoding, self, path] {
        const DecoderAnswer::Animation animation = PictureReader::readFrames(path, &decoding->stop);
        if (decoding->stop)
            return;
        // Posted to the application object rather than to this one, which may be destroyed while
        // the pool thread runs. The lambda therefore tests self on the application's thread, not
        // on the pool's.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, animation] {
                if (self)
                    self->arrived(animation);
            },
            Qt::QueuedConnection);
    });
}

GifFrames::~GifFrames()
{
    if (m_decoding)
        m_decoding->stop = true;
}

int GifFrames::nextFrameDelay() const
{
    return m_shownNumber < 0 ? 0 : m_animation.frames.at(m_shownNumber).shownMs();
}

QMovie::MovieState GifFrames::state() const
{
    if (!m_valid || m_ended)
        return QMovie::NotRunning;
    return m_paused ? QMovie::Paused : QMovie::Running;
}

// Resuming goes straight to the next frame instead of finishing the interrupted one's time. Before
// the frames arrive only the flag changes, and arrived() then holds back the first frame while it
// is set.
void GifFrames::setPaused(bool paused)
{
    if (!m_valid || m_ended || paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        m_timer.stop();
    else if (!m_animation.frames.isEmpty())
        showNext();
}

void GifFrames::arrived(const DecoderAnswer::Animation &animation)
{
    m_decoding.reset();
    if (animation.frames.isEmpty()) {
        qWarning().noquote() << "animated picture not played:" << m_path << "-"
                             << PictureReader::lastRefusal(m_path).reason;
        m_valid = false;
        emit notPlayed();
        return;
    }
    m_animation = animation;
    if (!m_paused)
        showNext();
}

void GifFrames::showNext()
{
    int number = m_shownNumber + 1;
    if (number >= m_animation.frames.size()) {
        // Played through: again from the start, as often as the file says
        // (-1: for ever).
        if (m_shownNumber >= 0) {
            ++m_played;
            // The value counts repeats after the first pass: with loops at 2, play restarts when
            // m_played is 1 and 2 and ends at 3, after three passes. The last frame stays on show.
            if (m_animation.loops >= 0 && m_played > m_animation.loops) {
                m_ended = true;
                return;
            }
        }
        number = 0;
    }
    const DecoderAnswer::Animation::Frame &frame = m_animation.frames.at(number);
    // A frame decoded smaller than the file's is shown at the file's size.
    const QSize shown = m_animation.shownSize.isValid() ? m_animation.shownSize : frame.image.size();
    // A one-frame animation wraps from 0 to 0, so its pixmap is not built again.
    if (number != m_shownNumber)
        m_shown = QPixmap::fromImage(frame.image.size() == shown
                                         ? frame.image
                                         : frame.image.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    m_shownNumber = number;
    m_timer.start(frame.shownMs());
    emit frameChanged(m_shownNumber);
}

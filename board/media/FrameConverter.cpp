/*
 * Converts video frames on a worker thread and hands the pictures back on the thread this object
 * lives in. A frame either starts a job at once or is parked in the single waiting slot, which
 * onFinished() empties into the next job. The state has no lock, so convert() must be called on
 * the object's own thread.
 */
#include "media/FrameConverter.h"

#include <QtConcurrent>

#include <algorithm>

FrameConverter::FrameConverter(QObject *parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcherBase::finished, this, &FrameConverter::onFinished);
}

FrameConverter::~FrameConverter()
{
    m_pool.waitForDone();
}

void FrameConverter::convert(const QVideoFrame &frame, const QSize &box)
{
    // When B and C arrive while A converts, C overwrites B in the slot, so only A and C are
    // converted.
    if (m_converting)
        m_waiting = Job{frame, box};
    else
        start(Job{frame, box});
}

bool FrameConverter::isIdle() const
{
    return !m_converting && !m_waiting;
}

QImage FrameConverter::fit(const QImage &image, const QSize &box)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QImage();
    // For a 1920x1080 image in a 960x600 box the ratios are 0.5 and about 0.56; the smaller gives
    // 960x540.
    const double scale = std::min(double(box.width()) / image.width(), double(box.height()) / image.height());
    const int w = int(image.width() * scale);
    const int h = int(scale * image.height());
    if (w <= 0 || h <= 0)
        return QImage();
    return image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

FrameConverter::Picture FrameConverter::run(Job job)
{
    Picture picture;
    picture.frame = job.frame.image();
    picture.fitted = fit(picture.frame, job.box);
    picture.box = job.box;
    return picture;
}

void FrameConverter::start(Job job)
{
    m_converting = true;
    m_watcher.setFuture(QtConcurrent::run(&m_pool, &FrameConverter::run, std::move(job)));
}

void FrameConverter::onFinished()
{
    m_converting = false;
    // Read before start() below, because setFuture() replaces the future that result() reads from.
    const Picture picture = m_watcher.result();
    if (m_waiting) {
        start(std::move(*m_waiting));
        m_waiting.reset();
    }
    if (!picture.frame.isNull())
        emit converted(picture.frame, picture.fitted, picture.box);
}

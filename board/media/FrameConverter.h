#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QThreadPool>
#include <QVideoFrame>

#include <optional>

// Turns the video player's frames into pictures on a thread of its own, so
// that the GUI thread only shows them: each frame is converted to a QImage
// and fitted into the player's size there. One frame converts at a time; a
// frame that arrives meanwhile waits, and a newer one takes its place, so a
// slow machine drops frames instead of falling behind.
class FrameConverter : public QObject
{
    Q_OBJECT
public:
    explicit FrameConverter(QObject *parent = nullptr);
    // Waits for the conversion under way.
    ~FrameConverter() override;

    // Converts the frame and fits it into box.
    void convert(const QVideoFrame &frame, const QSize &box);
    // No frame converting and none waiting.
    bool isIdle() const;

    // The image scaled into box, keeping its proportions: both sides scaled
    // by the smaller of the two ratios and truncated. Null for a null image
    // or when a side would be 0.
    static QImage fit(const QImage &image, const QSize &box);

signals:
    // A frame at full resolution and fitted into the box it was asked for.
    // Frames that give no picture (formats that do not convert) are dropped
    // without a report.
    void converted(const QImage &frame, const QImage &fitted, const QSize &box);

private:
    struct Job
    {
        QVideoFrame frame;
        QSize box;
    };
    struct Picture
    {
        QImage frame;
        QImage fitted;
        QSize box;
    };

    static Picture run(Job job);
    void start(Job job);
    void onFinished();

    QThreadPool m_pool;
    QFutureWatcher<Picture> m_watcher;
    // From the start of a conversion until its result is handled here.
    bool m_converting = false;
    std::optional<Job> m_waiting;
};

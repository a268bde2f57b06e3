#pragma once

#include <QImage>
#include <QMovie>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTimer>

#include <memory>

// An animated picture played as QMovie plays it (each frame for the time
// the file gives, over again as often as it says), but decoded beside the
// board's thread, one frame ahead of the one shown: the board's thread only
// shows each frame, however costly the file's frames are to decode.
class GifFrames : public QObject
{
    Q_OBJECT
public:
    // A file the picture reader refuses, or that holds no frame, plays
    // nothing (the log says why).
    explicit GifFrames(const QString &path, QObject *parent = nullptr);
    ~GifFrames() override;

    bool isValid() const { return m_valid; }
    // The size the file declares for its frames.
    QSize frameSize() const { return m_frameSize; }
    int frameCount() const { return m_frameCount; }
    // The frame on show (0 first); -1 before the first arrived.
    int currentFrameNumber() const { return m_shownNumber; }
    QPixmap currentPixmap() const { return m_shown; }
    // Running while it plays, Paused when paused, NotRunning once played
    // out or when it plays nothing.
    QMovie::MovieState state() const;
    void setPaused(bool paused);

    // What decodes the frames (one file read at a time), shared with the
    // decodings on their way.
    struct Source;

signals:
    void frameChanged(int frameNumber);

private:
    struct Frame
    {
        QImage image;
        int number = -1;
        int delayMs = 0;
        bool ended = false;
    };
    void decodeNext();
    void arrived(const Frame &frame);
    void showDue();

    std::shared_ptr<Source> m_source;
    bool m_valid = false;
    QSize m_frameSize;
    int m_frameCount = 0;
    bool m_paused = false;
    bool m_ended = false;
    bool m_decoding = false;
    // The next frame, decoded and waiting for its time; and whether its time
    // has come.
    Frame m_next;
    bool m_nextDue = true;
    QPixmap m_shown;
    int m_shownNumber = -1;
    QTimer m_timer;
};

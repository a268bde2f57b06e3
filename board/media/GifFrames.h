#pragma once

#include "DecoderAnswer.h"

#include <QMovie>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTimer>

#include <memory>

// An animated picture played as QMovie plays it (each frame for the time
// the file gives, over again as often as it says), its frames decoded
// together in a picture decoder process beside the board's thread
// (PictureReader::readFrames): the board's thread only shows each frame,
// and never waits for them.
class GifFrames : public QObject
{
    Q_OBJECT
public:
    // A file that cannot be opened plays nothing at once; one the decoder
    // refuses, or that holds no frame, once its answer comes (the log says
    // why).
    explicit GifFrames(const QString &path, QObject *parent = nullptr);
    // A decoding still on its way is ended.
    ~GifFrames() override;

    bool isValid() const { return m_valid; }
    // The size the file declares for its frames, read from its structure.
    QSize frameSize() const { return m_frameSize; }
    // The frames played: 0 before they arrived.
    int frameCount() const { return m_animation.frames.size(); }
    // The frame on show (0 first); -1 before the frames arrived.
    int currentFrameNumber() const { return m_shownNumber; }
    QPixmap currentPixmap() const { return m_shown; }
    // How long the frame on show stays, as QMovie::nextFrameDelay.
    int nextFrameDelay() const;
    // Running while it plays or its frames are on their way, Paused when
    // paused, NotRunning once played out or when it plays nothing.
    QMovie::MovieState state() const;
    void setPaused(bool paused);

    // What the decoding on its way shares with this object.
    struct Decoding;

signals:
    void frameChanged(int frameNumber);
    // The file plays nothing: the decoder refused it.
    void notPlayed();

private:
    void arrived(const DecoderAnswer::Animation &animation);
    void showNext();

    QString m_path;
    std::shared_ptr<Decoding> m_decoding;
    bool m_valid = false;
    QSize m_frameSize;
    DecoderAnswer::Animation m_animation;
    bool m_paused = false;
    bool m_ended = false;
    // Times the frames have been played through.
    int m_played = 0;
    QPixmap m_shown;
    int m_shownNumber = -1;
    QTimer m_timer;
};

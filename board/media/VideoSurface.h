#pragma once

#include <QAbstractVideoSurface>
#include <QVideoFrame>

// The video player's frame sink: takes every frame the media player
// presents in memory and hands it on.
class VideoSurface : public QAbstractVideoSurface
{
    Q_OBJECT
public:
    using QAbstractVideoSurface::QAbstractVideoSurface;

    // Every pixel format from ARGB32 to AdobeDng for frames in memory; none
    // for frames behind a handle.
    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType type = QAbstractVideoBuffer::NoHandle) const override;
    // Passes a valid frame on as frameAvailable; refuses an invalid one.
    bool present(const QVideoFrame &frame) override;

signals:
    void frameAvailable(QVideoFrame &frame);
};

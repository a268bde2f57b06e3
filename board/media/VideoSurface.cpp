/*
 * Accepts frames in plain memory and passes each valid one on by signal.
 */
#include "media/VideoSurface.h"

QList<QVideoFrame::PixelFormat> VideoSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const
{
    QList<QVideoFrame::PixelFormat> formats;
    if (type != QAbstractVideoBuffer::NoHandle)
        return formats;
    for (int format = QVideoFrame::Format_ARGB32; format <= QVideoFrame::Format_AdobeDng; ++format)
        formats << QVideoFrame::PixelFormat(format);
    return formats;
}

bool VideoSurface::present(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return false;
    // The signal takes a non-const reference; the copy shares the frame's data.
    QVideoFrame copy(frame);
    emit frameAvailable(copy);
    return true;
}

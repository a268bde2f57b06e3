#pragma once

#include <QImage>
#include <QQuickImageProvider>

// Serves the video player's current picture to its QML face as
// "image://codeImage", whatever id or size is asked for.
class ImageProvider : public QQuickImageProvider
{
public:
    ImageProvider();

    void setImage(const QImage &image) { m_image = image; }
    QImage image() const { return m_image; }

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
    QPixmap requestPixmap(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    QImage m_image;
};

#pragma once

#include <QObject>
#include <QQuickImageProvider>

// QR codes for QML: "image://GrapImageProvider/<text>" shows the text's QR
// code at the image's source size. One per plug-in root; the QML engine owns it.
class GrapImageProvider : public QObject, public QQuickImageProvider
{
    Q_OBJECT

public:
    // The first call (after the previous one was destroyed with its engine)
    // makes the provider, without a parent: the engine it is added to owns it.
    static GrapImageProvider *instance();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;

private:
    GrapImageProvider();
};

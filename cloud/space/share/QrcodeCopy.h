#pragma once

#include <QObject>
#include <QString>

// Puts a QR code of a text on the clipboard as an image ($qrcode in QML), at a
// side that follows the primary screen's width.
class QrcodeCopy : public QObject
{
    Q_OBJECT

public:
    explicit QrcodeCopy(QObject *parent = nullptr);

    // 220 × max(1, ⌊width / 1920⌋) pixels.
    static int sideFor(int screenWidth);

    Q_INVOKABLE bool copy(const QString &id);
};

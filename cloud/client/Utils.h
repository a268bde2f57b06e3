#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

// The plug-in's small utility object, published to QML: QR code images,
// the clipboard, folder listings and the credentials decryption.
class Utils : public QObject
{
    Q_OBJECT

public:
    // The first call creates the object with `parent`; later calls ignore it.
    static Utils *instance(QObject *parent = nullptr);

    // A black-on-white QR code of `msg` stretched to width × height, edge to
    // edge; an unpainted image when the text cannot be encoded; a null image
    // for a size of 0 or less.
    Q_INVOKABLE QImage getCodeImg(const QString &msg, int width, int height) const;
    // GUI thread only.
    Q_INVOKABLE void setClipboardText(const QString &text) const;
    // Absolute paths of the visible folders and files directly inside `path`,
    // by name without regard to case.
    Q_INVOKABLE QStringList getFileListByDir(const QString &path) const;
    Q_INVOKABLE QString aesDecode(const QString &ossOptions, const QString &secretIv, const QString &key) const;

private:
    explicit Utils(QObject *parent);
};

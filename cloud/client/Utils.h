#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

// The plug-in's small utility object, published to QML: QR code images,
// the clipboard, folder listings, the credentials decryption, and the personal
// centre's avatar crops, configuration file and cache folder.
class Utils : public QObject
{
    Q_OBJECT

public:
    // The first call creates the object with `parent`; later calls ignore it.
    static Utils *instance(QObject *parent = nullptr);

    // A black-on-white QR code of `msg` stretched to width × height, edge to
    // edge; a white image when the text cannot be encoded; a null image
    // for a size of 0 or less.
    Q_INVOKABLE QImage getCodeImg(const QString &msg, int width, int height) const;
    // GUI thread only.
    Q_INVOKABLE void setClipboardText(const QString &text) const;
    // Absolute paths of the visible folders and files directly inside `path`,
    // by name without regard to case.
    Q_INVOKABLE QStringList getFileListByDir(const QString &path) const;
    // The path of a local file URL as a file dialog gives it (percent
    // escapes decoded); "" for any other URL.
    Q_INVOKABLE QString localFilePath(const QUrl &url) const;
    Q_INVOKABLE QString aesDecode(const QString &ossOptions, const QString &secretIv, const QString &key) const;

    // The top-left square of the picture (side = the shorter edge, no
    // scaling), saved under a new name directly in Global::tempDir() with the
    // suffix of the source's file name; the saved path, or "" when the source
    // is no picture, its file name has no suffix or the save fails.
    Q_INVOKABLE QString cropImage(const QString &sourcePath);
    // The same for a picture chosen in a file dialog: local files only.
    Q_INVOKABLE QString cropImage(const QUrl &source);
    // Whether `path` is a picture that cropImage saved in this run.
    bool isCroppedImage(const QString &path) const;
    // What an avatar's Image is given for `address`: a web address (http or
    // https, with a host), whose picture the engine's checked network access
    // hands to the picture reader, or the file address of a picture that
    // cropImage saved in this run; "" for anything else (a file of the
    // machine that a server names, another scheme), which shows nothing.
    Q_INVOKABLE QString avatarSource(const QString &address) const;

    // A new random UUID: 36 lower-case characters, no braces.
    Q_INVOKABLE QString createUuid() const;

    // The value of `key` in the configuration file (Global::configFile()), or
    // an invalid value when the file is missing, unreadable, holds no JSON
    // object or lacks the key.
    Q_INVOKABLE QVariant readConfig(const QString &key) const;
    // Sets `key` in the configuration file, keeping the other members; the
    // file is replaced as a whole, so a failed write leaves the old one.
    Q_INVOKABLE void writeConfig(const QString &key, const QVariant &value) const;

    // Bytes of the visible regular files below the folder (LocalFolders::size).
    Q_INVOKABLE qint64 getDirSize(const QString &dirPath) const;
    // Removes the folder and its content; only inside the application-data
    // folder (LocalFolders::removeInside).
    Q_INVOKABLE bool clearDir(const QString &dirPath) const;

private:
    explicit Utils(QObject *parent);

    mutable QMutex m_cropsMutex;
    QSet<QString> m_crops;
};

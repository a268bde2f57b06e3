/*
 * Gives QML a set of small helpers on one shared object. Cropping and avatar display are linked:
 * cropImage records each path it saved in m_crops, and avatarSource lets a file address through
 * only if its path is in that set, which starts empty in each run. The mutex guards only this set.
 * The configuration methods keep no copy in memory, so each call reads the file afresh. Decryption
 * and folder work are passed on to other classes.
 */
#include "Utils.h"

#include "SingleInstance.h"

#include "CredentialCipher.h"
#include "Global.h"
#include "LocalFolders.h"

#include "PictureReader.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

#include <qrencode.h>

Utils::Utils(QObject *parent)
    : QObject(parent)
{
}

Utils *Utils::instance(QObject *parent)
{
    return singleInstance<Utils>([parent] { return new Utils(parent); });
}

QImage Utils::getCodeImg(const QString &msg, int width, int height) const
{
    if (width <= 0 || height <= 0)
        return QImage();
    // Version 0 lets the library choose the symbol size, level L is the lowest error correction,
    // and the final 1 keeps upper and lower case apart.
    QRcode *code = QRcode_encodeString(msg.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code) {
        // Too long for any symbol: a blank image, never uninitialised memory.
        QImage blank(width, height, QImage::Format_RGB32);
        blank.fill(Qt::white);
        return blank;
    }

    const int side = code->width;
    QImage modules(side, side, QImage::Format_RGB32);
    modules.fill(Qt::white);
    // One pixel for each module. Only the lowest bit of a data byte is the colour, so the others
    // are masked off.
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(modules.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = (code->data[y * side + x] & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    QRcode_free(code);
    // The fast transformation picks existing pixels and does not blend them, so the edges stay
    // pure black and white.
    return modules.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void Utils::setClipboardText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QStringList Utils::getFileListByDir(const QString &path) const
{
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // Names that differ only in case compare as equal, and the stable sort keeps them in the order
    // in which the folder listing gave them.
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().toLower() < b.fileName().toLower();
    });
    QStringList paths;
    paths.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

QString Utils::localFilePath(const QUrl &url) const
{
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

QString Utils::aesDecode(const QString &ossOptions, const QString &secretIv, const QString &key) const
{
    return CredentialCipher::decode(ossOptions, secretIv, key);
}

QString Utils::cropImage(const QString &sourcePath)
{
    const QImage picture = PictureReader::read(sourcePath);
    if (picture.isNull())
        return QString();
    // A picture of 800 × 600 gives side 600, and the 200 columns on the right are dropped.
    const int side = qMin(picture.width(), picture.height());
    const QImage square = picture.copy(0, 0, side, side);

    const QString fileName = QFileInfo(sourcePath).fileName();
    // The last dot counts, and the suffix keeps it: "a.b.png" gives ".png". save() below chooses
    // the image format by this suffix.
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    const QString tempDir = Global::instance()->tempDir();
    if (!QDir().mkpath(tempDir))
        return QString();
    const QString target = QStringLiteral("%1/%2%3").arg(tempDir, createUuid(), fileName.mid(dot));
    if (!square.save(target))
        return QString();
    // Recorded only after the save has succeeded, so a failed crop never becomes a valid avatar
    // source.
    QMutexLocker lock(&m_cropsMutex);
    m_crops.insert(target);
    return target;
}

QString Utils::cropImage(const QUrl &source)
{
    const QString path = localFilePath(source);
    return path.isEmpty() ? QString() : cropImage(path);
}

bool Utils::isCroppedImage(const QString &path) const
{
    // Compared as text: another spelling of the same file's path is not found.
    QMutexLocker lock(&m_cropsMutex);
    return m_crops.contains(path);
}

QString Utils::avatarSource(const QString &address) const
{
    static const QLatin1String fileScheme("file://");
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        return address;
    if (address.startsWith(fileScheme) && isCroppedImage(address.mid(fileScheme.size())))
        return address;
    return QString();
}

QString Utils::createUuid() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

// The configuration file's object; empty when it is missing or holds no object.
QJsonObject readConfigObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

QVariant Utils::readConfig(const QString &key) const
{
    return readConfigObject(Global::instance()->configFile()).value(key).toVariant();
}

void Utils::writeConfig(const QString &key, const QVariant &value) const
{
    const QString path = Global::instance()->configFile();
    // QSaveFile does not create missing folders, so the first write on a new machine needs this.
    QDir().mkpath(QFileInfo(path).path());
    QJsonObject config = readConfigObject(path);
    config.insert(key, QJsonValue::fromVariant(value));

    // Unbuffered, so that a short write (a full disk, a size limit) shows in
    // the count written and the old file stays in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray json = QJsonDocument(config).toJson(QJsonDocument::Compact);
    if (file.write(json) != json.size()) {
        file.cancelWriting();
        return;
    }
    // Until this call the new content is in a temporary file, which now takes the place of the old
    // one.
    file.commit();
}

qint64 Utils::getDirSize(const QString &dirPath) const
{
    return LocalFolders::size(dirPath);
}

bool Utils::clearDir(const QString &dirPath) const
{
    // The limiting folder is set here, so a QML caller chooses what to remove but not where
    // removal is allowed.
    return LocalFolders::removeInside(dirPath, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

#include "Utils.h"

#include "SingleInstance.h"

#include "CredentialCipher.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>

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
    QRcode *code = QRcode_encodeString(msg.toUtf8().constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!code)
        return QImage(width, height, QImage::Format_RGB32);

    const int side = code->width;
    QImage modules(side, side, QImage::Format_RGB32);
    modules.fill(Qt::white);
    for (int y = 0; y < side; ++y) {
        auto *line = reinterpret_cast<QRgb *>(modules.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = (code->data[y * side + x] & 1) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    QRcode_free(code);
    return modules.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void Utils::setClipboardText(const QString &text) const
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

QStringList Utils::getFileListByDir(const QString &path) const
{
    QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return a.fileName().toLower() < b.fileName().toLower();
    });
    QStringList paths;
    paths.reserve(entries.size());
    for (const QFileInfo &entry : entries)
        paths << entry.absoluteFilePath();
    return paths;
}

QString Utils::aesDecode(const QString &ossOptions, const QString &secretIv, const QString &key) const
{
    return CredentialCipher::decode(ossOptions, secretIv, key);
}

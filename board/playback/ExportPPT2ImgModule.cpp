#include "playback/ExportPPT2ImgModule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QtDebug>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

QByteArray pngBytes(QImage const &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG") ? bytes : QByteArray();
}

// Writes the bytes and checks what reached the disk: a short write (a full
// disk, a size limit) leaves a smaller file without an error.
bool writeWhole(QFileDevice &file, QByteArray const &bytes)
{
    return !bytes.isEmpty() && file.write(bytes) == bytes.size() && file.flush() && file.size() == bytes.size();
}

// A page whose file is new: a picture cut off on the way is no page.
bool writeNew(QString const &path, QImage const &image)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (writeWhole(file, pngBytes(image)))
        return true;
    file.remove();
    return false;
}

// A page whose file was in the folder before the export: its picture waits
// in a hidden file beside it until every page is written.
struct Replacement
{
    QString path;
    std::unique_ptr<QTemporaryFile> picture;
};

bool stage(Replacement &replacement, QImage const &image, QFileInfo const &existing)
{
    if (!existing.isFile())
        return false;
    const QString name = existing.fileName();
    replacement.picture = std::make_unique<QTemporaryFile>(existing.dir().filePath("." + name + ".XXXXXX"));
    QTemporaryFile &picture = *replacement.picture;
    if (!picture.open() || !writeWhole(picture, pngBytes(image)))
        return false;
    picture.close();
    return picture.setPermissions(existing.permissions());
}

// Puts every waiting picture in its file's place (rename replaces it at
// once); false at the first that cannot go, with its path.
bool replaceAll(std::vector<Replacement> &replacements, QString &failedPath)
{
    for (Replacement &replacement : replacements) {
        const QByteArray from = QFile::encodeName(replacement.picture->fileName());
        if (std::rename(from.constData(), QFile::encodeName(replacement.path).constData()) != 0) {
            failedPath = replacement.path;
            return false;
        }
        replacement.picture->setAutoRemove(false);
    }
    return true;
}

} // namespace

ExportPPT2ImgModule::ExportPPT2ImgModule(QObject *parent)
    : PageExportWorker(parent)
{
}

bool ExportPPT2ImgModule::exportPages(int tag, QString &failedPath)
{
    reportProgress(tag, 0);
    PageRenderer renderer(m_renderSize, PageRenderer::Form::Export);
    std::vector<Replacement> replacements;
    const int count = m_pageIds.size();
    for (int number = 1; number <= count; ++number) {
        if (!shouldGoOn(tag))
            break;
        const QString path = m_target + QLatin1Char('/') + PageRenderConstants::pngName(number);
        QImage image;
        const bool current = number == m_currentIndex + 1;
        if (current) {
            image = m_currentImage;
        } else {
            const std::shared_ptr<const PageSnapshot> page = m_pages.value(m_pageIds.at(number - 1));
            if (!page)
                continue;
            image = renderer.render(*page);
        }
        bool exited = false;
        const QFileInfo existing(path);
        bool saved = false;
        if (existing.exists()) {
            Replacement replacement{path, nullptr};
            saved = writeOutput(
                QString(), [&] { return stage(replacement, image, existing); }, exited);
            if (saved && !exited)
                replacements.push_back(std::move(replacement));
        } else {
            saved = writeOutput(
                path, [&] { return writeNew(path, image); }, exited);
        }
        if (!saved) {
            failedPath = path;
            return false;
        }
        if (exited)
            break;
        const double fraction = double(number) / count;
        if (!current && fraction != 1.0)
            reportProgress(tag, fraction);
    }
    // A stopped run replaces nothing; the waiting pictures go with it.
    if (!shouldGoOn(tag) || replacements.empty())
        return true;
    bool exited = false;
    return writeOutput(
        QString(), [&] { return replaceAll(replacements, failedPath); }, exited);
}

void ExportPPT2ImgModule::removeOutput(QStringList const &written)
{
    bool removed = true;
    for (QString const &path : written)
        removed = QFile::remove(path) && removed;
    if (m_target.isEmpty())
        return;
    QDir folder(m_target);
    if (folder.exists() && folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        removed = folder.rmdir(folder.absolutePath()) && removed;
    if (removed)
        qDebug() << "ppt2ImageFile removed successfully!";
    else
        qWarning() << "export output not fully removed from" << m_target;
}

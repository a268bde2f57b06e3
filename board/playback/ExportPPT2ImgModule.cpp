#include "playback/ExportPPT2ImgModule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QDir>
#include <QFile>
#include <QtDebug>

ExportPPT2ImgModule::ExportPPT2ImgModule(QObject *parent)
    : PageExportWorker(parent)
{
}

bool ExportPPT2ImgModule::exportPages(int tag, QString &failedPath)
{
    reportProgress(tag, 0);
    PageRenderer renderer(m_renderSize, PageRenderer::Form::Export);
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
        const bool saved = writeOutput(
            path, [&] { return image.save(path); }, exited);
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
    return true;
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

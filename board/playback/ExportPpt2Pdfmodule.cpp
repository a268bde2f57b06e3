#include "playback/ExportPpt2Pdfmodule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QtDebug>

#include <algorithm>
#include <memory>

namespace {

// A PDF printer's high resolution.
constexpr int PdfResolution = 1200;

std::unique_ptr<QPdfWriter> pdfFor(QString const &path, QSize pageSize)
{
    auto pdf = std::make_unique<QPdfWriter>(path);
    pdf->setResolution(PdfResolution);
    const double mm = PageRenderConstants::PdfMillimetresPerPixel;
    pdf->setPageSize(QPageSize(QSizeF(pageSize.width() * mm, pageSize.height() * mm), QPageSize::Millimeter));
    pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    return pdf;
}

// Scales the painter so that an image of pageSize fills the page.
void fitPage(QPainter &painter, QSize pageSize)
{
    const QRect viewport = painter.viewport();
    const float scale =
        float(std::min(double(viewport.width()) / pageSize.width(), double(viewport.height()) / pageSize.height()));
    painter.scale(scale, scale);
}

bool completed(QString const &path)
{
    return QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
}

} // namespace

ExportPpt2Pdfmodule::ExportPpt2Pdfmodule(QObject *parent)
    : PageExportWorker(parent)
{
}

bool ExportPpt2Pdfmodule::savePdf(QList<QPixmap> const &pixmaps)
{
    qDebug() << "import folder " << m_target;
    if (pixmaps.isEmpty())
        return true;
    const QSize pageSize = pixmaps.first().size();
    std::unique_ptr<QPdfWriter> pdf = pdfFor(m_target, pageSize);
    QPainter painter;
    if (pageSize.isEmpty() || !painter.begin(pdf.get()))
        return false;
    fitPage(painter, pageSize);
    for (int i = 0; i < pixmaps.size(); ++i) {
        if (i > 0)
            pdf->newPage();
        painter.drawPixmap(0, 0, pixmaps.at(i));
    }
    return painter.end() && completed(m_target);
}

bool ExportPpt2Pdfmodule::exportPages(int tag, QString &failedPath)
{
    reportProgress(tag, 0);
    failedPath = m_target;
    if (m_renderSize.isEmpty())
        return false;
    PageRenderer renderer(m_renderSize, PageRenderer::Form::Export);
    std::unique_ptr<QPdfWriter> pdf = pdfFor(m_target, m_renderSize);
    QPainter painter;
    bool exited = false;
    if (!writeOutput(
            m_target, [&] { return painter.begin(pdf.get()); }, exited))
        return false;
    if (exited)
        return true;
    fitPage(painter, m_renderSize);
    const int count = m_pageIds.size();
    for (int i = 0; i < count && shouldGoOn(tag); ++i) {
        if (i == m_currentIndex) {
            painter.drawImage(0, 0, m_currentImage);
        } else if (const std::shared_ptr<const PageSnapshot> page = m_pages.value(m_pageIds.at(i))) {
            painter.drawImage(0, 0, renderer.render(*page));
        }
        if (i != count - 1)
            pdf->newPage();
        const double fraction = double(i + 1) / count;
        if (fraction != 1.0)
            reportProgress(tag, fraction);
    }
    renderer.releasePage();
    return writeOutput(
        QString(), [&] { return painter.end() && completed(m_target); }, exited);
}

void ExportPpt2Pdfmodule::removeOutput(QStringList const &written)
{
    for (QString const &path : written) {
        QFile file(path);
        if (file.remove())
            qDebug() << "pptFile removed successfully!";
        else
            qDebug() << "pptFailed to remove file: " << file.errorString();
    }
}

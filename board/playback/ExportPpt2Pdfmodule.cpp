#include "playback/ExportPpt2Pdfmodule.h"

#include "playback/PageRenderConstants.h"
#include "playback/PageRenderer.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QtDebug>

#include <algorithm>

namespace {

// A PDF printer's high resolution.
constexpr int PdfResolution = 1200;

// A PDF for the target path, written beside it and put in its place by
// commit() only when every byte got there. The PDF engine does not look at
// what a write returns, so a short write (a full disk, a size limit) is
// caught here on its way to the file.
class PdfFile : public QIODevice
{
public:
    PdfFile(QString const &path, QSize pageSize)
        : m_file(path)
        , m_writer(this)
    {
        QIODevice::open(QIODevice::WriteOnly);
        m_writer.setResolution(PdfResolution);
        const double mm = PageRenderConstants::PdfMillimetresPerPixel;
        m_writer.setPageSize(QPageSize(QSizeF(pageSize.width() * mm, pageSize.height() * mm), QPageSize::Millimeter));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    QPdfWriter &writer() { return m_writer; }
    // Unbuffered, so that a short write shows in what the write returns.
    bool openFile() { return m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool commit() { return m_intact && m_file.commit(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 written = m_file.write(data, length);
        m_intact = m_intact && written == length;
        return written;
    }

private:
    QSaveFile m_file;
    QPdfWriter m_writer;
    bool m_intact = true;
};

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
    PdfFile pdf(m_target, pageSize);
    QPainter painter;
    if (pageSize.isEmpty() || !pdf.openFile() || !painter.begin(&pdf.writer()))
        return false;
    fitPage(painter, pageSize);
    for (int i = 0; i < pixmaps.size(); ++i) {
        if (i > 0)
            pdf.writer().newPage();
        painter.drawPixmap(0, 0, pixmaps.at(i));
    }
    return painter.end() && pdf.commit() && completed(m_target);
}

bool ExportPpt2Pdfmodule::exportPages(int tag, QString &failedPath)
{
    reportProgress(tag, 0);
    failedPath = m_target;
    if (m_renderSize.isEmpty())
        return false;
    PageRenderer renderer(m_renderSize, PageRenderer::Form::Export);
    // The PDF goes beside the target and takes its place once complete: a
    // file that was there stays as it was after a cancel or a failure, and
    // is not this export's to remove afterwards.
    const bool replaces = QFileInfo::exists(m_target);
    PdfFile pdf(m_target, m_renderSize);
    QPainter painter;
    bool exited = false;
    if (!writeOutput(
            QString(), [&] { return pdf.openFile() && painter.begin(&pdf.writer()); }, exited))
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
            pdf.writer().newPage();
        const double fraction = double(i + 1) / count;
        if (fraction != 1.0)
            reportProgress(tag, fraction);
    }
    renderer.releasePage();
    // A stopped run leaves no PDF with pages missing.
    if (!shouldGoOn(tag))
        return true;
    return writeOutput(
        replaces ? QString() : m_target, [&] { return painter.end() && pdf.commit() && completed(m_target); }, exited);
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

#pragma once

#include "playback/PageExportWorker.h"

#include <QList>
#include <QPixmap>

class QPagedPaintDevice;
class QPainter;

// Writes every page as one page of a single PDF file at the target path,
// the pages sized W x H pixels at 16.67 / 47.25 mm each. The file is written
// beside the target and takes its place only when it is complete.
class ExportPpt2Pdfmodule : public PageExportWorker
{
    Q_OBJECT
public:
    explicit ExportPpt2Pdfmodule(QObject *parent = nullptr);

    // Writes the pixmaps as the pages of a PDF at the target path, the page
    // set-up taken from the first one's size; nothing for an empty list.
    // False when the file cannot be written.
    bool savePdf(QList<QPixmap> const &pixmaps);

protected:
    bool exportPages(int tag, QString &failedPath) override;
    // The target file, when this export made it (one it replaced stays).
    void removeOutput(QStringList const &written) override;
};

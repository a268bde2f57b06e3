#pragma once

#include "playback/PageExportWorker.h"

// Writes every page as "<n>.png" into the target folder; the page on the
// board is its handed-over image. A file of that name that was in the folder
// before is replaced only once every page is written, so a cancel or a
// failure leaves it as it was.
class ExportPPT2ImgModule : public PageExportWorker
{
    Q_OBJECT
public:
    explicit ExportPPT2ImgModule(QObject *parent = nullptr);

protected:
    bool exportPages(int tag, QString &failedPath) override;
    // Every PNG this export made (not those it replaced), and the folder
    // when it is then empty.
    void removeOutput(QStringList const &written) override;
};

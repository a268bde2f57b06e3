/*
 * Picks a work folder that can be written and derives the other folder paths from it. The board's
 * dated folder is tried first, then the per-user location; the choice is made once, at
 * construction, and every unpack folder goes below it.
 */
#include "playback/DocumentFolders.h"

#include "canvas/commonToolkit.h"
#include "playback/DocumentSettings.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString below(QString const &folder, QString const &name)
{
    return folder + QLatin1String(DocumentSettings::FolderSeparator) + name;
}

bool makeWritable(QString const &folder)
{
    return !folder.isEmpty() && QDir().mkpath(folder) && QFileInfo(folder).isWritable();
}

QString makeWorkFolder()
{
    const QString guid = commonToolkit::GetNewGUID();
    const QString dated = commonToolkit::CONST_ResourceFolderPath;
    if (!dated.isEmpty()) {
        const QString work = below(dated, guid);
        if (makeWritable(work))
            return work;
    }
    const QString perUser = below(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
                                  QDate::currentDate().toString(QLatin1String(DocumentSettings::DatedFolderFormat)));
    const QString work = below(perUser, guid);
    qWarning() << "the board folder" << dated << "cannot be written; courseware goes below" << perUser;
    // Failure here only logs: the path is returned all the same, so a non-empty workFolder does
    // not prove that the folder exists.
    if (!makeWritable(work))
        qWarning() << "no work folder for courseware:" << work;
    return work;
}

} // namespace

// The work folder must stay the first member declared, since the other two paths are built from it
// during initialisation. The resource folder is only named here, not made on disk.
DocumentFolders::DocumentFolders()
    : m_workFolder(makeWorkFolder())
    , m_thumbnailFolder(below(m_workFolder, QLatin1String(DocumentSettings::ThumbnailFolderName)))
    , m_resourceFolder(below(m_workFolder, QLatin1String(DocumentSettings::ResourceFolderName)))
{
    QDir().mkpath(m_thumbnailFolder);
}

QString DocumentFolders::makeUnpackFolder() const
{
    // A fresh GUID for each call keeps the files of one unpacking apart from those of another.
    const QString folder = below(m_workFolder, commonToolkit::GetNewGUID());
    if (!QDir().mkpath(folder)) {
        qWarning() << "cannot make the unpack folder" << folder;
        return QString();
    }
    return folder;
}

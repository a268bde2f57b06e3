/*
 * Runs each import as one pool task and mirrors its progress in a list of rows. run() gives the
 * task an Import object, which converts, uploads and registers files one after another with
 * blocking requests. At every change of state Import hands a copy of the row to updateList() on
 * the GUI thread, which finds the row by its uuid and recounts. The list and counts are therefore
 * changed only there, while the pool side keeps its own row maps and set of visited folders.
 */
#include "CoursewareImportManager.h"

#include "AlibabaCloudReq.h"
#include "GuiCall.h"
#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace {

// The name and size keys serve both the list rows and the tree sent to the server; uuid and state
// belong to rows only, filePath and dtoList to the tree only.
const QString uuidKey = QStringLiteral("uuid");
const QString nameKey = QStringLiteral("resourceName");
const QString sizeKey = QStringLiteral("fileSize");
const QString stateKey = QStringLiteral("state");
const QString pathKey = QStringLiteral("filePath");
const QString entriesKey = QStringLiteral("dtoList");

// The empty entry list is a placeholder that walk() replaces once the folder's content is known.
QVariantMap folderEntry(const QFileInfo &folder)
{
    return {{nameKey, folder.completeBaseName()}, {pathKey, QString()}, {sizeKey, 0}, {entriesKey, QVariantList()}};
}

// Matches the exact text after the last dot. Only walk() asks this; importFile() takes the file it
// is given.
bool isTakenInFolders(const QFileInfo &file)
{
    const QString suffix = file.suffix();
    if (suffix == QLatin1String(SpaceConstants::coursewareSuffix))
        return true;
    for (const char *powerPoint : SpaceConstants::powerPointSuffixes) {
        if (suffix == QLatin1String(powerPoint))
            return true;
    }
    return false;
}

} // namespace

// One object serves one import. It never uses the manager directly on the pool thread, only passes
// the guarded pointer to callOnGui().
class CoursewareImportManager::Import
{
public:
    explicit Import(const QPointer<CoursewareImportManager> &manager)
        : m_manager(manager)
    {
    }

    // One file: converted unless it ends with ".oxlf", uploaded, registered
    // in the top folder.
    QVariantMap importFile(const QString &filePath) const
    {
        // The row is made before the slow steps, so the list shows the file while it is converted
        // and uploaded.
        QVariantMap row = newRow(QFileInfo(filePath));
        const QVariantMap upload = convertAndUpload(filePath, row);
        // The row already stands at error here, set by convertAndUpload().
        if (!ReplyMap::isSuccess(upload))
            return upload;
        const QVariantMap registration = HttpReq::instance()->addPlatformResources(
            QFileInfo(filePath).completeBaseName(), QStringLiteral("0"), QLatin1String(SpaceConstants::rootFolderId),
            SpaceConstants::uploadChannel, SpaceConstants::coursewareType,
            upload.value(QStringLiteral("data")).toString(), upload.value(sizeKey).toLongLong());
        // A single file counts as ended only once the server has registered it, not on its upload.
        report(row, ReplyMap::isSuccess(registration) ? SpaceConstants::importEnded : SpaceConstants::importError);
        return registration;
    }

    // A folder: every courseware and PowerPoint file below it uploaded, then
    // the tree registered at once.
    QVariantMap importFolder(const QString &path)
    {
        // cleanPath() drops a trailing slash: for "/home/lessons/" QFileInfo would otherwise see
        // an empty file name, and the root entry would have no name.
        const QFileInfo folder(QDir::cleanPath(path));
        QVariantMap root = folderEntry(folder);
        // The root counts as walked from the start, so a link below that leads back to it is not
        // followed.
        m_walked.insert(folder.canonicalFilePath());
        walk(path, root);
        // Files that failed are absent from the tree, and the reply to this one request is the
        // result of the whole import.
        return HttpReq::instance()->bulkImportResource(root);
    }

private:
    QVariantMap newRow(const QFileInfo &file) const
    {
        // The uuid ties later reports to this row; names cannot, since two folders may hold files
        // of the same name.
        QVariantMap row{{uuidKey, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                        {nameKey, file.completeBaseName()},
                        {sizeKey, file.size()},
                        {stateKey, QString()}};
        report(row, SpaceConstants::importImporting);
        return row;
    }

    void report(QVariantMap &row, const char *state) const
    {
        row.insert(stateKey, QLatin1String(state));
        // The lambda holds its own copy of the row, so a later change of state on the pool thread
        // cannot alter a report already handed over.
        callOnGui(m_manager, [row](CoursewareImportManager *manager) { manager->updateList(row); });
    }

    // The upload's reply, with "fileSize" of the file uploaded on success; a
    // failure turns the row to "error".
    QVariantMap convertAndUpload(const QString &filePath, QVariantMap &row) const
    {
        QString upload = filePath;
        if (!filePath.endsWith(QLatin1Char('.') + QLatin1String(SpaceConstants::coursewareSuffix))) {
            const QVariantMap converted = HttpReq::instance()->recvPPT(filePath);
            if (!ReplyMap::isSuccess(converted)) {
                report(row, SpaceConstants::importError);
                return converted;
            }
            // From here on the converted file is the one uploaded, and the source file is only the
            // origin of the row's name and size.
            upload = converted.value(QStringLiteral("data")).toString();
        }
        QVariantMap uploaded = AlibabaCloudReq::instance()->uploadFile(upload);
        if (!ReplyMap::isSuccess(uploaded)) {
            report(row, SpaceConstants::importError);
            return uploaded;
        }
        // Measured on the uploaded file: a 5 MB presentation converted to 3 MB is registered by
        // importFile() with 3 MB.
        uploaded.insert(sizeKey, QFileInfo(upload).size());
        return uploaded;
    }

    // Folders are followed as the file system lists them, links included,
    // but each real folder only once: a link back to a folder above ends there.
    void walk(const QString &folder, QVariantMap &entry)
    {
        QVariantList entries;
        const QStringList paths = Utils::instance()->getFileListByDir(folder);
        for (const QString &path : paths) {
            const QFileInfo info(path);
            if (info.isDir()) {
                if (m_walked.contains(info.canonicalFilePath()))
                    continue;
                // Marked before the descent; marked afterwards, a link inside the folder to itself
                // would recurse without end.
                m_walked.insert(info.canonicalFilePath());
                QVariantMap child = folderEntry(info);
                walk(path, child);
                entries.append(child);
            } else if (isTakenInFolders(info)) {
                QVariantMap row = newRow(info);
                const QVariantMap uploaded = convertAndUpload(path, row);
                // One failed file does not stop the walk; its row shows the error and the tree
                // goes on without it.
                if (!ReplyMap::isSuccess(uploaded))
                    continue;
                // The row ends on its upload, because the tree is registered only after the whole
                // walk.
                report(row, SpaceConstants::importEnded);
                entries.append(QVariantMap{{nameKey, info.completeBaseName()},
                                           {pathKey, uploaded.value(QStringLiteral("data")).toString()},
                                           {sizeKey, info.size()}});
            }
        }
        entry.insert(entriesKey, entries);
    }

    const QPointer<CoursewareImportManager> m_manager;
    // Canonical paths of the folders entered so far, shared by all levels of the recursion.
    QSet<QString> m_walked;
};

CoursewareImportManager::CoursewareImportManager(QObject *parent)
    : QObject(parent)
{
}

template <typename Work> void CoursewareImportManager::run(Work work)
{
    // Made before the task starts; it turns null if the manager is deleted while the import runs.
    const QPointer<CoursewareImportManager> guard(this);
    runReplyTask(
        this, [guard, work] { return work(Import(guard)); },
        [this](const QVariantMap &reply) {
            if (ReplyMap::isSuccess(reply))
                emit finished();
        });
}

void CoursewareImportManager::importFileHandled(const QString &filePath)
{
    run([filePath](const Import &import) { return import.importFile(filePath); });
}

void CoursewareImportManager::importFolderHandled(const QString &path)
{
    // Taken by value because importFolder() fills m_walked, and the temporary from run() cannot
    // bind to a non-const reference.
    run([path](Import import) { return import.importFolder(path); });
}

void CoursewareImportManager::updateList(const QVariantMap &row)
{
    const QString uuid = row.value(uuidKey).toString();
    auto known = std::find_if(m_list.begin(), m_list.end(), [&uuid](const QVariant &entry) {
        return entry.toMap().value(uuidKey).toString() == uuid;
    });
    if (known != m_list.end())
        *known = row;
    else
        m_list.append(row);
    emit listChanged();

    // Counted afresh from the rows on every report, so a replaced row is never counted twice. Five
    // rows with three ended, one failed and one still importing give 5, 3 and 1.
    m_totalCount = m_list.size();
    m_finishedCount = 0;
    m_errorCount = 0;
    for (const QVariant &entry : qAsConst(m_list)) {
        const QString state = entry.toMap().value(stateKey).toString();
        m_finishedCount += state == QLatin1String(SpaceConstants::importEnded);
        m_errorCount += state == QLatin1String(SpaceConstants::importError);
    }
    emit totalCountChanged();
    emit finishedCountChanged();
    emit errorCountChanged();
}

/*
 * Fetches a flat folder list and publishes it as a one-element list holding the root of the built
 * tree. search() empties the list first, so it stays empty while the request runs and after a
 * failure.
 */
#include "FileDirTreeManager.h"

#include "FileDirTree.h"
#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "RootFolderName.h"

FileDirTreeManager::FileDirTreeManager(QObject *parent)
    : QObject(parent)
{
}

void FileDirTreeManager::setResourceType(const int &type)
{
    m_resourceType = type;
    emit resourceTypeChanged();
}

void FileDirTreeManager::search()
{
    m_dirTree.clear();
    emit dirTreeChanged();
    const int resourceType = m_resourceType;
    const quint64 listing = ++m_listing;
    runReplyTask(
        this,
        [resourceType] {
            // Every folder of the type at once: page 0 of size 0, folders only.
            return HttpReq::instance()->page(0, 0, QString(), QString(), resourceType, QStringLiteral("1"));
        },
        [this, listing, resourceType](const QVariantMap &reply) {
            // A superseded listing drops its errors too.
            if (listing != m_listing)
                return;
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            const QVariantList folders =
                reply.value(QStringLiteral("data")).toMap().value(QStringLiteral("list")).toList();
            // The captured type names the root, so it matches the folders asked for even if the
            // property has changed since.
            m_dirTree.append(FileDirTree::build(folders, rootFolderName(resourceType)));
            emit dirTreeChanged();
        });
}

/*
 * Keeps the input and the result of a share dialog and sends its two requests. Each request copies
 * what it needs from the row and the fields before it leaves the GUI thread. Only the link request
 * writes its reply back, and only while the row count in m_sharing is still the one it started
 * with; openShareLink() then works on the stored link.
 */
#include "FileShareManager.h"

#include "HttpReq.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "SpaceConstants.h"
#include "model/FileModelItem.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

QVariantList makeTimeScopeList()
{
    const auto entry = [](const char *text, int timeScope) {
        return QVariantMap{{QStringLiteral("text"), FileShareManager::tr(text)},
                           {QStringLiteral("timeScope"), timeScope}};
    };
    // The numbers are the codes sent with the link request; the initial m_timeScope of 1 matches
    // the first entry, one day.
    return {entry("一天", 1), entry("一周", 2), entry("一月", 3), entry("永久", 4)};
}

} // namespace

FileShareManager::FileShareManager(QObject *parent)
    : QObject(parent)
    , m_timeScopeList(makeTimeScopeList())
{
    // A blank row owned by the manager, so that bindings find an object before the first real row
    // is set.
    setFileModelItem(new FileModelItem(this));
}

FileModelItem *FileShareManager::fileModelItem() const
{
    return m_item.data();
}

void FileShareManager::setFileModelItem(FileModelItem *item)
{
    // Without this the old row's deletion would still announce a change of the current one. A row
    // already destroyed reads as null here and has lost its connections.
    if (m_item)
        disconnect(m_item, &QObject::destroyed, this, nullptr);
    m_item = item;
    ++m_sharing;
    // QPointer is cleared before destroyed() is emitted, so whoever reacts to the signal reads
    // null. Destruction does not advance m_sharing; only this setter does.
    if (item)
        connect(item, &QObject::destroyed, this, &FileShareManager::fileModelItemChanged);
    emit fileModelItemChanged();
}

void FileShareManager::setPhone(const QString &phone)
{
    m_phone = phone;
    emit phoneChanged();
}

void FileShareManager::setShareLink(const QString &link)
{
    m_shareLink = link;
    emit shareLinkChanged();
}

void FileShareManager::setSharePwd(const QString &password)
{
    m_sharePwd = password;
    emit sharePwdChanged();
}

void FileShareManager::setEncrypted(const bool &encrypted)
{
    m_encrypted = encrypted;
    emit encryptedChanged();
}

void FileShareManager::setTimeScope(const int &timeScope)
{
    m_timeScope = timeScope;
    emit timeScopeChanged();
}

void FileShareManager::shareUrl()
{
    if (!m_item)
        return;
    // The row may be deleted while the request runs, so the lambda gets values and never touches
    // the row.
    const QString id = m_item->id();
    const bool encrypted = m_encrypted;
    const int timeScope = m_timeScope;
    const quint64 sharing = m_sharing;
    runReplyTask(
        this,
        [id, encrypted, timeScope] {
            return HttpReq::instance()->shareResource(id, SpaceConstants::shareResType, encrypted, timeScope);
        },
        [this, sharing](const QVariantMap &reply) {
            if (sharing != m_sharing)
                return; // the dialog shows another row by now
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            const QVariantMap data = reply.value(QStringLiteral("data")).toMap();
            setShareLink(data.value(QStringLiteral("shareLink")).toString());
            setSharePwd(data.value(QStringLiteral("sharePwd")).toString());
        });
}

void FileShareManager::phoneShare()
{
    if (!m_item)
        return;
    const QString id = m_item->id();
    const QString phone = m_phone;
    // No m_sharing check is needed: the reply changes no field, and a success is silent.
    runReplyTask(
        this, [id, phone] { return HttpReq::instance()->addWhiteBoardShareResources(id, phone); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply))
                emit error(reply);
        });
}

void FileShareManager::openShareLink() const
{
    // The link is server text: anything but a web address (file:, smb:, a
    // custom handler) would make the desktop run or open something local.
    const QUrl url(m_shareLink, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qInfo("FileShareManager: a share link that is no web address is not opened");
        return;
    }
    QDesktopServices::openUrl(url);
}

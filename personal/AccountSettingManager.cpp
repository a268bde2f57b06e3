/*
 * Holds the account page's values and moves them between the server and the page's properties.
 * Loading and saving each bundle several requests into one task, loadPage() and saveProfile(),
 * whose single reply is either the first failure or the final result; the manager's members are
 * touched only outside those tasks. getAllUserInfo() fills the page, getSubjects() refreshes the
 * subjects after the current phase has been changed, and updateUserInfo() sends the current values
 * back. A failed reply is passed on through error().
 */
#include "AccountSettingManager.h"

#include "AlibabaCloudReq.h"
#include "HttpReq.h"
#include "PersonalConstants.h"
#include "ReplyMap.h"
#include "ReplyTask.h"
#include "UserInfoRequest.h"
#include "Utils.h"

#include <QSet>

namespace {

const QLatin1String kFileScheme("file://");

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

QVariantMap data(const QVariantMap &reply)
{
    return reply.value(QStringLiteral("data")).toMap();
}

// The first entry, in list order, whose "id" is among `ids`; empty if none.
QVariantMap firstChosen(const QVariantList &entries, const QSet<qint64> &ids)
{
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        if (ids.contains(map.value(QStringLiteral("id")).toLongLong()))
            return map;
    }
    return QVariantMap();
}

// Gives the assembled page the shape of a server reply, so the receiver can test and unpack it
// just like a failure passed through from one of the requests.
QVariantMap success(const QVariantMap &data)
{
    return {{QStringLiteral("state"), QStringLiteral("1")}, {QStringLiteral("data"), data}};
}

// The whole page: profile, dictionaries and the user's current choices.
QVariantMap loadPage()
{
    HttpReq *http = HttpReq::instance();
    const QVariantMap userInfo = requestUserInfo(http);
    if (!ReplyMap::isSuccess(userInfo))
        return userInfo;
    const QVariantMap info = data(userInfo);
    const QVariantMap user = info.value(QStringLiteral("sessionUser")).toMap();
    // Phases and subjects share this one set of ids; the list it is matched against decides which
    // kind of choice is found.
    QSet<qint64> relationIds;
    const QVariantList relations = info.value(QStringLiteral("userRelateList")).toList();
    for (const QVariant &relation : relations)
        relationIds.insert(relation.toMap().value(QStringLiteral("dictDataConfigId")).toLongLong());

    const QVariantMap phases = http->getDictPhaseList();
    if (!ReplyMap::isSuccess(phases))
        return phases;
    const QVariantList phaseList = phases.value(QStringLiteral("data")).toList();
    const QVariantMap curPhase = firstChosen(phaseList, relationIds);

    QVariantList subjectList;
    QVariantMap curSubject;
    const QString phaseId = curPhase.value(QStringLiteral("id")).toString();
    // Subjects are asked for by phase. Without a chosen phase the request is skipped and the page
    // still succeeds, with an empty subject list and no current subject.
    if (!phaseId.isEmpty()) {
        const QVariantMap subjects = http->getSubjects(phaseId);
        if (!ReplyMap::isSuccess(subjects))
            return subjects;
        subjectList = subjects.value(QStringLiteral("data")).toList();
        curSubject = firstChosen(subjectList, relationIds);
    }
    return success({{QStringLiteral("userName"), text(user, "userName")},
                    {QStringLiteral("userIconPath"), text(user, "userIconPath")},
                    {QStringLiteral("schoolList"), info.value(QStringLiteral("schoolList")).toList()},
                    {QStringLiteral("phaseList"), phaseList},
                    {QStringLiteral("subjectList"), subjectList},
                    {QStringLiteral("curPhase"), curPhase},
                    {QStringLiteral("curSubject"), curSubject}});
}

// A copy of everything a save needs, taken before the task starts, so edits made on the page
// meanwhile do not reach a save already under way.
struct ProfileChange
{
    QString userName;
    QString avatar;     // sent unchanged unless a crop is to be uploaded
    QString avatarCrop; // a picture cropped in this run, uploaded first
    QString phaseId;
    QString subjectId;
};

QVariantMap saveProfile(const ProfileChange &change)
{
    QString avatar = change.avatar;
    // The upload comes first because the profile has to carry the address it returns. If it fails,
    // the function returns before the profile request, so the server's name and choices stay as
    // they were.
    if (!change.avatarCrop.isEmpty()) {
        const QVariantMap upload =
            AlibabaCloudReq::instance()->uploadFile(change.avatarCrop, PersonalConstants::avatarResourceType);
        if (!ReplyMap::isSuccess(upload))
            return upload;
        avatar = upload.value(QStringLiteral("data")).toString();
    }
    // Phase and subject are sent as the same kind of relation, the form in which loadPage() reads
    // them back from "userRelateList".
    const QVariantList relations{QVariantMap{{QStringLiteral("dictDataConfigId"), change.phaseId}},
                                 QVariantMap{{QStringLiteral("dictDataConfigId"), change.subjectId}}};
    return HttpReq::instance()->updateUserAndDict(change.userName, avatar, relations);
}

} // namespace

AccountSettingManager::AccountSettingManager(QObject *parent)
    : QObject(parent)
{
}

// Like the setters below, this emits on every call, even when the value is unchanged.
void AccountSettingManager::setUserName(const QString &userName)
{
    m_userName = userName;
    emit userNameChanged();
}

void AccountSettingManager::setUserIconPath(const QString &userIconPath)
{
    m_userIconPath = userIconPath;
    emit userIconPathChanged();
}

void AccountSettingManager::setSchoolList(const QVariantList &schoolList)
{
    m_schoolList = schoolList;
    emit schoolListChanged();
}

void AccountSettingManager::setPhaseList(const QVariantList &phaseList)
{
    m_phaseList = phaseList;
    emit phaseListChanged();
}

void AccountSettingManager::setSubjectList(const QVariantList &subjectList)
{
    m_subjectList = subjectList;
    emit subjectListChanged();
}

void AccountSettingManager::setCurPhase(const QVariantMap &curPhase)
{
    m_curPhase = curPhase;
    emit curPhaseChanged();
}

void AccountSettingManager::setCurSubject(const QVariantMap &curSubject)
{
    m_curSubject = curSubject;
    emit curSubjectChanged();
}

void AccountSettingManager::setLoading(bool loading)
{
    m_loading = loading;
    emit loadingChanged();
}

void AccountSettingManager::getAllUserInfo()
{
    // Emptied before the request, so values from an earlier load are not shown while it runs;
    // after a failure the page stays empty.
    setUserName(QString());
    setUserIconPath(QString());
    setSchoolList(QVariantList());
    setPhaseList(QVariantList());
    setSubjectList(QVariantList());
    setCurPhase(QVariantMap());
    setCurSubject(QVariantMap());
    runReplyTask(this, loadPage, [this](const QVariantMap &reply) {
        if (!ReplyMap::isSuccess(reply)) {
            emit error(reply);
            return;
        }
        const QVariantMap page = data(reply);
        setUserName(text(page, "userName"));
        setUserIconPath(text(page, "userIconPath"));
        // The lists are set before the current choices, so a slot called directly by
        // curPhaseChanged or curSubjectChanged already finds the new lists in place.
        setSchoolList(page.value(QStringLiteral("schoolList")).toList());
        setPhaseList(page.value(QStringLiteral("phaseList")).toList());
        setSubjectList(page.value(QStringLiteral("subjectList")).toList());
        setCurPhase(page.value(QStringLiteral("curPhase")).toMap());
        setCurSubject(page.value(QStringLiteral("curSubject")).toMap());
    });
}

void AccountSettingManager::getSubjects()
{
    // The old subjects belong to the previous phase, so the list and the choice are both dropped
    // at once. The reply refills the list only; the current subject stays empty until it is set
    // again.
    setSubjectList(QVariantList());
    setCurSubject(QVariantMap());
    // Read here and copied into the task, which therefore asks for the phase that was current at
    // the time of the call. Set the new phase before calling this.
    const QString phaseId = m_curPhase.value(QStringLiteral("id")).toString();
    runReplyTask(
        this, [phaseId] { return HttpReq::instance()->getSubjects(phaseId); },
        [this](const QVariantMap &reply) {
            if (!ReplyMap::isSuccess(reply)) {
                emit error(reply);
                return;
            }
            setSubjectList(reply.value(QStringLiteral("data")).toList());
        });
}

void AccountSettingManager::updateUserInfo()
{
    setLoading(true);
    ProfileChange change;
    change.userName = m_userName;
    change.avatar = m_userIconPath;
    // Only a local picture that Utils recognises as cropped is uploaded. Any other path, a remote
    // address included, stays in change.avatar and is sent as it is.
    if (m_userIconPath.startsWith(kFileScheme)) {
        const QString local = m_userIconPath.mid(kFileScheme.size());
        if (Utils::instance()->isCroppedImage(local))
            change.avatarCrop = local;
    }
    change.phaseId = m_curPhase.value(QStringLiteral("id")).toString();
    change.subjectId = m_curSubject.value(QStringLiteral("id")).toString();
    runReplyTask(
        this, [change] { return saveProfile(change); },
        [this](const QVariantMap &reply) {
            // Cleared before either signal and for both outcomes, so a failed save does not leave
            // the page loading and directly called slots already see it finished.
            setLoading(false);
            if (ReplyMap::isSuccess(reply))
                emit updateUserInfoSuccess();
            else
                emit error(reply);
        });
}

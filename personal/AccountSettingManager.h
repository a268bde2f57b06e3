#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Behind the account page of the settings dialog: the profile with the phase
// and subject dictionaries and the user's choices, the subjects of another
// phase, and saving the profile with a newly chosen avatar uploaded first.
// Requests run on the global thread pool and use only what they were handed;
// every property change happens on the GUI thread.
class AccountSettingManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString userIconPath READ userIconPath WRITE setUserIconPath NOTIFY userIconPathChanged)
    Q_PROPERTY(QVariantList schoolList READ schoolList WRITE setSchoolList NOTIFY schoolListChanged)
    Q_PROPERTY(QVariantList phaseList READ phaseList WRITE setPhaseList NOTIFY phaseListChanged)
    Q_PROPERTY(QVariantList subjectList READ subjectList WRITE setSubjectList NOTIFY subjectListChanged)
    Q_PROPERTY(QVariantMap curPhase READ curPhase WRITE setCurPhase NOTIFY curPhaseChanged)
    Q_PROPERTY(QVariantMap curSubject READ curSubject WRITE setCurSubject NOTIFY curSubjectChanged)
    Q_PROPERTY(bool loading READ loading WRITE setLoading NOTIFY loadingChanged)

public:
    explicit AccountSettingManager(QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    QString userIconPath() const { return m_userIconPath; }
    QVariantList schoolList() const { return m_schoolList; }
    QVariantList phaseList() const { return m_phaseList; }
    QVariantList subjectList() const { return m_subjectList; }
    QVariantMap curPhase() const { return m_curPhase; }
    QVariantMap curSubject() const { return m_curSubject; }
    bool loading() const { return m_loading; }

    // Each setter emits its signal on every call, also with an unchanged value.
    void setUserName(const QString &userName);
    void setUserIconPath(const QString &userIconPath);
    void setSchoolList(const QVariantList &schoolList);
    void setPhaseList(const QVariantList &phaseList);
    void setSubjectList(const QVariantList &subjectList);
    void setCurPhase(const QVariantMap &curPhase);
    void setCurSubject(const QVariantMap &curSubject);
    void setLoading(bool loading);

    // Empties the page, then fills it from the server (or emits error).
    Q_INVOKABLE void getAllUserInfo();
    // Empties the subjects, then loads those of curPhase.
    Q_INVOKABLE void getSubjects();
    // Saves nickname, avatar, phase and subject. Only a picture that this run
    // cropped ("file://" + a path from Utils::cropImage) is uploaded; any
    // other avatar text goes to the server unchanged.
    Q_INVOKABLE void updateUserInfo();

signals:
    void userNameChanged();
    void userIconPathChanged();
    void schoolListChanged();
    void phaseListChanged();
    void subjectListChanged();
    void curPhaseChanged();
    void curSubjectChanged();
    void loadingChanged();
    void error(const QVariantMap &err);
    void updateUserInfoSuccess();

private:
    QString m_userName;
    QString m_userIconPath;
    QVariantList m_schoolList;
    QVariantList m_phaseList;
    QVariantList m_subjectList;
    QVariantMap m_curPhase;
    QVariantMap m_curSubject;
    bool m_loading = false;
};

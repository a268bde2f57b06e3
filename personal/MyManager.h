#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Behind the user card: the signed-in teacher's nickname, avatar address and
// schools, and the exit login. Requests run on the global thread pool; every
// change reaches the properties on the GUI thread.
class MyManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName WRITE setUserName NOTIFY userNameChanged)
    Q_PROPERTY(QString userIconPath READ userIconPath WRITE setUserIconPath NOTIFY userIconPathChanged)
    Q_PROPERTY(QVariantList schoolList READ schoolList WRITE setSchoolList NOTIFY schoolListChanged)

public:
    explicit MyManager(QObject *parent = nullptr);

    QString userName() const { return m_userName; }
    QString userIconPath() const { return m_userIconPath; }
    QVariantList schoolList() const { return m_schoolList; }

    // Each setter emits its signal on every call, also with an unchanged value.
    void setUserName(const QString &userName);
    void setUserIconPath(const QString &userIconPath);
    void setSchoolList(const QVariantList &schoolList);

    // Fetches the user information (or emits error).
    Q_INVOKABLE void getUserInfo();
    // Ends the login on the server; on success empties the token and emits
    // exitLoginSuccess, else emits error and keeps the token.
    Q_INVOKABLE void exitLogin();

signals:
    void userNameChanged();
    void userIconPathChanged();
    void schoolListChanged();
    void error(const QVariantMap &err);
    void exitLoginSuccess();

private:
    QString m_userName;
    QString m_userIconPath;
    QVariantList m_schoolList;
};

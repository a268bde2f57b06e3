#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

// The signed-in user's name and avatar address as the side bar shows them
// (QML singleton "MyInfo" of module "GlobalModule").
class MyInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString userName READ userName NOTIFY userNameChanged)
    Q_PROPERTY(QString userIconPath READ userIconPath NOTIFY userIconPathChanged)

public:
    explicit MyInfo(QObject *parent = nullptr);

    QString userName() const;
    QString userIconPath() const;
    // Store the value and always emit the matching notify signal.
    void setUserName(const QString &name);
    void setUserIconPath(const QString &path);

    // Fetches the user information of the current token in a pool task. Only
    // the newest fetch applies its result, so a slow earlier reply can never
    // overwrite a later user.
    Q_INVOKABLE void getUserInfo();
    // Forgets the shown user (after a logout); fetches still running are dropped.
    void clearUser();

    // Whether an avatar address may be loaded: only web addresses are.
    Q_INVOKABLE bool isWebAddress(const QString &address) const;

signals:
    void userNameChanged();
    void userIconPathChanged();
    void sigUserInfo(QString name, QString pimap);
    void error(QVariantMap err);

private:
    void apply(const QVariantMap &result);

    QString m_userName;
    QString m_userIconPath;
    quint64 m_latestFetch = 0;
};

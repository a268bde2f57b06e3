#pragma once

#include <QMutex>
#include <QObject>
#include <QString>

// The shell's token, version and design-ratio holder. Request tasks read the
// token on pool threads while the GUI thread may set a new one, so the token
// is read and written under a lock.
class Global : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString token READ token NOTIFY tokenChanged)
    Q_PROPERTY(QString versionCode READ versionCode CONSTANT)
    Q_PROPERTY(QString versionName READ versionName CONSTANT)
    Q_PROPERTY(double ratio READ ratio WRITE setRatio)

public:
    // The first call creates the object with parent; later calls return it.
    static Global *instance(QObject *parent = nullptr);

    QString token() const;
    // Stores the token and always emits tokenChanged(), also for the same or an empty value.
    void setToken(const QString &token);

    QString versionCode() const;
    QString versionName() const;

    double ratio() const;
    void setRatio(double ratio);

signals:
    void tokenChanged();

private:
    explicit Global(QObject *parent);

    mutable QMutex m_tokenLock;
    QString m_token;
    const QString m_versionCode;
    const QString m_versionName;
    double m_ratio = 1.0;
};

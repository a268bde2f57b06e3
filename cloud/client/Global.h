#pragma once

#include <QMutex>
#include <QObject>
#include <QRect>
#include <QString>

// The plug-in's shared store: the login token and the plug-in's folders, plus
// the version and window data the personal centre keeps. One instance per
// plug-in, created by the plug-in root. The token is read by request tasks on
// pool threads while the GUI thread may set it; both sides are serialised.
class Global : public QObject
{
    Q_OBJECT
    // Cloud space
    Q_PROPERTY(QString token READ token WRITE setToken NOTIFY tokenChanged)
    // Personal centre
    Q_PROPERTY(QString m_token READ token NOTIFY tokenChanged)
    Q_PROPERTY(QString versionCode READ versionCode NOTIFY versionCodeChanged)
    Q_PROPERTY(QString versionName READ versionName NOTIFY versionNameChanged)
    Q_PROPERTY(QString configFile READ configFile CONSTANT)
    Q_PROPERTY(QString installPackDir READ installPackDir CONSTANT)
    Q_PROPERTY(QString tempDir READ tempDir CONSTANT)
    Q_PROPERTY(QRect parentRect READ parentRect NOTIFY parentRectChanged)

public:
    // The first call creates the store with `parent`; later calls ignore it.
    static Global *instance(QObject *parent = nullptr);

    QString token() const;
    void setToken(const QString &token);

    QString versionCode() const;
    void setVersionCode(const QString &code);
    QString versionName() const;
    void setVersionName(const QString &name);
    QRect parentRect() const;
    void setParentRect(const QRect &rect);

    QString configFile() const { return m_configFile; }
    QString installPackDir() const { return m_installPackDir; }
    QString tempDir() const { return m_tempDir; }

signals:
    void tokenChanged();
    void versionCodeChanged();
    void versionNameChanged();
    void parentRectChanged();

private:
    explicit Global(QObject *parent);

    // Field access under the lock; the setters emit their signal every time.
    template <typename Value> Value read(const Value &field) const;
    template <typename Value> void write(Value &field, const Value &value, void (Global::*changed)());

    mutable QMutex m_mutex;
    QString m_token;
    QString m_versionCode;
    QString m_versionName;
    QRect m_parentRect;
    const QString m_configFile;
    const QString m_installPackDir;
    const QString m_tempDir;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

class FileModelItem;

// The state of one share dialog (QML type "FileShareManager") and its two
// requests: a link (with or without password, for a time scope) and a share
// to a phone number.
//
// The shared row belongs to its list, which deletes it at the next listing:
// the manager holds it guarded, reads null once it is gone, and then sends
// nothing. Link replies of a row shared before the last setFileModelItem are
// dropped, so the dialog never shows another file's link. The password is
// never logged.
class FileShareManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(FileModelItem *fileModelItem READ fileModelItem WRITE setFileModelItem NOTIFY fileModelItemChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString shareLink READ shareLink WRITE setShareLink NOTIFY shareLinkChanged)
    Q_PROPERTY(QString sharePwd READ sharePwd WRITE setSharePwd NOTIFY sharePwdChanged)
    Q_PROPERTY(bool encrypted READ encrypted WRITE setEncrypted NOTIFY encryptedChanged)
    Q_PROPERTY(QVariantList timeScopeList READ timeScopeList CONSTANT)
    Q_PROPERTY(int timeScope READ timeScope WRITE setTimeScope NOTIFY timeScopeChanged)

public:
    explicit FileShareManager(QObject *parent = nullptr);

    FileModelItem *fileModelItem() const;
    void setFileModelItem(FileModelItem *item);
    QString phone() const { return m_phone; }
    void setPhone(const QString &phone);
    QString shareLink() const { return m_shareLink; }
    void setShareLink(const QString &link);
    QString sharePwd() const { return m_sharePwd; }
    void setSharePwd(const QString &password);
    bool encrypted() const { return m_encrypted; }
    void setEncrypted(const bool &encrypted);
    QVariantList timeScopeList() const { return m_timeScopeList; }
    int timeScope() const { return m_timeScope; }
    void setTimeScope(const int &timeScope);

    Q_INVOKABLE void shareUrl();
    Q_INVOKABLE void phoneShare();
    // Opens the link with the desktop's handler, http and https links only.
    Q_INVOKABLE void openShareLink() const;

signals:
    void fileModelItemChanged();
    void phoneChanged();
    void shareLinkChanged();
    void sharePwdChanged();
    void encryptedChanged();
    void timeScopeChanged();
    void error(QVariantMap err);

private:
    QPointer<FileModelItem> m_item;
    QString m_phone;
    QString m_shareLink;
    QString m_sharePwd;
    bool m_encrypted = false;
    const QVariantList m_timeScopeList;
    int m_timeScope = 1;
    // Counts the rows handed to the manager; a link reply for an earlier one is dropped.
    quint64 m_sharing = 0;
};

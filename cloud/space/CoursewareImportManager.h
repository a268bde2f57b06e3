#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// Imports local courseware into the cloud space (QML singleton
// "CoursewareImportManager"): one file, or a folder with everything below it.
// PowerPoint files are converted first; every file is uploaded to object
// storage and registered on the cloud server, a single file in the top
// folder, a folder as one tree. Each imported file is a row of the transfer
// list {"uuid", "resourceName", "fileSize", "state"}, kept for the plug-in's
// life; imports run side by side and share the list and its counts.
class CoursewareImportManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList list READ list NOTIFY listChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY totalCountChanged)
    Q_PROPERTY(int finishedCount READ finishedCount NOTIFY finishedCountChanged)
    Q_PROPERTY(int errorCount READ errorCount NOTIFY errorCountChanged)

public:
    explicit CoursewareImportManager(QObject *parent = nullptr);

    QVariantList list() const { return m_list; }
    int totalCount() const { return m_totalCount; }
    int finishedCount() const { return m_finishedCount; }
    int errorCount() const { return m_errorCount; }

    Q_INVOKABLE void importFileHandled(const QString &filePath);
    Q_INVOKABLE void importFolderHandled(const QString &path);

    // Stores a report of one row (a new row, or a later report of a known
    // one, which replaces it in place) and recounts. GUI thread.
    void updateList(const QVariantMap &row);

signals:
    void listChanged();
    void totalCountChanged();
    void finishedCountChanged();
    void errorCountChanged();
    // An import whose last request (the registration) succeeded.
    void finished();

private:
    // The pool side of one import: makes the rows and hands every report to
    // the GUI thread in the order made.
    class Import;

    template <typename Work> void run(Work work);

    QVariantList m_list;
    int m_totalCount = 0;
    int m_finishedCount = 0;
    int m_errorCount = 0;
};

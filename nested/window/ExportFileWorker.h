#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

// Writes the nested board's page pictures: into an existing folder one PNG per
// page ("第<n>页.png"), else, for a path ending in .png, .jpg or .bmp, the
// first picture to that file. Every write is checked; the files that could
// not be written are kept for the caller.
class ExportFileWorker : public QObject
{
    Q_OBJECT
public:
    void mSetPixmapList(QList<QPixmap> *pictures) { mPictures = pictures; }
    void mSetSavePath(QString const &path) { mSavePath = path; }
    // The files not written by the last run, and how many it meant to write
    // (0 when the save path was neither a folder nor a picture file).
    QStringList const &failedFiles() const { return mFailed; }
    int expectedFiles() const { return mExpected; }

signals:
    void progressChanged(int written);
    void workFinished();

public slots:
    void startWorker();

private:
    void save(QPixmap const &picture, QString const &file);

    QList<QPixmap> *mPictures = nullptr;
    QString mSavePath;
    QStringList mFailed;
    int mExpected = 0;
};

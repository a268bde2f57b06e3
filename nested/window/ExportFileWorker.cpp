/*
 * Saves the pictures one after another inside startWorker and reports them through progressChanged
 * and workFinished. The list is borrowed by pointer, so it must outlive the run.
 */
#include "ExportFileWorker.h"

#include <QDebug>
#include <QFileInfo>

void ExportFileWorker::startWorker()
{
    mFailed.clear();
    mExpected = 0;
    // Returns without workFinished, so a caller that waits for that signal must not start a run
    // with no pictures or an empty path.
    if (!mPictures || mPictures->isEmpty() || mSavePath.isEmpty())
        return;
    // A folder is always written page by page, whatever its name ends with.
    if (QFileInfo(mSavePath).isDir()) {
        mExpected = mPictures->size();
        for (int i = 0; i < mPictures->size(); ++i) {
            save(mPictures->at(i), QStringLiteral("%1/第%2页.png").arg(mSavePath).arg(i + 1));
            // A page that failed counts as well; failedFiles() tells them apart.
            emit progressChanged(i + 1);
        }
        emit workFinished();
        return;
    }
    QString const suffix = mSavePath.mid(mSavePath.lastIndexOf(QLatin1Char('.')) + 1);
    if (mSavePath.contains(QLatin1Char('.')) &&
        (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("bmp"))) {
        mExpected = 1;
        save(mPictures->first(), mSavePath);
        emit progressChanged(1);
    }
    emit workFinished();
}

void ExportFileWorker::save(QPixmap const &picture, QString const &file)
{
    if (picture.save(file))
        return;
    qWarning().noquote() << "ExportFileWorker: could not write" << file;
    mFailed.append(file);
}

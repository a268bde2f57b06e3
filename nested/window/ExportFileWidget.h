#pragma once

#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>

class ExportFileWorker;
class FFrame_1;
class QLabel;
class QPushButton;
class QSlider;
class QThread;
class QHBoxLayout;
class QVBoxLayout;

// The card over the nested board while its pages are written as pictures:
// a bar and "正在导出<page>/<pages>" while it runs, then "导出完成" (or, when
// pages could not be written, "导出失败 <failed>/<pages>") with buttons to
// close it or to open the chosen folder.
class ExportFileWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ExportFileWidget(QWidget *parent = nullptr);
    ~ExportFileWidget() override;

    // Writes the pictures into `path`; an empty list starts nothing.
    void saveFile(QList<QPixmap> pictures, QString const &path);
    void show();

signals:
    void threadFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onValueChanged(int value);
    void onExportFileWorkerFinished();
    void onCancelBtnClicked();
    void onShowFileBtnClicked();

private:
    void buildForm();
    void initWidget();
    void resizeWidget();
    void deleteThread();

    FFrame_1 *mFrame = nullptr;
    QVBoxLayout *mCardLayout = nullptr;
    QHBoxLayout *mTitleRow = nullptr;
    QHBoxLayout *mTextRow = nullptr;
    QHBoxLayout *mButtonRow = nullptr;
    QHBoxLayout *mButtons = nullptr;
    QVBoxLayout *mTexts = nullptr;
    QPushButton *mClose = nullptr;
    QLabel *mIcon = nullptr;
    QLabel *mTitle = nullptr;
    QSlider *mSlider = nullptr;
    QLabel *mNull = nullptr;
    QLabel *mNull2 = nullptr;
    QLabel *mText = nullptr;
    QLabel *mProgress = nullptr;
    QPushButton *mCancel = nullptr;
    QPushButton *mShowFile = nullptr;
    QThread *mThread = nullptr;
    ExportFileWorker *mWorker = nullptr;
    QString mSavePath;
    QList<QPixmap> mPictures;
};

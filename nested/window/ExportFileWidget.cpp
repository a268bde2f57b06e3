/*
 * Shows a card that follows the saving of page pictures and reports how it ended. saveFile keeps
 * the pictures, lends them to the worker and starts the thread, whose start signal sets the worker
 * going. Progress moves the slider, and the slider's value change in turn restyles the bar and
 * rewrites the texts. When the worker finishes, or the user cancels, deleteThread removes worker
 * and thread, so a card serves one export. The card deletes itself once it is closed.
 */
#include "ExportFileWidget.h"
#include "CommonUITool.h"
#include "ExportFileWorker.h"
#include "FFrame_1.h"
#include "NestedKit.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSlider>
#include <QSpacerItem>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

char const *const ClosePicture = ":/Nestra/images/mbox/guanbi@2x.png";
char const *const CloseHoverPicture = ":/Nestra/images/mbox/guanbi2@2x.png";
char const *const ExportIcon = ":/Nestra/images/ExportFile/daochu@2x.png";
// The same blue is written out in the style sheets of the title, the progress text and the
// show-file button, so a change here must be repeated there.
const QColor BarBlue(20, 134, 250);

// The title and the progress text pass 72, which on QFont's 0 to 99 scale lies between DemiBold
// (63) and Bold (75).
QFont pixelFont(int designPixels, int weight = QFont::Normal)
{
    QFont font;
    font.setPixelSize(sized(designPixels));
    font.setWeight(weight);
    return font;
}

QLabel *label(QWidget *parent, char const *name, char const *style = nullptr)
{
    auto *made = new QLabel(parent);
    made->setObjectName(QLatin1String(name));
    if (style)
        made->setStyleSheet(QLatin1String(style));
    return made;
}

PPushButton_Basic *button(QWidget *parent, char const *name)
{
    auto *made = new PPushButton_Basic(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}
} // namespace

// The order matters: buildForm makes the widgets, initWidget fills and connects them, and
// resizeWidget ends by styling the slider through onValueChanged.
ExportFileWidget::ExportFileWidget(QWidget *parent)
    : QWidget(parent)
{
    buildForm();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The card covers its whole parent, so its background is transparent and the board stays
    // visible around the frame.
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
    setPalette(palette);
    initWidget();
    resizeWidget();
}

ExportFileWidget::~ExportFileWidget()
{
    // Runs before the members are destroyed, while mPictures, to which the worker holds a pointer,
    // still exists.
    deleteThread();
}

void ExportFileWidget::buildForm()
{
    setObjectName(QStringLiteral("ExportFile"));
    setWindowTitle(QStringLiteral("Form"));
    mFrame = new FFrame_1(this);
    mFrame->setObjectName(QStringLiteral("frame"));
    mCardLayout = new QVBoxLayout(mFrame);
    mCardLayout->setObjectName(QStringLiteral("verticalLayout_3"));

    auto *closeRow = new QHBoxLayout;
    closeRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    // The expanding spacer pushes the close button to the right edge.
    closeRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mClose = button(mFrame, "pClose");
    mClose->setStyleSheet(QStringLiteral("QPushButton{\nborder: none;\nborder-image: url(\"%1\");\n}\n\n"
                                         "QPushButton::hover{\nborder-image: url(\"%2\");\n}")
                              .arg(QLatin1String(ClosePicture), QLatin1String(CloseHoverPicture)));
    closeRow->addWidget(mClose);
    mCardLayout->addLayout(closeRow);

    mTitleRow = new QHBoxLayout;
    mTitleRow->setObjectName(QStringLiteral("horizontalLayout"));
    mTitleRow->setContentsMargins(0, 0, 0, 0);
    mIcon = label(mFrame, "label_icon");
    mIcon->setScaledContents(true);
    mTitleRow->addWidget(mIcon);
    auto *titleColumn = new QVBoxLayout;
    titleColumn->setObjectName(QStringLiteral("verticalLayout"));
    titleColumn->setContentsMargins(0, 0, 0, 0);
    mTitle = label(mFrame, "label_title", "QLabel{\ncolor: rgb(20,134,250);\n}");
    titleColumn->addWidget(mTitle);
    // Takes up the spare height, which keeps the title at the top of the column and the slider at
    // the bottom.
    titleColumn->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    mSlider = new QSlider(Qt::Horizontal, mFrame);
    mSlider->setObjectName(QStringLiteral("horizontalSlider"));
    mSlider->setRange(0, 100);
    mSlider->setPageStep(1);
    mSlider->setValue(0);
    mSlider->setTracking(true);
    titleColumn->addWidget(mSlider);
    mTitleRow->addLayout(titleColumn, 1);
    mTitleRow->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mCardLayout->addLayout(mTitleRow);

    mTextRow = new QHBoxLayout;
    mTextRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    mNull = label(mFrame, "label_null");
    mTextRow->addWidget(mNull);
    auto *textOuter = new QVBoxLayout;
    textOuter->setObjectName(QStringLiteral("verticalLayout_2"));
    mTexts = new QVBoxLayout;
    mTexts->setObjectName(QStringLiteral("verticalLayout_4"));
    mText = label(mFrame, "label_text", "QLabel{\ncolor: rgb(68, 68, 68);\n}");
    mProgress = label(mFrame, "label_progress", "QLabel{\ncolor: rgb(20,134,250);\n}");
    mTexts->addWidget(mText);
    mTexts->addWidget(mProgress);
    mTexts->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    textOuter->addLayout(mTexts);
    mTextRow->addLayout(textOuter, 1);
    mCardLayout->addLayout(mTextRow, 1);

    mButtonRow = new QHBoxLayout;
    mButtonRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    mNull2 = label(mFrame, "label_null_2");
    mButtonRow->addWidget(mNull2);
    mButtons = new QHBoxLayout;
    mButtons->setObjectName(QStringLiteral("horizontalLayout_4"));
    mCancel = button(mFrame, "pCancel");
    mShowFile = button(mFrame, "pShowFile");
    mButtons->addWidget(mCancel);
    mButtons->addWidget(mShowFile);
    mButtons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mButtonRow->addLayout(mButtons);
    mCardLayout->addLayout(mButtonRow);
}

void ExportFileWidget::initWidget()
{
    mFrame->mSetBackgroudColor(Qt::white);
    mCardLayout->setSpacing(0);
    mIcon->setPixmap(QPixmap(QLatin1String(ExportIcon)));
    // Replaces the 0 to 100 of buildForm. A maximum of 0 stands for an export that has not
    // started: onValueChanged then leaves the texts alone and does not divide.
    mSlider->setRange(0, 0);
    mTitle->setText(tr("导出文件"));
    mCancel->setText(tr("取消导出"));
    mShowFile->setText(tr("查看本地文件"));
    connect(mCancel, &QPushButton::clicked, this, &ExportFileWidget::onCancelBtnClicked);
    connect(mShowFile, &QPushButton::clicked, this, &ExportFileWidget::onShowFileBtnClicked);
    // No explicit cleanup is needed here, since the destructor calls deleteThread.
    connect(mClose, &QPushButton::clicked, this, &QObject::deleteLater);
    // The direct connection restyles the bar and updates the texts before the slider's setValue
    // returns.
    connect(mSlider, &QSlider::valueChanged, this, &ExportFileWidget::onValueChanged, Qt::DirectConnection);
    // The worker stays on this thread: the thread's start only queues its run.
    mThread = new QThread;
    // Thread and worker are made without a parent, so deleteThread has to free both.
    mWorker = new ExportFileWorker;
    connect(mThread, &QThread::started, mWorker, &ExportFileWorker::startWorker);
    connect(mWorker, &ExportFileWorker::progressChanged, mSlider, &QSlider::setValue);
    connect(mWorker, &ExportFileWorker::workFinished, this, &ExportFileWidget::onExportFileWorkerFinished);
}

void ExportFileWidget::resizeWidget()
{
    mCardLayout->setContentsMargins(sized(34), sized(16), sized(16), sized(28));
    mFrame->setFixedSize(sized(496), sized(276));
    int const radius = sized(12);
    mFrame->mSetBordRadius(radius, radius, radius, radius);
    // The two empty labels match the icon's size, so with the equal row spacing all three rows
    // begin their second column at the same place: 34 + 58 + 32 = 124 design pixels from the
    // frame's left edge.
    for (QLabel *square : {mIcon, mNull, mNull2})
        square->setFixedSize(sized(58), sized(58));
    mSlider->setFixedSize(sized(324), sized(14));
    mCancel->setFixedSize(sized(100), sized(42));
    mCancel->setFont(pixelFont(16));
    mCancel->setStyleSheet(QStringLiteral("QPushButton{border: %1px solid rgb(224, 224, 224);color: rgb(102, 102, "
                                          "102);background: white;border-radius: %2px;}")
                               .arg(sized(1))
                               .arg(sized(4)));
    mShowFile->setFixedSize(sized(134), sized(42));
    mShowFile->setFont(pixelFont(16));
    mShowFile->setStyleSheet(
        QStringLiteral("QPushButton{border: none;color: white;background: rgb(20,134,250);border-radius: %1px;}")
            .arg(sized(4)));
    mClose->setFixedSize(sized(18), sized(18));
    mTitle->setFont(pixelFont(20, 72));
    mText->setFont(pixelFont(14));
    mProgress->setFont(pixelFont(22, 72));
    for (QHBoxLayout *row : {mTitleRow, mTextRow, mButtonRow})
        row->setSpacing(sized(32));
    mButtons->setSpacing(sized(20));
    mTexts->setContentsMargins(0, sized(20), 0, 0);
    mTexts->setSpacing(sized(10));
    // Gives the bar its first style; the maximum is still 0, so no text is written.
    onValueChanged(mSlider->value());
}

void ExportFileWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the fixed-size frame centred: a frame 496 wide in a card 1920 wide goes to x = (1920 -
    // 496) / 2 = 712.
    mFrame->move((width() - mFrame->width()) / 2, (height() - mFrame->height()) / 2);
}

void ExportFileWidget::saveFile(QList<QPixmap> pictures, QString const &path)
{
    // The member keeps the list alive after this call returns; the worker gets only its address,
    // so the list must not change or go away while the worker exists.
    mPictures = pictures;
    // Also the way out after a finished or cancelled export, when both pointers are null. With no
    // pictures the thread never starts and no finish is reported.
    if (!mThread || !mWorker || mPictures.isEmpty())
        return;
    mSavePath = path;
    // One slider step per picture; onValueChanged takes its total from this maximum.
    mSlider->setMaximum(mPictures.size());
    mWorker->mSetPixmapList(&mPictures);
    mWorker->mSetSavePath(path);
    mThread->start(QThread::InheritPriority);
}

// QWidget::show is not virtual, so a call through a QWidget pointer would show the card without
// hiding these two buttons. During the export only the cancel button remains.
void ExportFileWidget::show()
{
    QWidget::show();
    mClose->hide();
    mShowFile->hide();
}

void ExportFileWidget::onValueChanged(int value)
{
    // At 0 the filled part is fully transparent, so no blue shows before the first progress.
    QColor const bar = value != 0 ? BarBlue : QColor(0, 0, 0, 0);
    QString const gap(51, QLatin1Char(' '));
    // The whole style sheet is rebuilt on each change because the bar's colour is part of it. The
    // radius of 7 is half the slider's height of 14 design pixels, which makes round ends, and the
    // handle has no width, so the slider looks like a progress bar.
    mSlider->setStyleSheet(
        QStringLiteral("QSlider{ border-radius: %1px; background: rgb(199,226,254);  margin: 0 0 0 0; }")
            .arg(sized(7)) +
        gap +
        QStringLiteral("QSlider::groove:horizontal{ border: 1px solid transparent; height: %1px; }").arg(sized(8)) +
        gap +
        QStringLiteral("QSlider::add-page:horizontal{background: transparent; margin-left: %1px; margin-right: %1px; }")
            .arg(sized(3)) +
        gap +
        QStringLiteral("QSlider::sub-page:horizontal{ background-color: rgba(%1,%2,%3,%4); border-radius: %5px; "
                       "margin-left: %6px; margin-right: %6px; }")
            .arg(bar.red())
            .arg(bar.green())
            .arg(bar.blue())
            .arg(bar.alpha())
            .arg(sized(5))
            .arg(sized(3)) +
        gap + QStringLiteral("QSlider::handle:horizontal{ background-color: transparent; width: 0px;") +
        QString(49, QLatin1Char(' ')) + QStringLiteral("}"));
    int const maximum = mSlider->maximum();
    if (maximum == 0)
        return;
    // With 5 pictures, value 2 gives 2 * 100 / 5 = 40 percent and the text "3/5", as the picture
    // being worked on is counted from 1. Value 5 gives 100 percent and the finished text.
    // Fractions are cut off: 1 of 3 shows 33.
    int const percent = value * 100 / maximum;
    mText->setText(value >= maximum ? tr("导出完成")
                                    : QStringLiteral("%1%2/%3").arg(tr("正在导出")).arg(value + 1).arg(maximum));
    mProgress->setText(QStringLiteral("%1%").arg(percent));
}

void ExportFileWidget::onExportFileWorkerFinished()
{
    // The counts are read before deleteThread frees the worker. If the worker expected no files at
    // all, all pages count as failed.
    int const pages = mPictures.size();
    int const expected = mWorker ? mWorker->expectedFiles() : pages;
    int const failed = expected == 0 ? pages : (mWorker ? mWorker->failedFiles().size() : 0);
    deleteThread();
    // A failed page is never reported as done.
    if (failed > 0) {
        // Overwrites the texts left by the last progress step. With 5 expected and 2 failed, it
        // shows 2/5 and (5 - 2) * 100 / 5 = 60 percent. The total cannot be 0 here: if nothing was
        // expected it equals the page count, which is then the failure count too.
        int const total = expected == 0 ? pages : expected;
        mText->setText(tr("导出失败 %1/%2").arg(failed).arg(total));
        mProgress->setText(QStringLiteral("%1%").arg((total - failed) * 100 / total));
    }
    // Only the caption changes; the click still runs onCancelBtnClicked, where deleteThread now
    // finds nothing to free.
    mCancel->setText(tr("关闭"));
    mShowFile->show();
    mClose->show();
    emit threadFinished();
}

// Can be called repeatedly, since each pointer is cleared after its object is freed. The signals
// are cut first, so that no progress or finish reaches the card during the teardown.
void ExportFileWidget::deleteThread()
{
    if (mWorker) {
        disconnect(mWorker, &ExportFileWorker::progressChanged, mSlider, &QSlider::setValue);
        disconnect(mWorker, &ExportFileWorker::workFinished, this, &ExportFileWidget::onExportFileWorkerFinished);
        delete mWorker;
        mWorker = nullptr;
    }
    if (mThread) {
        mThread->quit();
        // The thread must have ended before it is deleted, as Qt aborts the program when a running
        // QThread is destroyed.
        mThread->wait();
        delete mThread;
        mThread = nullptr;
    }
}

void ExportFileWidget::onCancelBtnClicked()
{
    // Stops the export at once instead of waiting for the destructor; a start still queued for the
    // worker is dropped along with it.
    deleteThread();
    deleteLater();
}

void ExportFileWidget::onShowFileBtnClicked()
{
    // The card lives on until the event loop deletes it, so this keeps a second click from opening
    // the folder again.
    mShowFile->setEnabled(false);
    QString path = mSavePath;
    QFileInfo const target(path);
    if (!target.isDir() && !target.isFile())
        path = QStringLiteral("/");
    // Cuts the last part of the path, so "/a/b" opens "/a", the folder that holds the export. If
    // the export folder is gone, the path "/" becomes empty here and nothing is opened.
    path = path.left(path.lastIndexOf(QLatin1Char('/')));
    qDebug() << "ExportFileWidget open folder" << path;
    if (!path.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    onCancelBtnClicked();
}

/*
 * Lays out three picture buttons on a rounded shadow card and turns their clicks into signals; the
 * hiding and the export are left to the receiver. The background button alone does some work here
 * first, asking for a file and passing its path on. The constructor makes the buttons before
 * initUI, which sizes and connects them.
 */
#include "MoveToolPanel.h"
#include "CommonUITool.h"

#include <QDebug>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {
int sized(int designPixels)
{
    return CommonUITool::GetNewSize(designPixels);
}

// The picture is a border image in the button's own style sheet, so it stretches with the button's
// size and needs no icon. The parent owns the button.
QPushButton *flatButton(QWidget *parent, char const *name, char const *picture)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton{\n\tborder-image: url(\"%1\");\n}").arg(QLatin1String(picture)));
    return button;
}
} // namespace

MoveToolPanel::MoveToolPanel(QWidget *parent)
    : BaseShadowWidget(parent)
{
    setObjectName(QStringLiteral("MoveToolPanel"));
    resize(114, 42);
    setWindowTitle(QStringLiteral("Form"));
    setStyleSheet(
        QStringLiteral("QPushButton::hover,pressed\n{ \n\tborder:none;\n \tbackground-color: rgb(226, 226, 226);\n}"));
    auto *row = new QHBoxLayout(this);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    mUpButton = flatButton(this, "pushButton_up", ":/Nestra/images/leftBar/Put away@2x.png");
    mDownButton = flatButton(this, "pushButton_down", ":/Nestra/images/leftBar/down@2x.png");
    mImageButton = flatButton(this, "pushButton_img", ":/Nestra/images/leftBar/jpg@2x.png");
    for (QPushButton *button : {mUpButton, mDownButton, mImageButton})
        row->addWidget(button);
    setShadowFade(ShadowFade::FromSeventy);
    setBorderWidth(sized(2));
    setRadius(sized(6), sized(6), sized(6), sized(6));
    setBackgroundColor(Qt::white);
    initUI();
}

void MoveToolPanel::initUI()
{
    for (QPushButton *button : {mUpButton, mDownButton, mImageButton}) {
        button->setFixedSize(sized(30), sized(30));
        button->setIconSize(QSize(sized(26), sized(26)));
    }
    setFixedSize(sized(130), sized(50));
    // A hidden widget takes no room in the layout, so the row closes up to two buttons, and the
    // narrower fixed size below is the one that stays.
    mImageButton->hide();
    setFixedSize(sized(100), sized(50));
    connect(mUpButton, &QPushButton::clicked, this, &MoveToolPanel::hideButtonClickedSignal);
    connect(mDownButton, &QPushButton::clicked, this, &MoveToolPanel::downloadImgClickedSlot);
    connect(mImageButton, &QPushButton::clicked, this, &MoveToolPanel::loadImgClickedSlot);
}

void MoveToolPanel::downloadImgClickedSlot()
{
    emit downloadImgClickedSignal();
}

void MoveToolPanel::loadImgClickedSlot()
{
    QString const path = QFileDialog::getOpenFileName(this, QStringLiteral("选择图片为背景"), QString(),
                                                      QStringLiteral("PNG(*.png);;JPG(*.jpg);;BMP(*.bmp)"));
    // Cancelling the dialog gives an empty path, and then no signal is sent.
    if (path.isEmpty())
        return;
    qDebug() << "MoveToolPanel background picture" << path;
    emit openImgClickedSignal(path);
}

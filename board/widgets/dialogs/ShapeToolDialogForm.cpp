#include "widgets/dialogs/ShapeToolDialogForm.h"

#include "widgets/dialogs/DialogPictures.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const FlatButtonStyle = "QPushButton\n{\n\tborder:none; \n}\nQPushButton:hover\n{\t\n\tbackground-color: "
                                    "rgb(229, 229, 229);\n}";

QPushButton *titleButton(QWidget *parent, char const *name, QString const &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(32, 32);
    button->setFlat(true);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(28, 28));
    button->setStyleSheet(QLatin1String(FlatButtonStyle));
    return button;
}

} // namespace

void Ui_ShapeToolDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ShapeToolDialog"));
    dialog->resize(418, 378);

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    frame_title = new QFrame(dialog);
    frame_title->setObjectName(QStringLiteral("frame_title"));
    frame_title->setFrameShape(QFrame::NoFrame);
    frame_title->setMinimumHeight(40);
    frame_title->setMaximumHeight(40);
    horizontalLayout_4 = new QHBoxLayout(frame_title);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setContentsMargins(10, 0, 5, 0);
    pushButton_back = titleButton(frame_title, "pushButton_back", DialogPictures::back());
    horizontalLayout_4->addWidget(pushButton_back);
    label_title = new QLabel(frame_title);
    label_title->setObjectName(QStringLiteral("label_title"));
    horizontalLayout_4->addWidget(label_title, 1);
    pushButton_fix = titleButton(frame_title, "pushButton_fix", DialogPictures::pin());
    horizontalLayout_4->addWidget(pushButton_fix);
    verticalLayout->addWidget(frame_title);

    frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    const char *const rowNames[] = {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                                    "horizontalLayout_5"};
    for (int row = 1; row <= 4; ++row) {
        auto *rowLayout = new QHBoxLayout;
        rowLayout->setObjectName(QLatin1String(rowNames[row - 1]));
        for (int column = 1; column <= 6; ++column) {
            auto *tile = new PushButton_ToolItem(frame);
            tile->setObjectName(QStringLiteral("pushButton_%1%2").arg(row).arg(column));
            rowLayout->addWidget(tile);
            tiles << tile;
        }
        verticalLayout_2->addLayout(rowLayout);
    }
    verticalLayout->addWidget(frame);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_ShapeToolDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("ShapeToolDialog", "Dialog"));
    label_title->setText(QCoreApplication::translate("ShapeToolDialog", "形状"));
    for (PushButton_ToolItem *tile : qAsConst(tiles))
        tile->setText(QString());
}

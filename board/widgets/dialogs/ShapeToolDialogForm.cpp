/*
 * Builds the shape picker's widgets: a title strip with back button, title and pin button, above a
 * body of four rows with six tiles each. The tiles go into one list in reading order, and the
 * dialog relies on that order to give each its shape. They start with plain names and no picture;
 * the dialog adds both the shape data and the icons afterwards.
 */
#include "widgets/dialogs/ShapeToolDialogForm.h"

#include "widgets/dialogs/DialogPictures.h"
#include "widgets/dialogs/DialogTitleStrip.h"
#include "widgets/kit/PushButton_ToolItem.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void Ui_ShapeToolDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ShapeToolDialog"));
    // Only a starting size, replaced by the scaled fixed size in the dialog's initUI.
    dialog->resize(418, 378);

    verticalLayout = DialogTitleStrip::outerColumn(dialog);
    frame_title = DialogTitleStrip::titleFrame(dialog, verticalLayout);
    horizontalLayout_4 = new QHBoxLayout(frame_title);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setContentsMargins(10, 0, 5, 0);
    pushButton_back = DialogTitleStrip::flatButton(frame_title, "pushButton_back", DialogPictures::back());
    horizontalLayout_4->addWidget(pushButton_back);
    label_title = DialogTitleStrip::titleLabel(frame_title, horizontalLayout_4);
    pushButton_fix = DialogTitleStrip::flatButton(frame_title, "pushButton_fix", DialogPictures::pin());
    horizontalLayout_4->addWidget(pushButton_fix);

    frame = DialogTitleStrip::bodyFrame(dialog, verticalLayout);
    verticalLayout_2 = new QVBoxLayout(frame);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    // One name per row, so the array must grow with the row count of the loop below.
    const char *const rowNames[] = {"horizontalLayout", "horizontalLayout_2", "horizontalLayout_3",
                                    "horizontalLayout_5"};
    for (int row = 1; row <= 4; ++row) {
        auto *rowLayout = new QHBoxLayout;
        rowLayout->setObjectName(QLatin1String(rowNames[row - 1]));
        for (int column = 1; column <= 6; ++column) {
            auto *tile = new PushButton_ToolItem(frame);
            // Row and column become two digits: row 2, column 3 is "pushButton_23". It lands at
            // index 6 + 2 = 8 of the list, which is the right triangle in the dialog's table.
            tile->setObjectName(QStringLiteral("pushButton_%1%2").arg(row).arg(column));
            rowLayout->addWidget(tile);
            tiles << tile;
        }
        // The row layout was made without a parent; addLayout hands it to the column, which then
        // owns it.
        verticalLayout_2->addLayout(rowLayout);
    }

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

#pragma once

#include <QList>

class PushButton_ToolItem;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The shape picker's widgets: a title strip with the back and pin buttons
// over four rows of six shape tiles ("pushButton_11" to "pushButton_46").
class Ui_ShapeToolDialog
{
public:
    QVBoxLayout *verticalLayout;
    QFrame *frame_title;
    QHBoxLayout *horizontalLayout_4;
    QPushButton *pushButton_back;
    QLabel *label_title;
    QPushButton *pushButton_fix;
    QFrame *frame;
    QVBoxLayout *verticalLayout_2;
    QList<PushButton_ToolItem *> tiles; // row by row

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

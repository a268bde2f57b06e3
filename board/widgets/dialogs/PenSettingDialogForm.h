#pragma once

#include <QList>

class CheckStatusButton;
class PushButton_Circle;
class PushButton_Color;
class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The pen settings dialog's widgets: a title strip with the pin button, the
// three pen kinds, a page each of colour swatches, pattern tiles and texture
// tiles, and the six sizes.
class Ui_PenSettingDialog
{
public:
    QVBoxLayout *verticalLayout;
    QFrame *frame_title;
    QHBoxLayout *horizontalLayout_4;
    QLabel *label_title;
    QPushButton *pushButton_fix;
    QFrame *frame;
    QVBoxLayout *verticalLayout_5;
    QFrame *line_3;
    CheckStatusButton *pushButton_zhinengbi;
    CheckStatusButton *pushButton_tuanbi;
    CheckStatusButton *pushButton_wenlibi;
    QFrame *line;
    QStackedWidget *stackedWidget;
    QList<PushButton_Color *> colorButtons;   // rows of nine, "pushButton_color11" to "39"
    QList<PushButton_Color *> patternButtons; // "pushButton_tu1" to "8"
    QList<PushButton_Color *> textureButtons; // "pushButton_wl1" to "8"
    QFrame *line_2;
    QHBoxLayout *horizontalLayout_8;
    QList<PushButton_Circle *> sizeButtons; // "pushButton_size1" to "6"

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

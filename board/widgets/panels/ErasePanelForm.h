#pragma once

class EraseSlider;
class PushButton_Circle;
class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;
class QWidget;

// The eraser panel's widgets: three round size buttons in a row, a line, and
// the slide-to-clear control.
class Ui_ErasePanel
{
public:
    QVBoxLayout *verticalLayout;
    QSpacerItem *verticalSpacer;
    QHBoxLayout *horizontalLayout;
    QSpacerItem *horizontalSpacer;
    PushButton_Circle *pushButton_size1;
    QSpacerItem *horizontalSpacer_2;
    PushButton_Circle *pushButton_size2;
    QSpacerItem *horizontalSpacer_3;
    PushButton_Circle *pushButton_size3;
    QSpacerItem *horizontalSpacer_4;
    QSpacerItem *verticalSpacer_2;
    QFrame *line;
    QSpacerItem *verticalSpacer_3;
    EraseSlider *eraseSlider;
    QSpacerItem *verticalSpacer_4;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

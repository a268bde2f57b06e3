#pragma once

class QListWidget;
class QVBoxLayout;
class QWidget;

// The page panel's widgets: a container with the thumbnail list in a
// vertical layout.
class Ui_PagePanel
{
public:
    QWidget *verticalLayoutWidget_10;
    QVBoxLayout *verticalLayout;
    QListWidget *listWidget;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

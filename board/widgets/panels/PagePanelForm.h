#pragma once

class QVBoxLayout;
class QWidget;
class ThumbnailList;

// The page panel's widgets: a container with the thumbnail list in a
// vertical layout.
class Ui_PagePanel
{
public:
    QWidget *verticalLayoutWidget_10;
    QVBoxLayout *verticalLayout;
    ThumbnailList *listWidget;

    void setupUi(QWidget *form);
    void retranslateUi(QWidget *form);
};

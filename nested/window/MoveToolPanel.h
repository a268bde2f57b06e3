#pragma once

#include "widgets/kit/BaseShadowWidget.h"

#include <QString>

class QPushButton;

// The corner card that takes the nested window away and exports its pages as
// pictures. Its background-picture button is built but hidden.
class MoveToolPanel : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit MoveToolPanel(QWidget *parent = nullptr);

signals:
    void downloadImgClickedSignal();
    void openImgClickedSignal(QString imgPath);
    void hideButtonClickedSignal();

private slots:
    void downloadImgClickedSlot();
    void loadImgClickedSlot();

private:
    void initUI();

    QPushButton *mUpButton;
    QPushButton *mDownButton;
    QPushButton *mImageButton;
};

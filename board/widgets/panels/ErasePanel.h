#pragma once

#include "widgets/EarseStyle.h"
#include "widgets/kit/BasePopupWidget.h"

class Ui_ErasePanel;

// The pop-up of the eraser button: three eraser sizes and slide-to-clear.
// It only emits; the board view takes the size, the scene clears the page's
// pen drawing.
class ErasePanel : public BasePopupWidget
{
    Q_OBJECT
public:
    explicit ErasePanel(QWidget *parent = nullptr);
    ~ErasePanel() override;

signals:
    void clearDraw();
    void updateEarseSize(EarseStyle data);

private slots:
    void slot_onEraseSizeSelected();

private:
    void initUI();

    Ui_ErasePanel *ui;
};

#pragma once

#include "widgets/kit/BaseShadowWidget.h"

#include <QPoint>

class MainSelectButton;
class QButtonGroup;

// The nested board's tool bar at the bottom centre: select, pen and eraser as
// one exclusive group, undo and redo beside them. A second click on the
// checked pen or eraser asks for that tool's settings panel at the button's
// top centre. Undo and redo turn grey while their counts are zero.
class MainCenterBar : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit MainCenterBar(QWidget *parent = nullptr);

    // Checks the pen, which switches to pen mode.
    void setDraw();
    void updateLanguage(bool chinese);

signals:
    void ToggleSelect();
    void ToggleDraw();
    void ToggleEarse();
    void ToggleUndo();
    void ToggleRedo();
    void ShowPenSettingPanel(QPoint pos);
    void ShowEarseSettingPanel(QPoint pos);

public slots:
    void recordNumberChanged(int undoCount, int redoCount);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void but_slot_toggle(bool isCheck);
    void but_slot_selectCheckedClicked();

private:
    void initUI();
    MainSelectButton *AddButton(QWidget *parent, QString const &text, QString const &normalPicture,
                                QString const &checkedPicture, int width, int height, QSize const &iconSize,
                                bool checkable);

    QButtonGroup *mModeGroup = nullptr;
    MainSelectButton *mSelectButton = nullptr;
    MainSelectButton *mDrawButton = nullptr;
    MainSelectButton *mEarseButton = nullptr;
    MainSelectButton *mUndoButton = nullptr;
    MainSelectButton *mRedoButton = nullptr;
    int mNormalHeight = 0;
    int mCheckedHeight = 0;
};

#pragma once

#include "widgets/kit/BaseShadowFrame.h"

class CheckStatusButton;

// The central tool bar at the bottom of the board: select, pen and eraser
// (one of them checked), undo and redo (enabled while there is something to
// undo or redo) and the more-tools button.
class MainMenuPanel : public BaseShadowFrame
{
    Q_OBJECT
public:
    explicit MainMenuPanel(QWidget *parent = nullptr);

    // Builds the bar; called once after construction.
    void updateUI();

    CheckStatusButton *btnSelect = nullptr;
    CheckStatusButton *btnPen = nullptr;
    CheckStatusButton *btnErase = nullptr;
    CheckStatusButton *btnUndo = nullptr;
    CheckStatusButton *btnRedo = nullptr;
    CheckStatusButton *btnMore = nullptr;

signals:
    void signal_onUndoClicked();
    void signal_onRedoClicked();

public slots:
    void onUpdateRecordCountChanged(int undoCount, int redoCount);

private slots:
    void slot_onUndo();
    void slot_onRedo();
};

#pragma once

#include "strokes/DrawPenStyle.h"
#include "widgets/dialogs/BaseDialog.h"

#include <QPointF>

#include <functional>

class Ui_PenSettingDialog;

// Where the pen dialog writes the chosen pen: the board's tool state, which
// every new stroke copies. The board window passes the tool state's writer.
using PenStyleWriter = std::function<void(DrawPenStyle const &)>;

// Where the teacher chooses the board pen: smart, pattern or texture pen,
// its colour, pattern or texture, and one of six sizes. Each kind remembers
// its own style; every change writes the whole style of that kind through
// the writer. Dragging the dialog or its pin button pins it; a pinned
// dialog stays open when the board hides its pop-ups.
class PenSettingDialog : public BaseDialog
{
    Q_OBJECT
public:
    PenSettingDialog(QWidget *parent, PenStyleWriter writer);
    ~PenSettingDialog() override;

    // Unpins the dialog and shows it hanging centred above the global point.
    void showInitStatus(QPointF const &point);
    bool isFixed() const { return m_isFixed; }

    void fillZhiNengBi();
    void fillTuAnBi();
    void fillWenliBi();

private slots:
    void slots_onSmartPenClick();
    void slots_onTuAnPenClick();
    void slots_onWenLiPenClick();
    void slot_onColorSelected();
    void slot_onTuAnSelected();
    void slot_onWenLiSelected();
    void slot_onPenSizeSelected();
    void on_pushButton_fix_clicked();

private:
    void initUI();
    void initData();
    void fillPenSize(int number);
    void selectKind(int page, int designHeight, DrawPenStyle const &style);
    void hangFromAnchor();
    void pin();
    void onAfterMove(bool hasMove);
    void push(DrawPenStyle const &style);

    Ui_PenSettingDialog *ui;
    PenStyleWriter m_writer;
    QPointF initPos;
    bool m_isFixed = false;
    DrawPenStyle smartPenStyle;
    DrawPenStyle tuAnPenStyle;
    DrawPenStyle wenLiPenStyle;
};

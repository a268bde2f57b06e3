#pragma once

#include "canvas/GraphicsItemTypes.h"
#include "widgets/dialogs/BaseDialog.h"

#include <QPointF>

class Ui_ShapeToolDialog;

// The grid from which the teacher picks the next shape to draw: 23 shape
// tiles and a disabled 24th. A tile keeps its shape in its object name
// ("form name|source,shape name,item kind"). Dragging the picker or its pin
// button pins it; a pinned picker stays open when the board hides its
// pop-ups, so several shapes can be drawn in a row.
class ShapeToolDialog : public BaseDialog
{
    Q_OBJECT
public:
    explicit ShapeToolDialog(QWidget *parent);
    ~ShapeToolDialog() override;

    // Unpins the picker, shows the back button and shows the picker hanging
    // centred above the point (in its parent's coordinates).
    void showInitStatus(QPointF const &point);
    bool isFixed() const { return m_isFixed; }

signals:
    void startDrawShape(GraphicsItemType geoType, QString shapeName, GraphicsSource source);
    // The picker has hidden itself; the board shows its more-tools grid again.
    void signal_backToMoreTool();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void btnClickSlot();

private:
    void initUI();
    void pin();
    void onAfterMove(bool hasMove);
    void onFixClicked();
    void onBackClicked();

    Ui_ShapeToolDialog *ui;
    bool m_isFixed = false;
};

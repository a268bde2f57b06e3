#pragma once

#include "ShapePropertyType.h"

#include <QPointF>
#include <QWidget>

class FFrame_1;
class PPushButton_2;
class QAbstractButton;

// The floating row of icon-and-text buttons under a selection. The property
// flags that all selected items share choose the buttons; the bar only asks:
// open or close a panel under a button, to top, to bottom, delete. Clone mode
// is the checked state of its clone button.
class ItemTool : public QWidget
{
    Q_OBJECT
public:
    ItemTool(ShapePropertyFlags properties, bool adjustChecked, QWidget *parent = nullptr);

    void initWidget();
    void updateLanguage(bool chinese);
    // Sizes the frame and the shown buttons (not QWidget::resize).
    void resize();

    bool isClone() const;
    bool isAdjust() const;
    // Unchecks the checked panel buttons other than the given one (all of them
    // for nullptr); clone and adjust are left alone.
    void clearCheck(QAbstractButton *keep);
    // A click or tap at a point of the bar that no button took.
    void clickePrivate(QPoint const &point);

signals:
    void showBorderPanel(bool show, QPointF buttonPos);
    void showFillColorPanel(bool show, QPointF buttonPos);
    void showFlipPanel(bool show, QPointF buttonPos);
    void showMirrorPanel(bool show, QPointF buttonPos);
    void toTop();
    void toBottom();
    void toDelete();
    void toAdjust(bool checked);
    // The frame asks isClone() instead; nothing sends this.
    void toClone(bool clone);

protected:
    bool event(QEvent *event) override;

private:
    PPushButton_2 *addButton(char const *objectName, char const *icon, bool checkable);
    void followPanelButton(PPushButton_2 *button, void (ItemTool::*panelSignal)(bool, QPointF));
    bool hits(PPushButton_2 *button, QPoint const &point) const;

    ShapePropertyFlags m_properties;
    int m_shownButtons = 0;
    FFrame_1 *m_frame = nullptr;
    PPushButton_2 *pAdjust = nullptr;
    PPushButton_2 *pBorder = nullptr;
    PPushButton_2 *pFillColor = nullptr;
    PPushButton_2 *pFlip = nullptr;
    PPushButton_2 *pMirror = nullptr;
    PPushButton_2 *pClone = nullptr;
    PPushButton_2 *pBottom = nullptr;
    PPushButton_2 *pTop = nullptr;
    PPushButton_2 *pDelete = nullptr;
};

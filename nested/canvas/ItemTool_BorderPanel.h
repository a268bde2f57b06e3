#pragma once

#include <QButtonGroup>
#include <QColor>
#include <QVector>
#include <QWidget>

class DDB_CustomPushButton_13;
class FFrame_1;

// The border panel under the item tool bar: eight outline colours. Choosing
// one asks the selection to take it as its pen colour. It is built in its
// colours-only form: the width and line-style rows are not shown.
class ItemTool_BorderPanel : public QWidget
{
    Q_OBJECT
public:
    // The selection's common pen width, colour and style (the style only
    // belongs to the rows this panel does not show).
    ItemTool_BorderPanel(int width, QColor color, Qt::PenStyle style, QWidget *parent = nullptr);

    void initWidget();
    void resize();

signals:
    void borderColorChanged(QColor color);

protected:
    bool event(QEvent *event) override;

private slots:
    void onBorderColorGroup(QAbstractButton *button);

private:
    void choose(int swatchId);

    int m_width;
    QColor m_color;
    QButtonGroup m_colorGroup;
    FFrame_1 *m_frame = nullptr;
    QVector<DDB_CustomPushButton_13 *> m_swatches;
};

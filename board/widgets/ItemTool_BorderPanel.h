#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class BaseShadowFrame;
class DB_CustomPushButton_12;
class DB_CustomPushButton_13;
class PushButton_9;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QSpacerItem;

// The card from which the teacher picks the border of the selection: four
// widths, three line styles and eight colours, or the colours alone (for a
// selection that holds a pen stroke). It only reports choices by signals.
class ItemTool_BorderPanel : public QWidget
{
    Q_OBJECT
public:
    // `full` false shows the colours only; width, colour and style preselect
    // the matching buttons (none when nothing matches).
    ItemTool_BorderPanel(bool full, int width, QColor const &color, Qt::PenStyle style, QWidget *parent = nullptr);

    // Checks the buttons of a new width, colour and line style without
    // reporting them; a value no button offers leaves its row as it was.
    void updateBorder(int width, QColor const &color, Qt::PenStyle style);
    // Offers the solid line alone.
    void hideOtherPenStyle();

signals:
    void borderSizeChanged(int width);
    void borderColorChanged(QColor color, QString colorStr);
    void borderLineChanged(Qt::PenStyle type, QString const &lineType);

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void initWidget();
    void applySizes();
    void onBorderSizeGroup(QAbstractButton *button);
    void onBorderLineGroup(QAbstractButton *button);
    void onBorderColorGroup(QAbstractButton *button);
    void checkWidth(int width);
    void checkColor(QColor const &color);
    void checkLineStyle(Qt::PenStyle style);
    void chooseWidth(DB_CustomPushButton_12 *button);
    void chooseColor(DB_CustomPushButton_13 *button);

    int m_borderWidth;
    QColor m_borderColor;
    bool m_full;
    BaseShadowFrame *m_frame = nullptr;
    QList<DB_CustomPushButton_12 *> m_widths;
    QList<PushButton_9 *> m_lines;
    QList<DB_CustomPushButton_13 *> m_colors;
    QLabel *m_separators[2] = {};
    QSpacerItem *m_lineSpacer = nullptr;
    QButtonGroup *m_colorGroup = nullptr;
    QButtonGroup *m_widthGroup = nullptr;
    QButtonGroup *m_lineGroup = nullptr;
};

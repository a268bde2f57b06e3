#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

class BaseShadowFrame;
class DB_CustomPushButton_13;
class QAbstractButton;
class QButtonGroup;

// The card of eight colour swatches from which the teacher picks a fill
// colour. A choice is reported once; choosing the checked swatch again
// reports nothing. A touch chooses when it begins.
class ItemTool_FillColorPanel : public QWidget
{
    Q_OBJECT
public:
    // The swatch of `color` starts checked (none when no swatch matches).
    explicit ItemTool_FillColorPanel(QColor const &color, QWidget *parent = nullptr);

    // Takes a new current colour and checks its swatch, which reports it when
    // the swatch was not checked; a colour no swatch offers leaves the check.
    void updateFillColor(QColor const &color);

signals:
    void fillColorChanged(QColor color, QString const &colorStr);

protected:
    bool event(QEvent *event) override;

private:
    void checkSwatchOf(QColor const &color);
    void onFillColorGroup(QAbstractButton *button, bool checked);

    QColor m_fillColor;
    BaseShadowFrame *m_frame;
    QList<DB_CustomPushButton_13 *> m_swatches;
    QButtonGroup *m_group;
    int m_lastId = 0;
};

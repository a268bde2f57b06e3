#pragma once

#include <QVector>
#include <QWidget>

class DDB_CustomPushButton_10;
class FFrame_1;
class QHBoxLayout;

// Base of the flip and mirror panels: a white card with one row of
// icon-and-text buttons between expanding spacers. A click on a button, or a
// touch that ends on it, acts with the button's place in the row.
class ItemToolButtonRow : public QWidget
{
    Q_OBJECT
protected:
    ItemToolButtonRow(char const *objectName, char const *frameName, char const *rowName, QWidget *parent);

    // Adds the next button of the row; the language flag picks its text.
    void addButton(char const *objectName, char const *icon, QString const &chinese, QString const &english);
    // Sizes the frame, its look and the buttons.
    void sizeRow(QSize const &frameSize);
    virtual void act(int index) = 0;

    bool event(QEvent *event) override;

    FFrame_1 *m_frame;

private:
    QHBoxLayout *m_row;
    QVector<DDB_CustomPushButton_10 *> m_buttons;
};

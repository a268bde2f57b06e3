#pragma once

#include "PenStyle.h"
#include "widgets/kit/BaseShadowWidget.h"

#include <QHash>

class PPushButton_1;
class PPushButton_3;
class QAbstractButton;
class QButtonGroup;

// The pen card above the centre bar's pen button: four widths as dots of
// growing size and a grid of colours. Every click on either emits the
// resulting pen; setStyle only marks the buttons of a pen.
class PenSettingPanel : public BaseShadowWidget
{
    Q_OBJECT
public:
    explicit PenSettingPanel(QWidget *parent = nullptr);

    // Makes `style` the current pen and checks its swatch and width, where
    // they exist; emits nothing.
    void setStyle(PenStyle const &style);
    PenStyle const &currentPen() const { return mPen; }

signals:
    void penStyleChanged(PenStyle pen);

private slots:
    void onColorBtnGroupToggled(QAbstractButton *button);
    void onSizeBtnGroupToggled(QAbstractButton *button);

private:
    void buildForm();
    void initUI();
    void AddPenSize(int width, int index, PPushButton_3 *button, QHash<int, int> &sizes);
    void AddButtonColor(QColor const &color, int index, PPushButton_1 *button, QHash<int, QColor> &colors);

    int mPen1Size = 0;
    int mPen2Size = 0;
    int mPen3Size = 0;
    int mPen4Size = 0;
    PenStyle mPen;
    QHash<int, int> mSizes;
    QHash<int, QColor> mColors;
    QButtonGroup *mColorGroup = nullptr;
    QButtonGroup *mSizeGroup = nullptr;
};

#pragma once

#include "widgets/kit/PushButton_6.h"

namespace Nestra {

// The nested page panel's thumbnail: the picture inset in the button, a dark
// caption band with the page number (index + 1) across its bottom, and on the
// checked page a blue outline and a delete cross in the band. A left release
// on the cross of the checked page emits deleteItem() instead of a click.
class PushButton_6 : public ::PushButton_6
{
    Q_OBJECT
public:
    PushButton_6(QPixmap const &thumbnail, int index, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Nestra

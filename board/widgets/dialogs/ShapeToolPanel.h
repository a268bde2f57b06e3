#pragma once

#include "widgets/dialogs/BaseDialog.h"

// A bare shape panel on the base dialog, without a form.
class ShapeToolPanel : public BaseDialog
{
    Q_OBJECT
public:
    explicit ShapeToolPanel(QWidget *parent);

    void UpdateUI();
};

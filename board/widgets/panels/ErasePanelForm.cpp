/*
 * Creates the eraser pop-up's widgets and stacks them as size buttons, a line and the slider, with
 * stretching gaps between. The form owns the widgets, the layouts own the gaps. Sizes here are
 * unscaled starting values; ErasePanel then fixes those of the buttons, the slider and the panel.
 */
#include "widgets/panels/ErasePanelForm.h"

#include "widgets/kit/EraseSlider.h"
#include "widgets/kit/PushButton_Circle.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Wants no height of its own but takes up spare height. A layout owns its items, so each place
// needs a new one.
QSpacerItem *verticalGap()
{
    return new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

// 40 is only a wish and can shrink to nothing. At design scale the buttons take 34 + 48 + 66 = 148
// of the panel's 280, leaving less than the 160 four gaps would like.
QSpacerItem *horizontalGap()
{
    return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

// Checkable, because the panel's exclusive group and its search for the chosen size rely on the
// check state.
PushButton_Circle *sizeButton(QWidget *form, char const *name)
{
    auto *button = new PushButton_Circle(form);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    return button;
}

} // namespace

// Must run before any member is used, as it fills them all. A name already given to the form is
// kept.
void Ui_ErasePanel::setupUi(QWidget *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("ErasePanel"));
    form->resize(391, 234);
    verticalLayout = new QVBoxLayout(form);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalSpacer = verticalGap();
    verticalLayout->addItem(verticalSpacer);

    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // The row is not yet inside another layout, so its other margins read as 0 and stay so; only
    // the right one becomes 20.
    QMargins margins = horizontalLayout->contentsMargins();
    margins.setRight(20);
    horizontalLayout->setContentsMargins(margins);
    horizontalSpacer = horizontalGap();
    horizontalLayout->addItem(horizontalSpacer);
    pushButton_size1 = sizeButton(form, "pushButton_size1");
    horizontalLayout->addWidget(pushButton_size1);
    horizontalSpacer_2 = horizontalGap();
    horizontalLayout->addItem(horizontalSpacer_2);
    pushButton_size2 = sizeButton(form, "pushButton_size2");
    horizontalLayout->addWidget(pushButton_size2);
    horizontalSpacer_3 = horizontalGap();
    horizontalLayout->addItem(horizontalSpacer_3);
    pushButton_size3 = sizeButton(form, "pushButton_size3");
    horizontalLayout->addWidget(pushButton_size3);
    horizontalSpacer_4 = horizontalGap();
    horizontalLayout->addItem(horizontalSpacer_4);
    // Hands the row, made without a parent, to the outer layout.
    verticalLayout->addLayout(horizontalLayout);

    verticalSpacer_2 = verticalGap();
    verticalLayout->addItem(verticalSpacer_2);
    line = new QFrame(form);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    verticalLayout->addWidget(line);
    verticalSpacer_3 = verticalGap();
    verticalLayout->addItem(verticalSpacer_3);
    eraseSlider = new EraseSlider(form);
    eraseSlider->setObjectName(QStringLiteral("eraseSlider"));
    eraseSlider->setMinimumSize(0, 20);
    verticalLayout->addWidget(eraseSlider);
    verticalSpacer_4 = verticalGap();
    verticalLayout->addItem(verticalSpacer_4);

    retranslateUi(form);
}

// Context and source text together are the key for the translation lookup; without a match the
// title stays "Dialog".
void Ui_ErasePanel::retranslateUi(QWidget *form)
{
    form->setWindowTitle(QCoreApplication::translate("ErasePanel", "Dialog"));
}

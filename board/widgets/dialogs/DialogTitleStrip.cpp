/*
 * Builds the common parts of a tool dialog; the parent passed in owns each new widget or layout.
 * outerColumn comes first, since both frames go into its column, and titleFrame before bodyFrame,
 * because the order of adding sets their order from top to bottom.
 */
#include "widgets/dialogs/DialogTitleStrip.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogTitleStrip {

namespace {
const char *const FlatButtonStyle = "QPushButton\n{\n\tborder:none; \n}\nQPushButton:hover\n{\t\n\tbackground-color: "
                                    "rgb(229, 229, 229);\n}";
constexpr int TitleHeight = 40;
} // namespace

QVBoxLayout *outerColumn(QDialog *dialog)
{
    // Installs itself as the dialog's layout, so the dialog must not have one yet.
    auto *column = new QVBoxLayout(dialog);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QFrame *titleFrame(QDialog *dialog, QVBoxLayout *column)
{
    auto *frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame_title"));
    frame->setFrameShape(QFrame::NoFrame);
    // Equal minimum and maximum fix the strip's height, which leaves any extra height to the body.
    frame->setMinimumHeight(TitleHeight);
    frame->setMaximumHeight(TitleHeight);
    column->addWidget(frame);
    return frame;
}

QLabel *titleLabel(QFrame *titleFrame, QHBoxLayout *row)
{
    auto *label = new QLabel(titleFrame);
    label->setObjectName(QStringLiteral("label_title"));
    // Stretch 1 gives the label the spare width, so widgets added after it without stretch sit at
    // the right end.
    row->addWidget(label, 1);
    return label;
}

QFrame *bodyFrame(QDialog *dialog, QVBoxLayout *column)
{
    auto *frame = new QFrame(dialog);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    column->addWidget(frame);
    return frame;
}

// The caller has to put the button into a layout. At the minimum size, 2 pixels remain on each
// side of the icon.
QPushButton *flatButton(QWidget *parent, char const *name, QString const &icon)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(32, 32);
    button->setFlat(true);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(28, 28));
    button->setStyleSheet(QLatin1String(FlatButtonStyle));
    return button;
}

} // namespace DialogTitleStrip

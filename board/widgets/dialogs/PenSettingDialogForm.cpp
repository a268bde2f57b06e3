/*
 * Builds the widget tree of the pen dialog from top to bottom: title strip, separator, pen kinds,
 * separator, stacked pages, separator, size row. Small helpers make the separators, the numbered
 * button rows and the pages, and setupUi joins them. Widgets belong to their Qt parents, while the
 * form keeps plain pointers and button lists for the dialog to fill in. The object names matter
 * beyond this code, since the dialog finds its default buttons, picks slots and reads size numbers
 * by them.
 */
#include "widgets/dialogs/PenSettingDialogForm.h"

#include "widgets/dialogs/DialogPictures.h"
#include "widgets/dialogs/DialogTitleStrip.h"
#include "widgets/kit/CheckStatusButton.h"
#include "widgets/kit/PushButton_Circle.h"
#include "widgets/kit/PushButton_Color.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {

QFrame *separator(QWidget *parent, char const *name)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Makes one button for each number from first to last, both included, and names it prefix plus
// number. The list keeps that order, which callers rely on when they index tables by position; if
// last is below first it is empty. The parent owns the buttons, the row only places them.
template <class Button>
QList<Button *> buttonRow(QWidget *parent, QHBoxLayout *row, QString const &prefix, int first, int last)
{
    QList<Button *> buttons;
    for (int number = first; number <= last; ++number) {
        auto *button = new Button(parent);
        button->setObjectName(prefix + QString::number(number));
        row->addWidget(button);
        buttons << button;
    }
    return buttons;
}

// One stacked page: rows of tiles over a spacer of the given height.
QWidget *tilePage(QStackedWidget *stack, char const *name, char const *layoutName)
{
    // Makes the page with an empty column. Rows come from tileRow and the spacer from closePage,
    // which therefore has to be called last.
    auto *page = new QWidget(stack);
    page->setObjectName(QLatin1String(name));
    auto *column = new QVBoxLayout(page);
    column->setObjectName(QLatin1String(layoutName));
    column->setContentsMargins(0, 5, 0, 0);
    // The stack numbers pages in the order they are added, so the order of tilePage calls in
    // setupUi fixes the index of each page.
    stack->addWidget(page);
    return page;
}

QHBoxLayout *tileRow(QWidget *page, char const *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    // The cast holds only for pages made by tilePage, whose layout is a QVBoxLayout. addLayout
    // also takes ownership of the row, which was created without a parent.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(row);
    return row;
}

// The spacer expands vertically and takes the height left over, which keeps the tile rows at the
// top of the page.
void closePage(QWidget *page, int spacerHeight)
{
    static_cast<QVBoxLayout *>(page->layout())
        ->addItem(new QSpacerItem(20, spacerHeight, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

} // namespace

void Ui_PenSettingDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("PenSettingDialog"));
    // Only a starting size; the dialog's initUI replaces it with a scaled fixed one, and does the
    // same for the margins of the title row and the body.
    dialog->resize(610, 423);

    verticalLayout = DialogTitleStrip::outerColumn(dialog);
    frame_title = DialogTitleStrip::titleFrame(dialog, verticalLayout);
    horizontalLayout_4 = new QHBoxLayout(frame_title);
    horizontalLayout_4->setObjectName(QStringLiteral("horizontalLayout_4"));
    horizontalLayout_4->setSpacing(0);
    horizontalLayout_4->setContentsMargins(10, 0, 10, 0);
    label_title = DialogTitleStrip::titleLabel(frame_title, horizontalLayout_4);
    pushButton_fix = DialogTitleStrip::flatButton(frame_title, "pushButton_fix", DialogPictures::pin());
    horizontalLayout_4->addWidget(pushButton_fix);

    frame = DialogTitleStrip::bodyFrame(dialog, verticalLayout);
    frame->setLineWidth(0);
    verticalLayout_5 = new QVBoxLayout(frame);
    verticalLayout_5->setObjectName(QStringLiteral("verticalLayout_5"));
    verticalLayout_5->setSpacing(10);
    verticalLayout_5->setContentsMargins(10, 0, 10, 10);

    line_3 = separator(frame, "line_3");
    line_3->setLineWidth(0);
    verticalLayout_5->addWidget(line_3);

    auto *kinds = new QHBoxLayout;
    kinds->setObjectName(QStringLiteral("horizontalLayout"));
    pushButton_zhinengbi = new CheckStatusButton(frame);
    pushButton_zhinengbi->setObjectName(QStringLiteral("pushButton_zhinengbi"));
    pushButton_tuanbi = new CheckStatusButton(frame);
    pushButton_tuanbi->setObjectName(QStringLiteral("pushButton_tuanbi"));
    pushButton_wenlibi = new CheckStatusButton(frame);
    pushButton_wenlibi->setObjectName(QStringLiteral("pushButton_wenlibi"));
    kinds->addWidget(pushButton_zhinengbi);
    kinds->addWidget(pushButton_tuanbi);
    kinds->addWidget(pushButton_wenlibi);
    // Takes up the free width, so the three kind buttons stay together on the left.
    kinds->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(kinds);

    line = separator(frame, "line");
    verticalLayout_5->addWidget(line);

    stackedWidget = new QStackedWidget(frame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    QWidget *colours = tilePage(stackedWidget, "page1", "verticalLayout_2");
    // make_pair turns the names into plain char pointers, so the three entries have one type and
    // can stand in a braced list.
    for (auto const &row : {std::make_pair(1, "horizontalLayout_2"), std::make_pair(2, "horizontalLayout_3"),
                            std::make_pair(3, "horizontalLayout_5")}) {
        // The row number becomes part of the prefix and buttonRow adds the column: row 2 gives
        // "pushButton_color21" to "pushButton_color29". Rows are appended in turn, so
        // "pushButton_color23" lands at index 9 + 2 = 11 of colorButtons.
        const QString prefix = QStringLiteral("pushButton_color%1").arg(row.first);
        colorButtons << buttonRow<PushButton_Color>(colours, tileRow(colours, row.second), prefix, 1, 9);
    }
    closePage(colours, 180);
    QWidget *patterns = tilePage(stackedWidget, "page3", "verticalLayout_3");
    patternButtons = buttonRow<PushButton_Color>(patterns, tileRow(patterns, "horizontalLayout_6"),
                                                 QStringLiteral("pushButton_tu"), 1, 8);
    closePage(patterns, 190);
    QWidget *textures = tilePage(stackedWidget, "page2", "verticalLayout_4");
    textureButtons = buttonRow<PushButton_Color>(textures, tileRow(textures, "horizontalLayout_7"),
                                                 QStringLiteral("pushButton_wl"), 1, 8);
    closePage(textures, 190);
    verticalLayout_5->addWidget(stackedWidget);

    line_2 = separator(frame, "line_2");
    verticalLayout_5->addWidget(line_2);

    horizontalLayout_8 = new QHBoxLayout;
    horizontalLayout_8->setObjectName(QStringLiteral("horizontalLayout_8"));
    sizeButtons = buttonRow<PushButton_Circle>(frame, horizontalLayout_8, QStringLiteral("pushButton_size"), 1, 6);
    // A button that is not checkable ignores setChecked, and the dialog marks the current size
    // that way. qAsConst stops the loop from detaching the list.
    for (PushButton_Circle *button : qAsConst(sizeButtons))
        button->setCheckable(true);
    horizontalLayout_8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_5->addLayout(horizontalLayout_8);

    retranslateUi(dialog);
    // Index 0 is the colour page, which goes with the smart pen that the dialog selects at the
    // start.
    stackedWidget->setCurrentIndex(0);
    // Links on_pushButton_fix_clicked to the button named "pushButton_fix" purely by name. It must
    // run after the children exist and have their names, and renaming either side breaks the link.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_PenSettingDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("PenSettingDialog", "Dialog"));
    label_title->setText(QCoreApplication::translate("PenSettingDialog", "笔触属性"));
    // findChildren also returns classes derived from QPushButton, the kind buttons among them. It
    // therefore has to run before the dialog's initUI gives those their labels.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setText(QString());
}

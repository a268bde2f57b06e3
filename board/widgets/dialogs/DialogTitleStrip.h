#pragma once

class QDialog;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QString;
class QVBoxLayout;
class QWidget;

// Form pieces both tool dialogs share: the dialog's outer column, its title
// strip "frame_title" with the title and flat icon buttons, and its body.
namespace DialogTitleStrip {

// The outer column "verticalLayout" of the dialog (no spacing, no margins).
QVBoxLayout *outerColumn(QDialog *dialog);
// "frame_title": no frame, 40 pixels high, added to the column.
QFrame *titleFrame(QDialog *dialog, QVBoxLayout *column);
// "label_title", taking the row's free width.
QLabel *titleLabel(QFrame *titleFrame, QHBoxLayout *row);
// "frame", the styled, raised body below the title strip, added to the column.
QFrame *bodyFrame(QDialog *dialog, QVBoxLayout *column);
// A flat 32 x 32 button with a 28 x 28 icon, grey when hovered.
QPushButton *flatButton(QWidget *parent, char const *name, QString const &icon);

} // namespace DialogTitleStrip

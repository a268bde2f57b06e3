#pragma once

#include <QString>

class QFileDialog;

namespace TestSupport {

// Answers the next modal file dialog that comes up: `file` chosen, or the
// dialog cancelled when `file` is empty. The path is typed into the name
// field, since QFileDialog::selectFile leaves that field as it is once it
// has the keyboard focus, and when the window system makes the dialog
// active is its own affair (later still with other programs on the screen).
void answerNextFileDialog(const QString &file);

// Answers an open file dialog with `file` as a teacher does: goes to its
// folder, types its name and accepts. The dialog comes back in that folder
// next time, and the answer is the same whether the dialog has the keyboard
// focus yet or not.
void chooseFile(QFileDialog *dialog, const QString &file);

// Types `text` into an open dialog's name field, in place of whatever row the
// dialog kept selected from its last use, and accepts; cancels a dialog
// without a name field.
void typeNameAndAccept(QFileDialog *dialog, const QString &text);

} // namespace TestSupport

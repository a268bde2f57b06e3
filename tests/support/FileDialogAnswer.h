#pragma once

#include <QString>

namespace TestSupport {

// Answers the next modal file dialog that comes up: `file` chosen, or the
// dialog cancelled when `file` is empty. The path is typed into the name
// field: the dialog's file model loads its folder in the background and can
// put its first selection back over one made with selectFile.
void answerNextFileDialog(const QString &file);

} // namespace TestSupport

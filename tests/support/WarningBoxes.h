#pragma once

#include <QStringList>

namespace TestSupport {

// The texts of the message boxes on the screen, as the teacher reads them.
QStringList messageBoxesShown();

} // namespace TestSupport

/*
 * Gathers the text of each visible QMessageBox among the application's top-level widgets; hidden
 * boxes and windows of other kinds are skipped.
 */
#include "WarningBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace TestSupport {

QStringList messageBoxesShown()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            texts << box->text();
    }
    return texts;
}

} // namespace TestSupport

/*
 * Answers file dialogs from test code. A repeating timer can be armed before the call that opens
 * the dialog and blocks, because it also fires inside the dialog's own event loop. It deletes
 * itself once it has met one dialog. Both ways of choosing a file end in the same routine, which
 * fills the name field and accepts.
 */
#include "FileDialogAnswer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace TestSupport {

void answerNextFileDialog(const QString &file)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, file] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->deleteLater();
        if (file.isEmpty())
            dialog->reject();
        else
            typeNameAndAccept(dialog, file);
    });
    poll->start(20);
}

void typeNameAndAccept(QFileDialog *dialog, const QString &text)
{
    // A teacher's typing unselects the kept row, but only while the field has
    // the keyboard focus: clear it here.
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        qWarning("file dialog without its name field: cancelled");
        dialog->reject();
        return;
    }
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        view->clearSelection();
    name->setText(text);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so it still
    // reaches the override.
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the typed name
}

void chooseFile(QFileDialog *dialog, const QString &file)
{
    const QFileInfo chosen(file);
    dialog->setDirectory(chosen.absolutePath());
    typeNameAndAccept(dialog, chosen.fileName());
}

} // namespace TestSupport

#include "FileDialogAnswer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

namespace TestSupport {

namespace {

// Types `text` into the dialog's name field, in place of whatever row the
// dialog kept selected from its last use (a teacher's typing unselects it,
// but only while the field has the keyboard focus), and accepts; cancels a
// dialog without a name field.
void typeAndAccept(QFileDialog *dialog, const QString &text)
{
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!name) {
        qWarning("file dialog without its name field: cancelled");
        dialog->reject();
        return;
    }
    for (auto *view : dialog->findChildren<QAbstractItemView *>())
        view->clearSelection();
    name->setText(text);
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the typed name
}

} // namespace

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
            typeAndAccept(dialog, file);
    });
    poll->start(20);
}

void chooseFile(QFileDialog *dialog, const QString &file)
{
    const QFileInfo chosen(file);
    dialog->setDirectory(chosen.absolutePath());
    typeAndAccept(dialog, chosen.fileName());
}

} // namespace TestSupport

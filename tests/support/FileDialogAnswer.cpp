#include "FileDialogAnswer.h"

#include <QApplication>
#include <QFileDialog>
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
        if (file.isEmpty()) {
            dialog->reject();
            return;
        }
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!name) {
            qWarning("file dialog without its name field: cancelled");
            dialog->reject();
            return;
        }
        name->setText(file);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    poll->start(20);
}

} // namespace TestSupport

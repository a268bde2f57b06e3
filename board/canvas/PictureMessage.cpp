#include "canvas/PictureMessage.h"

#include "PictureReader.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace PictureMessage {

QString refusalOf(const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    return PictureReader::refusalOf(source);
}

QString reasonOf(const QString &file)
{
    const QString refusal = refusalOf(file);
    return refusal.isEmpty() ? QStringLiteral("文件已损坏，无法解码") : refusal;
}

QString notShown(const QString &file)
{
    return QStringLiteral("图片无法显示：%1\n%2").arg(QFileInfo(file).fileName(), reasonOf(file));
}

void show(const QString &text, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("error"), text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace PictureMessage

/*
 * Turns the picture reader's refusals into Chinese sentences for the teacher and shows them in a
 * warning box. notShown builds on reasonOf, which uses the last recorded refusal and falls back to
 * refusalOf, a fresh check of the file. Both pass the refusal's kind through saidFor, so the
 * wording lives in one place.
 */
#include "canvas/PictureMessage.h"

#include "PictureReader.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace PictureMessage {

namespace {

using Kind = PictureRefusal::Kind;

// The size a refusal's reason names ("20000 x 20000"), else empty.
QString sizeNamedIn(const QString &reason)
{
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("(\\d+ x \\d+)")).match(reason);
    return size.hasMatch() ? size.captured(1) : QString();
}

// What the teacher is told for each kind of refusal.
QString saidFor(Kind kind, const QString &reason = QString())
{
    switch (kind) {
    case Kind::FileUnreadable:
        return QStringLiteral("文件无法打开");
    case Kind::NotAPicture:
        return QStringLiteral("不支持此图片格式，无法读取");
    case Kind::PastPixels:
        // The measured size is given only when the reason holds one; otherwise the sentence
        // without a number is used.
        return sizeNamedIn(reason).isEmpty()
                   ? QStringLiteral("图片尺寸过大，超出可显示的范围")
                   : QStringLiteral("图片尺寸过大（%1 像素），超出可显示的范围").arg(sizeNamedIn(reason));
    case Kind::PastMemory:
        return QStringLiteral("图片解码所需内存超出限制");
    case Kind::DeepPastMemory:
        return QStringLiteral("图片为每通道16位的高色深图片，解码所需内存超出限制");
    case Kind::TooComplex:
        return QStringLiteral("图片内容过于复杂，超出可绘制的范围");
    case Kind::PastTime:
        return QStringLiteral("图片解码用时过长，已停止");
    case Kind::DecoderEnded:
        return QStringLiteral("图片解码程序意外结束，图片未能显示");
    case Kind::DecoderMissing:
        return QStringLiteral("缺少图片解码程序，请重新安装软件");
    case Kind::PageTimeSpent:
        return QStringLiteral("本页图片解码用时已达上限，此图片已略过");
    case Kind::LessonTimeSpent:
        return QStringLiteral("课件图片解码用时已达上限，此图片已略过");
    // Both kinds share the closing sentence about a damaged file, as would a value outside the
    // list.
    case Kind::Broken:
    case Kind::None:
        break;
    }
    return QStringLiteral("文件已损坏，无法解码");
}

} // namespace

QString refusalOf(const QString &file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return saidFor(Kind::FileUnreadable);
    const QString refusal = PictureReader::refusalOf(source);
    // The kind is looked up after the check has run; the check's own text only supplies the size.
    return refusal.isEmpty() ? QString() : saidFor(PictureReader::lastRefusal(file).kind, refusal);
}

QString reasonOf(const QString &file)
{
    const PictureRefusal read = PictureReader::lastRefusal(file);
    if (read.refused())
        return saidFor(read.kind, read.reason);
    const QString refusal = refusalOf(file);
    // Never empty, so notShown always has a reason to print.
    return refusal.isEmpty() ? saidFor(Kind::Broken) : refusal;
}

QString notShown(const QString &file)
{
    // Both values go in with one arg call, so a "%2" inside a file name is not replaced by the
    // reason.
    return QStringLiteral("图片无法显示：%1\n%2").arg(QFileInfo(file).fileName(), reasonOf(file));
}

void show(const QString &text, QWidget *parent)
{
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("error"), text, QMessageBox::Ok, parent);
    // The box outlives this function and deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace PictureMessage

#pragma once

#include <QString>

class QWidget;

// What the teacher is told about a picture file the board shows nothing of.
namespace PictureMessage {

// Why the picture reader would refuse the file at its own size, or why the
// file cannot be read, in the teacher's words; empty when it may be decoded.
QString refusalOf(const QString &file);
// Why the last read of the file gave no picture (the decoder missing, past
// its time, a format no decoder reads, ...), else its refusal, else that
// its data could not be decoded; in the teacher's words.
QString reasonOf(const QString &file);
// "图片无法显示：" with the file's name, and the reason on a line of its own.
QString notShown(const QString &file);
// Shows the text as a warning over `parent` that does not wait for an answer.
void show(const QString &text, QWidget *parent);

} // namespace PictureMessage

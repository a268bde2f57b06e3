#pragma once

#include <QString>

class QWidget;

// What the teacher is told about a picture file the board shows nothing of.
namespace PictureMessage {

// Why the picture reader would refuse the file, in its words, or why the
// file cannot be read; empty when it may be decoded.
QString refusalOf(const QString &file);
// The refusal, or that the file's data could not be decoded.
QString reasonOf(const QString &file);
// "图片无法显示：" with the file's name, and the reason on a line of its own.
QString notShown(const QString &file);
// Shows the text as a warning over `parent` that does not wait for an answer.
void show(const QString &text, QWidget *parent);

} // namespace PictureMessage

#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QLabel;
class QTextEdit;

// Small helpers of the poem card's text widgets.

// Turns the editor's current paragraph into a list without indent (the
// second argument has no effect).
void setTextIntent(QTextEdit *editor, int indent);
// Lays the editor's document out at width and fixes the editor's height to it.
void setTextFitHeight(QTextEdit *editor, int width);
void setTextColor(QLabel *label, const QColor &colour);
void setTextColor(QTextEdit *editor, const QColor &colour);
// Appends the paragraphs as plain text (never read as markup) in one edit,
// so that the editor lays them out once: the first continues the
// editor's last paragraph, each further one starts a paragraph of the same
// format.
void appendPlainParagraphs(QTextEdit *editor, const QStringList &paragraphs);

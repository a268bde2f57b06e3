#pragma once

#include <QColor>
#include <QString>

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
// Appends text as a plain paragraph (never read as markup); the first
// paragraph goes into the editor's first block.
void appendPlainParagraph(QTextEdit *editor, const QString &text, bool first);

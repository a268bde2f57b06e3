/*
 * Formats and fills the poem card's labels and text editors through their palettes, cursors and
 * documents.
 */
#include "shapes/PoemTextUtils.h"

#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>

void setTextIntent(QTextEdit *editor, int)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    QTextListFormat list;
    // A new list format has an indent of 1, which would shift the text right.
    list.setIndent(0);
    cursor.createList(list);
    cursor.endEditBlock();
}

void setTextFitHeight(QTextEdit *editor, int width)
{
    if (!editor)
        return;
    // The height depends on where lines wrap, so the width must be set first.
    editor->document()->setTextWidth(width);
    editor->setFixedHeight(int(editor->document()->size().height()));
}

void setTextColor(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    // Labels draw with WindowText, editors with Text; setting all colour groups keeps the colour
    // when the widget is inactive or disabled.
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(colour));
    label->setPalette(palette);
}

void setTextColor(QTextEdit *editor, const QColor &colour)
{
    QPalette palette = editor->palette();
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(colour));
    editor->setPalette(palette);
}

void appendPlainParagraphs(QTextEdit *editor, const QStringList &paragraphs)
{
    if (paragraphs.isEmpty())
        return;
    QTextCursor cursor(editor->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    // insertText starts a new block at each separator: "a" and "b" become two paragraphs.
    cursor.insertText(paragraphs.join(QChar(QChar::ParagraphSeparator)));
    cursor.endEditBlock();
}

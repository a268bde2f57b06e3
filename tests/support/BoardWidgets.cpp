/*
 * Finds the board's window and buttons through QWidget and its class names alone, and clicks them
 * by sending mouse events to the native window.
 */
#include "BoardWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QtTest>

namespace BoardWidgets {

QList<QWidget *> boardWindows()
{
    QList<QWidget *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("MainPlayWindow"))
            windows << widget;
    return windows;
}

QWidget *boardWindow()
{
    const QList<QWidget *> windows = boardWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

QAbstractButton *button(QWidget *parent, QString const &text)
{
    for (QAbstractButton *candidate : parent->findChildren<QAbstractButton *>()) {
        if (candidate->text().trimmed() == text)
            return candidate;
        for (QLabel *label : candidate->findChildren<QLabel *>())
            if (label->text().trimmed() == text)
                return candidate;
    }
    return nullptr;
}

void click(QWidget *widget)
{
    QWidget *top = widget->window();
    // The window must already have its native handle, as windowHandle() is null before that. The
    // widget's centre is mapped because the event's position counts from the window's corner.
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, widget->rect().center()));
}

} // namespace BoardWidgets

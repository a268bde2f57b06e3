#pragma once

#include <QList>
#include <QString>

class QAbstractButton;
class QWidget;

// The board window met from a process without board code of its own (the
// plug-in and shell tests): found by class name and button text, driven
// through its window as the pointer would.
namespace BoardWidgets {

// The board windows among the top-level widgets.
QList<QWidget *> boardWindows();
// The one board window; null when there is none or more than one.
QWidget *boardWindow();

// The first button of the widget whose text, or whose label's text, is
// `text`; null when there is none.
QAbstractButton *button(QWidget *parent, QString const &text);
// A left click in the middle of a widget, through its window.
void click(QWidget *widget);

} // namespace BoardWidgets

#pragma once

#include <QString>

class QAbstractButton;
class QPluginLoader;
class QWidget;
class RaduvadiDuvodInterface;

// Helpers of the tests that meet the board only through libOskel.so.
namespace BoardPluginKit {

// build/bin/libOskel.so, loaded once for the process.
QPluginLoader &loader();
RaduvadiDuvodInterface *root();

// The board windows among the top-level widgets (by class name: this
// process has no board code of its own).
QList<QWidget *> boardWindows();
// The one board window; null when there is none or more than one.
QWidget *boardWindow();

// The first button of the widget whose text, or whose label's text, is
// `text`; null when there is none.
QAbstractButton *button(QWidget *parent, QString const &text);
// A left click in the middle of a widget, through its window.
void click(QWidget *widget);

} // namespace BoardPluginKit

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class MainPlayWindow;
class QImage;
class QQuickItem;
class QQuickWidget;
class QuickPanel;
class QWidget;
class QWindow;

// Helpers of the board-window tests.
namespace WindowFixture {

// A board window shown full screen at the top-left corner and exposed.
std::unique_ptr<MainPlayWindow> shownWindow();

// A left click at a widget's point, sent through its window as the pointer
// would (QWidget overloads do not reach QML or the graphics view).
void click(QWidget *widget, QPoint at);
void click(QWidget *widget);

// The first child button of `parent` whose text is `text`.
QWidget *buttonWithText(QWidget *parent, QString const &text);

// A left-button drag on the board through the window, in steps.
void drag(MainPlayWindow &window, QPoint from, QPoint to, int steps = 12);

// A QML item of the widget's page by object name, among the visual
// descendants (a Repeater's cells are no QObject children); null if none.
QQuickItem *qmlItem(QQuickWidget *widget, QString const &name);
QQuickItem *qmlItem(QuickPanel *panel, QString const &name);
// The middle of a QML item in its widget's coordinates.
QPoint centreOf(QQuickItem *item);

// Whether the picture shows the default pen's red somewhere in the area.
bool showsPenRed(QImage const &picture, QRect const &area);

} // namespace WindowFixture

#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// What the tool stand-ins of the tool-host tests share: the windows they
// hand out and the switch of their no-window variants.
namespace StandInTools {

// Variants built with TAVLO_STANDIN_NO_WINDOW hand out no window.
#ifdef TAVLO_STANDIN_NO_WINDOW
constexpr bool GivesWindows = false;
#else
constexpr bool GivesWindows = true;
#endif

// A tool window: its object name names the tool, it paints one colour with
// its name on it, or, once given one, a picture from its top-left corner.
// Its property "standInRoot" is the root that made it.
class ToolWindow : public QWidget
{
public:
    ToolWindow(QObject *root, QString const &name, QColor const &colour, QSize const &size, QWidget *parent);
    void setPicture(QPixmap const &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    QPixmap m_picture;
};

// A picture of one colour, as a capture delivers it.
QPixmap capturedPicture(QColor const &colour, QSize const &size);

} // namespace StandInTools

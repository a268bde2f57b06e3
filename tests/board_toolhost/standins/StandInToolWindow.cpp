#include "StandInToolWindow.h"

#include <QPainter>
#include <QVariant>

namespace StandInTools {

ToolWindow::ToolWindow(QObject *root, QString const &name, QColor const &colour, QSize const &size, QWidget *parent)
    : QWidget(parent)
    , m_colour(colour)
{
    setObjectName(name);
    // Holds the pointer itself, so a reader can compare it with a root.
    setProperty("standInRoot", QVariant::fromValue(root));
    resize(size);
}

void ToolWindow::setPicture(QPixmap const &picture)
{
    m_picture = picture;
    update();
}

void ToolWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Returning early keeps the name from being drawn over the picture.
    if (!m_picture.isNull()) {
        painter.drawPixmap(0, 0, m_picture);
        return;
    }
    painter.fillRect(rect(), m_colour);
    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, objectName());
}

QPixmap capturedPicture(QColor const &colour, QSize const &size)
{
    QPixmap picture(size);
    picture.fill(colour);
    return picture;
}

} // namespace StandInTools

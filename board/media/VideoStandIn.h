#pragma once

#include <QWidget>

// What a courseware video shows on its page until its player is made: the
// video picture the page thumbnails draw in its place, over its whole
// rectangle. A press on it asks for the player.
class VideoStandIn : public QWidget
{
    Q_OBJECT
public:
    VideoStandIn();

signals:
    void playRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

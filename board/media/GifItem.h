#pragma once

#include "media/ProxyMediaItem.h"

#include <memory>

class GifFrames;
class QLabel;

// An animated GIF on a board page: its frames, decoded beside the board's
// thread, shown in a label in the item's proxy. Moves, scales and rotations
// go to the proxy, turned about the centre of the picture. It can be cloned.
class GifItem : public ProxyMediaItem
{
    Q_OBJECT
public:
    explicit GifItem(const QString &path);
    ~GifItem() override;

    int type() const override;

    QString filePath() const { return m_filePath; }
    // Moves the picture by p from where it stands (a new item's top-left
    // corner goes to p) and leaves pointer handling to this item.
    void setTopLeftPt(const QPointF &p);

    void setCenterRotate(double angle, bool isRecord) override;
    void move(double dx, double dy, bool isRecord) override;
    void scale(double sx, double sy, const QPointF &center, bool isRecord) override;
    void CloneTo(BaseGraphicsItem *target) override;

    GifFrames *frames() const { return m_frames.get(); }
    QRectF committedRect() const { return m_rectangle; }

private:
    void commitRotationCentre();

    QRectF m_rectangle;
    QPointF m_rotationCentre;
    QString m_filePath;
    QLabel *m_label = nullptr;
    std::unique_ptr<GifFrames> m_frames;
};

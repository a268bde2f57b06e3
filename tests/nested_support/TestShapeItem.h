#pragma once

#include "BaseShapeObject.h"

#include <QHash>

// A plain shape item for the tests: its path is its geometry. It counts its
// rebuilds and record refreshes, and every item notes its destruction under
// its own tag, so a test sees an item destroyed twice or never.
class TestShapeItem : public BaseShapeObject
{
public:
    explicit TestShapeItem(QRectF const &rect = QRectF(0, 0, 40, 40));
    ~TestShapeItem() override;

    void updateFromRecord() override { ++refreshCount; }
    void setPath(QPainterPath const &path) override;
    void UpdatePath() override;

    int moveX() const { return mMoveX; }
    int moveY() const { return mMoveY; }
    double scaleX() const { return mScaleX; }
    QPointF scaleCenter() const { return mScaleCenter; }
    void setPropertyFlags(ShapePropertyFlags flags) { mPropertyFlags = flags; }
    void setFill(FillStyle const &fill) { mFillStyle = fill; }
    void setBrush(QBrush const &brush) { mBrush = brush; }

    int const tag;
    int refreshCount = 0;
    int rebuildCount = 0;

    // Destructions by tag.
    static QHash<int, int> &destructions();
    static int destructionsOf(int tag) { return destructions().value(tag); }
};

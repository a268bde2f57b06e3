#pragma once

#include "shapes/BaseCloseGraphicsItem.h"

// A closed shape whose outline comes from a path string, fitted into the
// item's rectangle: one of the built-in icons of the shape picker, or the
// outline of a courseware "custom" element.
class GeometryCustomItem : public BaseCloseGraphicsItem
{
public:
    enum MyShapeType {
        Heart,
        Lightning,
        Fire,
        Sun,
        Moon,
        Cloud,
        Face,
        Dialog1,
        Wave,
        Medal1,
        Medal2,
        RightArrow,
        LeftRightArrow,
        RoundArrow,
        Dialog2,
        Dialog3
    };

    explicit GeometryCustomItem(const QString &name);

    void setDataBound(const QRectF &rect) override;
    void setDataList(const QList<QPointF> &points) override;
    void drawFinish() override;
    void onSelectedChanged(bool selected) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QPainterPath getDrawPath() override;

    // Takes the built-in icon's outline as the committed outline; it shows
    // once the item is given a rectangle.
    void setDrawShapeType(const MyShapeType &type);
    // Takes the element's outline string and fits it into rect.
    void setPath(QRectF rect);

    QPainterPath pptPath2QpainterPath(QString path);
    QString getDrawShapeTypePathString(const MyShapeType &type) const;

    bool isClosed() const { return m_closed; }

    // The picture the shape is painted from on the board (its item cache),
    // in bytes as last drawn. A shape of a page not shown gives it back;
    // restored, the next paint makes it again as it was.
    qint64 outlinePictureBytes() const { return cacheMode() == NoCache ? 0 : m_outlinePictureBytes; }
    void releaseOutlinePicture();
    void restoreOutlinePicture();

private:
    bool m_closed = false;
    bool m_hasIconType = false;
    MyShapeType m_iconType = Heart;
    // The outline whole at lower detail, some `points` of its points read;
    // the page's log names the shape.
    QPainterPath sampledOutline(const QString &written, int points, const QString &id);
    // Border and fill, antialiased, as the painter stands.
    void drawOutline(QPainter *painter) const;
    // Drawn into a picture of `detail` of its size in the painter's device
    // pixels, stretched over its place.
    void paintAtDetail(QPainter *painter, double detail) const;

    bool m_toldLowerDetail = false; // the log has said the outline is drawn at lower detail
    qint64 m_outlinePictureBytes = 0;
};

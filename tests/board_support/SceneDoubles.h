#pragma once

#include "ProbeItem.h"

#include <QPointF>
#include <QStringList>

// Stands in for a teaching tool: it has the signals of all five tools, so
// the scene connects whichever the tool's index names.
class TestTool : public ProbeItem
{
    Q_OBJECT
public:
    TestTool()
    {
        setGeometry(QRectF(0, 0, 400, 100));
        setPos(10, 20);
    }
    int type() const override { return BoardItemType::TeachingTool; }

signals:
    void sendline11(QPointF, QPointF);
    void sendline12(QPointF, QPointF);
    void sendline21(QPointF, QPointF);
    void sendline22(QPointF, QPointF);
    void sendline31(QPointF, QPointF);
    void sendline32(QPointF, QPointF);
    void sendarc51(QPointF, double, double, double);
    void sendarc52(QPointF, double, double, double);
    void deleteitem(BaseGraphicsItem *);
    void deleteitem2(BaseGraphicsItem *);
    void deleteitem3(BaseGraphicsItem *);
    void deleteitem4(BaseGraphicsItem *);
    void deleteitem5(BaseGraphicsItem *);
    void refresh();
};

// Stands in for a video or audio item: notes every play or pause it is sent.
class TestMediaItem : public ProbeItem
{
    Q_OBJECT
public:
    TestMediaItem(int type, QString const &path)
        : path(path)
        , m_type(type)
    {
        setGeometry(QRectF(0, 0, 320, 180));
        connect(this, &TestMediaItem::sigVideoPlay, [this](bool play) { plays << play; });
        connect(this, &TestMediaItem::sigAudioPlay, [this](bool play) { plays << play; });
    }
    int type() const override { return m_type; }

    QString path;
    QList<bool> plays;

signals:
    void sigVideoPlay(bool);
    void sigAudioPlay(bool);

private:
    int m_type;
};

// A board item whose moves, scales and turns note who was changed, in order.
class OrderProbe : public ProbeItem
{
public:
    OrderProbe(QString const &name, QStringList &log)
        : m_name(name)
        , m_log(log)
    {
        setGeometry(QRectF(0, 0, 100, 100));
    }
    void move(double dx, double dy, bool isRecord) override
    {
        m_log << QStringLiteral("%1 move %2 %3").arg(m_name).arg(dx).arg(dy);
        ProbeItem::move(dx, dy, isRecord);
    }
    void scale(double sx, double sy, QPointF const &center, bool isRecord) override
    {
        m_log
            << QStringLiteral("%1 scale %2 %3 about %4 %5").arg(m_name).arg(sx).arg(sy).arg(center.x()).arg(center.y());
        ProbeItem::scale(sx, sy, center, isRecord);
    }

private:
    QString m_name;
    QStringList &m_log;
};

// A board item that keeps the point list it is given.
class PointsProbe : public ProbeItem
{
public:
    explicit PointsProbe(GraphicsSource source)
        : ProbeItem(source)
    {
    }
    void setDataList(QList<QPointF> const &points) override { m_points = points; }
};

// A board item that reports the selection frame's type.
class FrameTypedItem : public ProbeItem
{
public:
    int type() const override { return BoardItemType::SelectionFrame; }
};

#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "input/ViewManagerInterface.h"
#include "undo/RecordGroupApplier.h"

#include <QList>

// The least board item: a rectangle that paints nothing.
class PlainItem : public BaseGraphicsItem
{
public:
    PlainItem()
        : BaseGraphicsItem(GIT_Shape, "rectangle")
    {
    }
    QPainterPath shape() const override
    {
        QPainterPath path;
        path.addRect(m_rect);
        return path;
    }
    QRectF boundingRect() const override { return m_rect; }
    void onPropertyChanged() override {}
    void onShapeChanged() override {}
    void paint(QPainter *, QStyleOptionGraphicsItem const *, QWidget *) override {}
};

// A scene that the record manager can be bound to; the manager never calls it.
class BindingScene : public BoardSceneInterface
{
public:
    void addNewItem(BaseGraphicsItem *, bool, bool) override {}
    void removeNewItem(BaseGraphicsItem *, bool) override {}
    void addPenPathItems(QList<BaseGraphicsItem *>, bool, bool) override {}
    qint64 getNewZValue() override { return 0; }
    void onSelectItemChanged(QList<BaseGraphicsItem *>) override {}
};

// Notes the groups it is handed (unless told not to); refuses them while
// `canApply` is false.
class RecordingApplier : public RecordGroupApplier
{
public:
    bool applyUndo(QList<BaseRecord *> const &group) override
    {
        if (noteGroups)
            undone << group;
        return canApply;
    }
    bool applyRedo(QList<BaseRecord *> const &group) override
    {
        if (noteGroups)
            redone << group;
        return canApply;
    }

    bool canApply = true;
    bool noteGroups = true;
    QList<QList<BaseRecord *>> undone;
    QList<QList<BaseRecord *>> redone;
};

// Notes what the tool state forwards to the panel manager.
class RecordingViewManager : public ViewManagerInterface
{
public:
    void hidePanel(QWidget *except) override { hidden << except; }
    void addBtnHidePanel() override { ++buttonHides; }
    void setVolumTool(AudioControlWidget *control) override { volumeTools << control; }
    void setVideoFullShow(QWidget *video, bool fullScreen, QRect rect) override
    {
        videos << video;
        lastFullScreen = fullScreen;
        lastRect = rect;
    }

    QList<QWidget *> hidden;
    int buttonHides = 0;
    QList<AudioControlWidget *> volumeTools;
    QList<QWidget *> videos;
    bool lastFullScreen = false;
    QRect lastRect;
};

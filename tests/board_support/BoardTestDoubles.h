#pragma once

#include "canvas/BaseGraphicsItem.h"
#include "canvas/BoardSceneInterface.h"
#include "input/ViewManagerInterface.h"
#include "undo/RecordGroupApplier.h"
#include "undo/RecordShapeAddOrDelateData.h"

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
// `canApply` is false. A group it takes counts as applied: its addition and
// removal records are told so, as the board scene tells them, unless
// `appliesItems` is false (a group handled without being applied).
class RecordingApplier : public RecordGroupApplier
{
public:
    bool applyUndo(QList<BaseRecord *> const &group) override { return take(group, true, undone); }
    bool applyRedo(QList<BaseRecord *> const &group) override { return take(group, false, redone); }

    bool canApply = true;
    bool appliesItems = true;
    bool noteGroups = true;
    QList<QList<BaseRecord *>> undone;
    QList<QList<BaseRecord *>> redone;

private:
    bool take(QList<BaseRecord *> const &group, bool undo, QList<QList<BaseRecord *>> &noted)
    {
        if (noteGroups)
            noted << group;
        if (!canApply)
            return false;
        for (BaseRecord *record : group) {
            if (auto *change = qobject_cast<RecordShapeAddOrDelateData *>(record); change && appliesItems)
                change->setUndone(undo);
        }
        return true;
    }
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

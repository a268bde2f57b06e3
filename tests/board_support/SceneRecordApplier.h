#pragma once

#include "pages/PPTEditSliderData.h"
#include "undo/RecordGroupApplier.h"

#include <QList>

#include <memory>
#include <vector>

class BaseRecord;
class MyScene;

// Does with an item group what the courseware document manager does: drops
// the selection, shows the page of the group's first record and hands the
// group to the scene. Page records and groups without a page are left alone.
class SceneApplier : public RecordGroupApplier
{
public:
    SceneApplier(MyScene &scene, std::vector<std::unique_ptr<PPTEditSliderData>> const &pages);

    bool applyUndo(QList<BaseRecord *> const &group) override;
    bool applyRedo(QList<BaseRecord *> const &group) override;

private:
    bool apply(QList<BaseRecord *> const &group, bool undo);

    MyScene &m_scene;
    std::vector<std::unique_ptr<PPTEditSliderData>> const &m_pages;
};

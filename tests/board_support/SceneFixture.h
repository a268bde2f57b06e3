#pragma once

#include "SceneRecordApplier.h"
#include "pages/PPTEditSliderData.h"
#include "scene/MyScene.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class BaseRecord;

// A board scene on a 1920 x 1080 scene rectangle, bound to a fresh record
// manager, with pages it owns the way the document manager does (it frees
// the items the pages keep when it goes).
struct SceneFixture
{
    SceneFixture();
    ~SceneFixture();

    // A page of that id and courseware size holding these elements.
    PPTEditSliderData *addPage(QString const &id, QList<PPTEditSliderData::PPTElement> const &elements = {},
                               QSizeF const &size = QSizeF(1920, 1080));
    PPTEditSliderData *page(QString const &id) const;
    bool undo();
    bool redo();
    int undoCount() const;
    // The newest undo group, left where it is.
    QList<BaseRecord *> newestGroup() const;

    // The pages outlive the items they describe.
    std::vector<std::unique_ptr<PPTEditSliderData>> pages;
    MyScene scene;
    SceneApplier applier{scene, pages};
};

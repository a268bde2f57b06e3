/*
 * Creates a teaching tool for a chooser index and registers that function with the scene's item
 * makers.
 */
#include "tools/TeachingToolMaker.h"

#include "scene/SceneItemMakers.h"
#include "tools/CustomItem_DengYao.h"
#include "tools/CustomItem_LiangJiaoQi.h"
#include "tools/CustomItem_YuanGui.h"
#include "tools/CustomItem_ZhiChi.h"
#include "tools/CustomItem_ZhiJiao.h"

namespace TeachingToolMaker {

// Each call allocates a new item and keeps no pointer to it, so the caller has to take it over.
BaseGraphicsItem *create(int index)
{
    switch (index) {
    case 0:
        return new CustomItem_ZhiChi;
    case 1:
        return new CustomItem_ZhiJiao;
    case 2:
        return new CustomItem_DengYao;
    case 3:
        return new CustomItem_LiangJiaoQi;
    case 4:
        return new CustomItem_YuanGui;
    default:
        return nullptr;
    }
}

void install()
{
    SceneItemMakers::instance().teachingTool = create;
}

} // namespace TeachingToolMaker

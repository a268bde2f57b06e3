/*
 * Hands out the one process-wide set of item makers, created on first use.
 */
#include "scene/SceneItemMakers.h"

SceneItemMakers &SceneItemMakers::instance()
{
    static SceneItemMakers makers;
    return makers;
}

/*
 * Turns an animation's kind and effect name into a new effect model. The kind selects a table of
 * names and maker functions, and the first entry whose name matches makes the model. A name
 * missing from the table gets that kind's fallback, so null comes back only for an empty name or a
 * kind without a table. No state is kept between calls.
 */
#include "playback/AnimationPlayFactory.h"

#include "playback/effects/AnimationBaiYeChuanPlayModel.h"
#include "playback/effects/AnimationCaChuPlayModel.h"
#include "playback/effects/AnimationCaRuPlayModel.h"
#include "playback/effects/AnimationDanChuPlayModel.h"
#include "playback/effects/AnimationDanRuPlayModel.h"
#include "playback/effects/AnimationDiaoLuoPlayModel.h"
#include "playback/effects/AnimationDoudongPlayModel.h"
#include "playback/effects/AnimationFuChuPlayModel.h"
#include "playback/effects/AnimationFuXianPlayModel.h"
#include "playback/effects/AnimationQiangDiaoPlayModel.h"
#include "playback/effects/AnimationRotatePlayModel.h"
#include "playback/effects/AnimationXianTiaoFadePlayModel.h"
#include "playback/effects/AnimationXianTiaoPlayModel.h"
#include "playback/effects/AnimationYiChuPlayModel.h"
#include "playback/effects/AnimationYiRuPlayModel.h"
#include "playback/effects/AnimationZoomInPlayModel.h"
#include "playback/effects/AnimationZoomOutPlayModel.h"

#include <initializer_list>

namespace {

using ModelMaker = BaseAnimationPlayModel *(*)();

// Gives each model class a plain function of one signature, so a table can list models without
// building them; only the chosen maker runs.
template <typename Model> BaseAnimationPlayModel *make()
{
    return new Model;
}

struct EffectEntry
{
    const char *name;
    ModelMaker maker;
};

BaseAnimationPlayModel *pick(const QString &name, std::initializer_list<EffectEntry> effects, ModelMaker fallback)
{
    for (const EffectEntry &effect : effects) {
        if (name == QLatin1String(effect.name))
            return effect.maker();
    }
    return fallback();
}

} // namespace

BaseAnimationPlayModel *AnimationPlayFactory::GetPlayModel(AnimationType type, const QString &name)
{
    // An empty name gets no fallback. AnimationPlayer takes the null as nothing to play, both when
    // preparing a play and in hasEffect.
    if (name.isEmpty())
        return nullptr;
    switch (type) {
    case AnimationEntrance:
        return pick(name,
                    {{"fade", make<AnimationDanRuPlayModel>},
                     {"peek", make<AnimationFuXianPlayModel>},
                     {"fly", make<AnimationYiRuPlayModel>},
                     {"zoom", make<AnimationZoomInPlayModel>},
                     {"fall", make<AnimationDiaoLuoPlayModel>},
                     {"stress", make<AnimationQiangDiaoPlayModel>},
                     {"blinds", make<AnimationBaiYeChuanPlayModel>},
                     {"line", make<AnimationXianTiaoPlayModel>},
                     {"wipe", make<AnimationCaRuPlayModel>}},
                    make<AnimationDanRuPlayModel>);
    // The same name can mean another model here: zoom gives AnimationZoomOutPlayModel, while peek,
    // listed only for entrances, falls back to AnimationDanChuPlayModel.
    case AnimationExit:
        return pick(name,
                    {{"fade", make<AnimationDanChuPlayModel>},
                     {"fuchu", make<AnimationFuChuPlayModel>},
                     {"fly", make<AnimationYiChuPlayModel>},
                     {"zoom", make<AnimationZoomOutPlayModel>},
                     {"line", make<AnimationXianTiaoFadePlayModel>},
                     {"wipe", make<AnimationCaChuPlayModel>}},
                    make<AnimationDanChuPlayModel>);
    case AnimationEmphasis:
        return pick(name, {{"twitch", make<AnimationDoudongPlayModel>}, {"rotate", make<AnimationRotatePlayModel>}},
                    make<AnimationDoudongPlayModel>);
    }
    // Reached only by a value outside the three kinds above.
    return nullptr;
}

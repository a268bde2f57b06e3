#include "AnimationPlayFactory.h"

#include "effects/AnimationBaiYeChuanPlayModel.h"
#include "effects/AnimationCaChuPlayModel.h"
#include "effects/AnimationCaRuPlayModel.h"
#include "effects/AnimationDanChuPlayModel.h"
#include "effects/AnimationDanRuPlayModel.h"
#include "effects/AnimationDiaoLuoPlayModel.h"
#include "effects/AnimationDoudongPlayModel.h"
#include "effects/AnimationFuChuPlayModel.h"
#include "effects/AnimationFuXianPlayModel.h"
#include "effects/AnimationQiangDiaoPlayModel.h"
#include "effects/AnimationRotatePlayModel.h"
#include "effects/AnimationXianTiaoFadePlayModel.h"
#include "effects/AnimationXianTiaoPlayModel.h"
#include "effects/AnimationYiChuPlayModel.h"
#include "effects/AnimationYiRuPlayModel.h"
#include "effects/AnimationZoomInPlayModel.h"
#include "effects/AnimationZoomOutPlayModel.h"

#include <initializer_list>

namespace {

using ModelMaker = BaseAnimationPlayModel *(*)();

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
    return nullptr;
}

#ifndef ANIMATIONDATA_H
#define ANIMATIONDATA_H

#include "AnimationType.h"

#include "PPTData/PPTAnimation.h"

#include <QString>

// One courseware animation as the board plays it: the courseware record with
// the kind of effect, its name, the target element and the id of its play.
class AnimationData
{
public:
    explicit AnimationData(AnimationType type);
    AnimationData(const QString& name, AnimationType type);
    virtual ~AnimationData() = default;

    // Copies every field of a courseware animation record.
    void setRecord(const Bralen::Kesh_Desktop::PPTData::PPTAnimation& record);

    AnimationType GetType() const { return m_animationType; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }
    QString GetShapeID() const { return m_shapeId; }
    void SetShapeID(const QString& shapeId) { m_shapeId = shapeId; }

    // The courseware record; durations and delays are in seconds.
    QString id;
    QString elId;
    QString effect;
    QString type;
    double duration = 0;
    double triggerDelayTime = 0;
    int frequency = 0;
    QString trigger;
    int order = 0;
    QString explain;
    QString direction;
    QString other;
    int OrderType = 0;

private:
    AnimationType m_animationType;
    QString m_name;
    QString m_shapeId;

public:
    // Names the play of this animation: running plays are keyed by it and a
    // play reports its end with it.
    QString playID;
};

#endif // ANIMATIONDATA_H

#pragma once

#include "pages/AnimationType.h"

#include "PPTData/PPTAnimation.h"

#include <QString>
#include <QStringList>

// One courseware animation as the board plays it: the courseware record with
// the kind of effect, its name, the target element and the id of its play.
class AnimationData
{
public:
    explicit AnimationData(AnimationType type);
    AnimationData(const QString &name, AnimationType type);
    virtual ~AnimationData() = default;

    AnimationType GetType() const { return m_type; }
    QString GetName() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    QString GetShapeID() const { return m_shapeId; }
    void SetShapeID(const QString &shapeId) { m_shapeId = shapeId; }
    // The ids of the board items it plays on, all at once: the members of
    // the group it names, else its own element.
    QStringList targets() const { return unitMembers.isEmpty() ? QStringList{m_shapeId} : unitMembers; }

    // The courseware record, every field of it; durations and delays are in
    // seconds.
    Bralen::Kesh_Desktop::PPTData::PPTAnimation record;

private:
    AnimationType m_type;
    QString m_name;
    QString m_shapeId;

public:
    // Names the play of this animation: running plays are keyed by it and a
    // play reports its end with it.
    QString playID;
    // For an animation authored on a group (its shape id), played on each
    // member: the ids of all the members, to any depth, whose box moves as
    // one where the effect moves.
    QStringList unitMembers;
};

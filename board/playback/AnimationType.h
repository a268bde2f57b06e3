#ifndef ANIMATIONTYPE_H
#define ANIMATIONTYPE_H

// The kind of a courseware animation.
enum AnimationType {
    AnimationEntrance = 1,
    AnimationExit = 2,
    AnimationEmphasis = 3
};

#endif // ANIMATIONTYPE_H

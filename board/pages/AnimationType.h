#pragma once

// The kind of a courseware animation.
enum AnimationType { AnimationEntrance = 1, AnimationExit = 2, AnimationEmphasis = 3 };

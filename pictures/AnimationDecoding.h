#pragma once

#include "DecoderAnswer.h"
#include "PictureRefusal.h"

class QIODevice;

// An animated picture's frames as the decoder process hands them back
// (DecoderAnswer.h): each composited as Qt's reader gives it, with its time
// and the picture's loops, checked first as every picture is. Past
// PictureLimits::AnimationPixels the whole animation is kept at less
// detail: its frames smaller, down to half their sides, then every n-th
// frame shown for the time of the frames it stands for, the first always;
// past PictureLimits::AnimationCpuSeconds the frames decoded so far. The log
// says which.
namespace AnimationDecoding {

// No frames, with the reason in `refusal` and in the log, when none could be
// decoded.
DecoderAnswer::Animation decode(QIODevice &device, const QString &origin, PictureRefusal &refusal);

} // namespace AnimationDecoding

#pragma once

// The picture decoder process's processor time for one picture and the
// program's wait for it on the wall clock, as the machine is set: the values
// of PictureLimits.h, unless the environment sets
// TAVLO_PICTURE_DECODER_CPU_SECONDS or TAVLO_PICTURE_DECODER_WAIT_MS to a
// positive number (a slower machine given more, a test given less). The
// program and the processes it starts read the same environment.
namespace DecoderLimits {

int cpuSeconds();
int waitMs();

} // namespace DecoderLimits

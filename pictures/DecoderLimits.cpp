/*
 * Gives each limit from its environment variable, read anew on every call, or else from
 * PictureLimits.
 */
#include "DecoderLimits.h"

#include "PictureLimits.h"

#include <QtGlobal>

namespace DecoderLimits {

namespace {

int setOr(const char *name, int standing)
{
    bool set = false;
    const int value = qEnvironmentVariableIntValue(name, &set);
    // An unset, non-numeric, zero or negative value leaves the standing limit.
    return set && value > 0 ? value : standing;
}

} // namespace

int cpuSeconds()
{
    return setOr("TAVLO_PICTURE_DECODER_CPU_SECONDS", PictureLimits::DecoderProcessCpuSeconds);
}

int waitMs()
{
    return setOr("TAVLO_PICTURE_DECODER_WAIT_MS", PictureLimits::DecoderProcessWaitMs);
}

} // namespace DecoderLimits

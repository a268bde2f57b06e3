// Any bytes as a courseware file: ReadPPT must end, within its limits,
// without a memory error.
#include "FuzzWorkFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readCourseware(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    return 0;
}

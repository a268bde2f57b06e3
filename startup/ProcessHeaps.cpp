#include "ProcessHeaps.h"

// Any header of the C library defines __GLIBC__ where it is glibc.
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ProcessHeaps {

void shareFew()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, SharedHeaps);
#endif
}

} // namespace ProcessHeaps

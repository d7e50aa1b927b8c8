#include "platform/print/pagestreamheap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rova::print {

namespace {

#if defined(__GLIBC__)
/// Blocks up to this size come from the heap (the C library's largest allowed threshold).
constexpr int kMapThreshold = 32 * 1024 * 1024;
/// Free memory up to this size stays at the top of the heap for the next page.
constexpr int kTrimThreshold = 128 * 1024 * 1024;
#endif

} // namespace

void keepPageStreamBuffersInHeap()
{
#if defined(__GLIBC__)
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, kMapThreshold);
        mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
        return true;
    }();
    (void)done;
#endif
}

} // namespace rova::print

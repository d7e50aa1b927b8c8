#pragma once

namespace rova::print {

/// Keeps the large buffers a paged paint device allocates for every page in the process heap.
/// Qt's PDF engine (behind QPdfWriter and QPrinter on this platform) compresses each finished
/// page through two fresh 10 MB buffers; with the C library's default thresholds they are
/// mapped from and returned to the kernel page by page, which costs more than drawing the page.
/// Raises the mapping and trimming thresholds once per process; memory use is not raised by
/// more than those buffers. Does nothing where the C library has no such settings.
void keepPageStreamBuffersInHeap();

} // namespace rova::print

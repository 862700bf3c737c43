/*
 * Wraps Linux madvise for the hints declared with it; on other systems, or where a flag is not
 * defined, each function does nothing. Each works on the whole pages inside a span, found by
 * rounding the span's start up and its end down to a page boundary. The results of madvise are
 * ignored.
 */
#include "store/page_hints.h"

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

#if defined(Q_OS_LINUX)
// The whole pages inside `size` bytes from `data`: where and how long.
std::pair<void*, size_t> WholePagesIn(const char* data, qsizetype size, quintptr page = 4096) {
    // page must be a power of two. Example: data at 0x10000100, size 10000 and page 4096 give
    // begin 0x10001000 and end 0x10002000, one page.
    const quintptr begin = (reinterpret_cast<quintptr>(data) + page - 1) & ~(page - 1);
    const quintptr end = (reinterpret_cast<quintptr>(data) + quintptr(size)) & ~(page - 1);
    return {reinterpret_cast<void*>(begin), end > begin ? size_t(end - begin) : 0};
}
#endif

} // namespace

void AdviseLargePages(void* data, qsizetype bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    const auto [large, length] =
        WholePagesIn(static_cast<const char*>(data), bytes, quintptr(2) << 20);
    if (length > 0)
        ::madvise(large, length, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

void PrefaultForWriting(char* data, qsizetype size) {
#if defined(Q_OS_LINUX) && defined(MADV_POPULATE_WRITE)
    if (size < (qsizetype(1) << 20))
        return;
    // Large pages are asked for before the pages are mapped, so the mapping can use them.
    AdviseLargePages(data, size);
    if (const auto [pages, length] = WholePagesIn(data, size); length > 0)
        ::madvise(pages, length, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void ReleasePages(const char* data, qsizetype size) {
#if defined(Q_OS_LINUX) && defined(MADV_DONTNEED)
    // Edge pages only partly inside the span are kept, since they may hold other data.
    const auto [pages, length] = WholePagesIn(data, size);
    if (length > 0)
        ::madvise(pages, length, MADV_DONTNEED);
#else
    Q_UNUSED(data);
    Q_UNUSED(size);
#endif
}

void ReleasePages(const std::vector<quint32>& values) {
    ReleasePages(reinterpret_cast<const char*>(values.data()),
                 qsizetype(values.size() * sizeof(quint32)));
}

#include "store/line_ranges.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Bytes read at `offset`, or 0 at the end or on an error.
qint64 ReadAt(const QFile& file, char* into, qint64 room, qint64 offset) {
#ifdef Q_OS_UNIX
    qint64 got = -1;
    do
        got = ::pread(file.handle(), into, size_t(room), off_t(offset));
    while (got < 0 && errno == EINTR);
    return qMax<qint64>(got, 0);
#else
    Q_UNUSED(file);
    Q_UNUSED(into);
    Q_UNUSED(room);
    Q_UNUSED(offset);
    return 0;
#endif
}

// The start of the first line that begins at or after `from` (0 < from):
// just after the first CR at or after from - 1, and after its LF if one
// follows. `size` when there is none.
qint64 NextLineStart(const QFile& file, qint64 from, qint64 size) {
    char block[1 << 16];
    qint64 at = from - 1;
    while (at < size) {
        const qint64 got = ReadAt(file, block, qMin<qint64>(sizeof(block), size - at), at);
        if (got <= 0)
            return size;
        if (const void* hit = std::memchr(block, '\r', size_t(got))) {
            const qint64 cr = at + (static_cast<const char*>(hit) - block);
            char next = 0;
            if (cr + 1 < size && ReadAt(file, &next, 1, cr + 1) == 1 && next == '\n')
                return cr + 2;
            return cr + 1;
        }
        at += got;
    }
    return size;
}

} // namespace

bool CanReadRangesInParallel() {
#ifdef Q_OS_UNIX
    return true;
#else
    return false;
#endif
}

QList<qint64> LineAlignedCuts(const QFile& file, qint64 size, int parts) {
    QList<qint64> cuts{0};
    for (int k = 1; k < parts; ++k) {
        const qint64 wanted = qMax(size / parts * k, cuts.last());
        cuts.append(wanted <= 0 ? 0 : NextLineStart(file, wanted, size));
    }
    cuts.append(size);
    return cuts;
}

QList<qint64> ParallelReadCuts(const QFile& file, qint64 size, int threads, qint64 parallelFrom) {
    const int parts =
        size >= parallelFrom && CanReadRangesInParallel() ? qBound(1, threads, 16) : 1;
    QList<qint64> cuts = LineAlignedCuts(file, size, parts);
    while (cuts.size() > 2 && cuts[cuts.size() - 2] >= size)
        cuts.removeAt(cuts.size() - 2);
    return cuts;
}

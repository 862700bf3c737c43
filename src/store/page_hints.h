#pragma once

#include <QtGlobal>

#include <vector>

// Hints to the system about large buffers, for speed and memory only:
// each may do nothing, and nothing depends on its effect.

// Asks for large pages (2 MB) for the whole such pages within the `bytes`
// at `data`, where the system gives them on request: one fault and one
// page-table entry instead of 512. Under virtual machines the first write
// to each small page can cost more than the work that writes it.
void AdviseLargePages(void* data, qsizetype bytes);

// Maps the whole pages of the `size` bytes at `data` (room about to be
// written) in one request. Fresh memory is otherwise faulted in a page at
// a time while it is first written. Large pages are asked for first (see
// AdviseLargePages). Spans under a megabyte are left alone.
void PrefaultForWriting(char* data, qsizetype size);

// Hands the whole pages of `size` bytes at `data`, no longer needed, back
// to the system at once. Freed memory in the middle of the allocator's heap
// would otherwise stay with the process until the heap's top is free.
void ReleasePages(const char* data, qsizetype size);
void ReleasePages(const std::vector<quint32>& values);

#pragma once

#include <QtGlobal>

#include <vector>

// Hints to the system about large buffers, for speed and memory only:
// each may do nothing, and nothing depends on its effect.

// Maps the whole pages of the `size` bytes at `data` (room about to be
// written) in one request. Fresh memory is otherwise faulted in a page at
// a time while it is first written, which on some systems costs more than
// the work that writes it. Spans under a megabyte are left alone.
void PrefaultForWriting(char* data, qsizetype size);

// Hands the whole pages of `size` bytes at `data`, no longer needed, back
// to the system at once. Freed memory in the middle of the allocator's heap
// would otherwise stay with the process until the heap's top is free.
void ReleasePages(const char* data, qsizetype size);
void ReleasePages(const std::vector<quint32>& values);

#pragma once

#include <QList>
#include <QtGlobal>

class QFile;

// Cutting a file into ranges of whole lines (lines ending at CR LF or a
// lone CR) so that threads can read the ranges at once, each with its own
// LineReader over the one open file.

// Whether range readers can share one open file on this system.
bool CanReadRangesInParallel();

// The starts of `parts` ranges of about equal size of the first `size`
// bytes of `file`, each where a line starts, followed by `size`. A range
// may be empty (one line longer than a range). The first start is 0.
QList<qint64> LineAlignedCuts(const QFile& file, qint64 size, int parts);

// The cuts of a file of `size` bytes into ranges to read at once: one range
// when the file is below `parallelFrom` bytes or ranges cannot be read in
// parallel here, otherwise one per thread (up to 16). A range that would
// start at the end of the file is left out, so that the one before it can
// read on to the end (the file may be growing).
QList<qint64> ParallelReadCuts(const QFile& file, qint64 size, int threads, qint64 parallelFrom);

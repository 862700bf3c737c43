#pragma once

#include <QString>
#include <QtGlobal>

// The data folder of the output benchmarks, made once per run in the
// system's temporary folder: the generator's INVOICES.v5 of `FileLines`
// lines (in the folder the store benchmark writes the same file to),
// settings numbering from `Beginning` and a formatted header.
inline constexpr qint64 BenchFileLines = 1'000'000;
inline constexpr qint64 BenchBeginning = 1000;
const QString& BenchDataFolderPath();

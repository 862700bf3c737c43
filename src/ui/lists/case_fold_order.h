#pragma once

#include <QtGlobal>

#include <array>

// The order of Windows-1252 texts without regard to letter case, byte by
// byte: every byte has a rank (from 1) such that two texts compare, rank by
// rank with the shorter text first where one begins the other, exactly as
// their decoded, case-folded texts compare as QStrings. (Every character of
// the code page folds to one UTF-16 code unit, so a byte's rank stands for
// its folded character; bytes folding alike share a rank.)
namespace CaseFoldOrder {

const std::array<quint8, 256>& Ranks();

} // namespace CaseFoldOrder

#pragma once

#include <QString>

struct Platform;

// Plays `name` from the program folder and returns when it has ended, then
// lets pending window events run. A missing file means silence.
void PlaySoundFile(Platform& platform, const QString& programFolder, const QString& name);

#pragma once

#include <QString>

// Plays sound files.
class Sound {
public:
    virtual ~Sound() = default;

    // Plays a WAV file and returns when it has ended, letting window events
    // run meanwhile. Returns at once, silently, when the file is missing or
    // no audio device is available.
    virtual void playFile(const QString& path) = 0;
};

#pragma once

#include "platform/sound.h"

struct ca_context;

// Plays WAV files through libcanberra, the desktop's event-sound library.
class CanberraSound : public Sound {
public:
    CanberraSound();
    ~CanberraSound() override;
    CanberraSound(const CanberraSound&) = delete;
    CanberraSound& operator=(const CanberraSound&) = delete;

    void playFile(const QString& path) override;

    // What the last playFile() did: nothing, for want of a file at the
    // path; nothing, for want of a sound device or back end; played the
    // sound to its end; or stopped it after the longest wait.
    enum class Outcome { NoFile, NoDevice, Played, Cut };
    Outcome lastOutcome() const { return m_outcome; }

private:
    ca_context* m_context = nullptr;
    bool m_unavailable = false;
    Outcome m_outcome = Outcome::NoFile;
};

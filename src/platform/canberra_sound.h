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

private:
    ca_context* m_context = nullptr;
    bool m_unavailable = false;
};

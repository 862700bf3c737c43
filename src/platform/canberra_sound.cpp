#include "platform/canberra_sound.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <canberra.h>

#include <atomic>
#include <memory>

namespace {

// Longest wait for a sound to end; a stuck sound server must not hang the
// program.
constexpr int kLongestSoundMs = 60'000;
constexpr int kPollMs = 10;

// Shared between the caller and libcanberra's thread, which reports the end
// of the sound; whichever lets go last frees it.
struct Playback {
    std::atomic<bool> finished{false};
};

void finishedCallback(ca_context*, uint32_t, int, void* userdata) {
    auto* holder = static_cast<std::shared_ptr<Playback>*>(userdata);
    (*holder)->finished = true;
    delete holder;
}

} // namespace

CanberraSound::CanberraSound() = default;

CanberraSound::~CanberraSound() {
    if (m_context)
        ca_context_destroy(m_context);
}

void CanberraSound::playFile(const QString& path) {
    m_outcome = Outcome::NoFile;
    if (!QFileInfo(path).isFile())
        return;
    m_outcome = Outcome::NoDevice;
    if (m_unavailable)
        return;
    if (!m_context && ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        m_unavailable = true;
        return;
    }

    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS)
        return;
    ca_proplist_sets(properties, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path).constData());
    ca_proplist_sets(properties, CA_PROP_MEDIA_ROLE, "event");
    ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");

    constexpr uint32_t kSoundId = 1;
    auto playback = std::make_shared<Playback>();
    auto* holder = new std::shared_ptr<Playback>(playback);
    const int result =
        ca_context_play_full(m_context, kSoundId, properties, finishedCallback, holder);
    ca_proplist_destroy(properties);
    if (result != CA_SUCCESS) {
        // No device or no backend: silence. The callback is not called.
        delete holder;
        return;
    }

    // Wait for the end, letting repaints and timers run; input waits until
    // the sound is over, as the call is synchronous.
    QEventLoop loop;
    QTimer poll;
    int waited = 0;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        waited += kPollMs;
        if (playback->finished || waited >= kLongestSoundMs)
            loop.quit();
    });
    poll.start(kPollMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    m_outcome = playback->finished ? Outcome::Played : Outcome::Cut;
    if (!playback->finished)
        ca_context_cancel(m_context, kSoundId);
}

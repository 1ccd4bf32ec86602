#include "engine/prefs/PrefsWriter.h"

#include <algorithm>

#include "engine/prefs/PrefsQueue.h"

namespace engine {

namespace {
// After a failed write (disk full, file read-only) the writer waits longer before trying again.
constexpr std::chrono::milliseconds kRetryDelay{1000};
}  // namespace

PrefsWriter::PrefsWriter(PrefsQueue& queue, std::chrono::milliseconds interval, std::function<bool()> commit)
    : queue_(queue),
      interval_(interval),
      commit_(std::move(commit)),
      thread_([this](std::stop_token stop) { run(stop); }) {}

PrefsWriter::~PrefsWriter() {
    thread_.request_stop();
    thread_.join();
}

void PrefsWriter::run(std::stop_token stop) {
    auto nextWrite = std::chrono::steady_clock::now();
    while (queue_.waitForWork(stop)) {
        // The first change after a quiet spell is written at once; later ones wait their turn,
        // so values that change every frame cost one write per interval.
        if (!queue_.sleepUntil(nextWrite, stop)) return;
        const bool written = commit_();
        nextWrite =
            std::chrono::steady_clock::now() + (written ? interval_ : std::max(interval_, kRetryDelay));
    }
}

}  // namespace engine

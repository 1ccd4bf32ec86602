#pragma once
// The hand-over between the frame thread, which owns the values, and whoever writes them
// to the file (the background writer or an explicit flush). The frame thread only ever
// holds the lock for as long as it takes to append a few changes, and wakes the writer only
// when it is idle: a wake-up is a system call and a thread switch, which a frame cannot afford
// every time a value changes.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/prefs/PrefsBatch.h"

namespace engine {

/// Changes handed over by the frame thread and not yet written to the file.
class PrefsQueue {
  public:
    /// Where a key's change waits in the queue; kept by the store beside the key, used only
    /// inside publish() so that a key changed in many frames waits only once.
    struct Ticket {
        uint64_t round = 0;  // the queue's round when the key was queued (0: never)
        uint32_t index = 0;
    };
    /// One changed key; the key text stays owned by the store until dropChanges() or take().
    struct Change {
        const std::string* key;
        PrefsValue value;
        Ticket* ticket;
    };

    /// Hands over changes made since the last hand-over; erased when everything was erased first.
    void publish(bool erased, const std::vector<Change>& changes);
    /// Forgets changes not yet taken (the store is about to free their keys in an erase).
    void dropChanges();
    /// Moves everything waiting into out, keys copied; false when nothing waits.
    bool take(PrefsBatch& out);
    /// Puts back a batch that could not be written, beneath any newer changes.
    void restore(PrefsBatch&& batch);
    /// Waits until something waits to be written; false once stop is requested.
    bool waitForWork(std::stop_token stop);
    /// Sleeps until the deadline; false once stop is requested.
    bool sleepUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop);

  private:
    bool hasWorkLocked() const { return erased_ || !changes_.empty() || !retained_.empty(); }

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::vector<Change> changes_;
    uint64_t round_ = 1;  // advances whenever changes_ is emptied, which voids every ticket
    bool erased_ = false;
    bool writerIdle_ = false;  // the writer sleeps in waitForWork() and needs a wake-up
    PrefsBatch retained_;      // a batch that failed to be written, tried again first
};

}  // namespace engine

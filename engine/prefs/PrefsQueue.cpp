/*
 * Changes gather under one mutex until take() moves them out as a batch with its keys copied. A
 * batch that fails comes back through restore() and goes out beneath newer changes at the next
 * take(). Emptying the change list advances the round, so tickets filled before then no longer
 * match.
 */
#include "engine/prefs/PrefsQueue.h"

namespace engine {

void PrefsQueue::publish(bool erased, const std::vector<Change>& changes) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (erased) {
            // The erase supersedes everything older that is still waiting.
            changes_.clear();
            ++round_;
            retained_ = {};
            erased_ = true;
        }
        for (const Change& c : changes) {
            // A ticket of the current round still gives the index of its waiting change, so the
            // value is overwritten in place: a key set to 1, 2 and then 3 before a take() waits
            // once, holding 3.
            if (c.ticket->round == round_) {
                changes_[c.ticket->index].value = c.value;
                continue;
            }
            c.ticket->round = round_;
            c.ticket->index = static_cast<uint32_t>(changes_.size());
            changes_.push_back(c);
        }
        // A writer that is not idle finds the changes when it next looks.
        wake = writerIdle_ && hasWorkLocked();
    }
    if (wake) wake_.notify_one();
}

void PrefsQueue::dropChanges() {
    std::lock_guard lock(mutex_);
    changes_.clear();
    ++round_;
}

bool PrefsQueue::take(PrefsBatch& out) {
    std::lock_guard lock(mutex_);
    if (!hasWorkLocked()) return false;
    out = std::move(retained_);
    retained_ = {};
    if (erased_) {
        out.eraseAll = true;
        out.rows.clear();
    }
    // Applied over the retained rows, so a newer value replaces the one a failed batch held.
    for (const Change& c : changes_) out.rows.insert_or_assign(*c.key, c.value);
    changes_.clear();
    ++round_;
    erased_ = false;
    return true;
}

void PrefsQueue::restore(PrefsBatch&& batch) {
    std::lock_guard lock(mutex_);
    if (erased_) return;  // a newer erase makes the failed batch moot
    retained_ = std::move(batch);
}

bool PrefsQueue::waitForWork(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    writerIdle_ = true;
    const bool work = wake_.wait(lock, stop, [this] { return hasWorkLocked(); });
    writerIdle_ = false;
    return work;
}

bool PrefsQueue::sleepUntil(std::chrono::steady_clock::time_point deadline, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    // The predicate stays false, so a notification cannot cut the sleep short.
    wake_.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace engine

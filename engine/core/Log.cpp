/*
 * Keeps the diagnostic lines and one sink in a single function-local state, which write, clear,
 * contains and setSink touch under its mutex.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;  // the preference store's background writer may log too
    std::vector<std::string> lines;
    Log::Sink sink;
};
LogState& state() {
    static LogState s;
    return s;
}
}  // namespace

void Log::write(std::string_view line) {
    LogState& s = state();
    Sink sink;
    {
        std::lock_guard lock(s.mutex);
        s.lines.emplace_back(line);
        // The sink is copied under the lock and called after it is released, so a sink that itself
        // calls write does not deadlock on the non-recursive mutex.
        sink = s.sink;
    }
    if (sink) sink(std::string(line));
}

const std::vector<std::string>& Log::lines() {
    return state().lines;
}

void Log::clear() {
    std::lock_guard lock(state().mutex);
    state().lines.clear();
}

bool Log::contains(std::string_view line) {
    std::lock_guard lock(state().mutex);
    const auto& l = state().lines;
    return std::find(l.begin(), l.end(), line) != l.end();
}

void Log::setSink(Sink sink) {
    std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

}  // namespace engine

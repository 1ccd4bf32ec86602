#pragma once
// The background writer: a thread that writes handed-over changes to the file soon after
// they arrive, at most once per interval, so the frame thread never waits on the disk.

#include <chrono>
#include <functional>
#include <thread>

namespace engine {

class PrefsQueue;

/// Writes waiting changes in the background until destroyed.
class PrefsWriter {
  public:
    /// commit writes whatever waits in the queue and answers whether it succeeded.
    PrefsWriter(PrefsQueue& queue, std::chrono::milliseconds interval, std::function<bool()> commit);
    /// Stops the thread; changes still waiting are left in the queue.
    ~PrefsWriter();
    PrefsWriter(const PrefsWriter&) = delete;
    PrefsWriter& operator=(const PrefsWriter&) = delete;

  private:
    void run(std::stop_token stop);

    PrefsQueue& queue_;
    std::chrono::milliseconds interval_;
    std::function<bool()> commit_;
    std::jthread thread_;  // last, so it starts after and stops before the members it uses
};

}  // namespace engine

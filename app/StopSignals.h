#pragma once
// Ctrl-C, a hang-up, a termination or a closed output pipe end a run through its normal
// exit path, so that temporary folders are removed and the store is flushed.

namespace app {

/// Catches the signals that stop a run and turns them into a request the runner polls.
class StopSignals {
  public:
    /// Catches SIGINT, SIGTERM and SIGHUP, and ignores SIGPIPE (a write then fails instead).
    static void install();
    /// The signal that asked the run to stop, or 0.
    static int received();
};

}  // namespace app

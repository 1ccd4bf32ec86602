#pragma once
// A named pipe that no one writes to, put where a reader looks for a file: opening it to read
// waits for a writer for ever. When the pipe goes it opens and closes its writing end once, so a
// reader still waiting wakes up (to an empty read) and a test that found it waiting can end.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace testpipes {

/// A pipe at a path, removed when the object goes.
class NamedPipe {
  public:
    explicit NamedPipe(std::filesystem::path path) : path_(std::move(path)) {
        made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    }
    ~NamedPipe() {
        if (!made_) return;
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) ::close(writer);
        ::unlink(path_.c_str());
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    /// True when the pipe was made.
    bool made() const { return made_; }

  private:
    std::filesystem::path path_;
    bool made_ = false;
};

}  // namespace testpipes

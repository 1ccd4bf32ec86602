#pragma once
// A uniquely named folder under the system's temporary directory, removed with everything
// in it when the object goes.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// A fresh empty folder that lives as long as the object.
class TemporaryFolder {
  public:
    /// Makes the folder, named after prefix, in base (the system's temporary directory when
    /// empty); valid() is false when that failed.
    explicit TemporaryFolder(std::string_view prefix, const std::filesystem::path& base = {});
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    /// True when the folder exists.
    bool valid() const { return !path_.empty(); }
    /// The folder (empty when it could not be made).
    const std::filesystem::path& path() const { return path_; }
    /// A file name inside the folder.
    std::string file(std::string_view name) const { return (path_ / name).string(); }

    /// A base for folders whose files are synced often: the memory-backed /dev/shm where the
    /// system has a writable one and TMPDIR names no other place, so that making, syncing and
    /// removing them waits on no disk; else empty (the system's temporary directory).
    static std::filesystem::path memoryBackedBase();

  private:
    std::filesystem::path path_;
};

}  // namespace engine

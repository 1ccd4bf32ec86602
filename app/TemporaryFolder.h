#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes.

#include <filesystem>

namespace app {

/// A temporary folder for a fresh store; path() is empty when none could be made.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace app

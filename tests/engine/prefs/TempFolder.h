#pragma once
// A fresh folder under the test's temporary directory, removed with everything in it.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace prefstest {

/// A uniquely named empty folder that lives as long as the object.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "nw-prefs-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    const std::filesystem::path& path() const { return path_; }
    /// A file name inside the folder.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

}  // namespace prefstest

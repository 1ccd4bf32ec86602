#pragma once
// Reading content files whole, with plain system calls: a C++ file stream would set up the
// locale and stream machinery of the library on its first use, which costs more than the read.

#include <filesystem>
#include <string>

namespace engine {

/// A file read whole into memory.
class TextFile {
  public:
    /// Reads exactly the size a regular file has when it is opened; false when it cannot be
    /// opened, is no regular file (a folder, a pipe, a device) or yields fewer bytes.
    static bool read(const std::filesystem::path& path, std::string& text);
    /// Reads whatever the file yields until its end or a read error; false only when it cannot
    /// be opened (a folder opens and yields nothing).
    static bool readToEnd(const std::filesystem::path& path, std::string& text);
};

}  // namespace engine

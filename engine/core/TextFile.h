#pragma once
// Reading content files whole, with plain system calls: a C++ file stream would set up the
// locale and stream machinery of the library on its first use, which costs more than the read.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

/// A file read whole into memory.
class TextFile {
  public:
    /// What became of reading a regular file whole.
    enum class Outcome {
        Read,        ///< every byte it had when it was opened
        Missing,     ///< there is no such file
        CannotOpen,  ///< it is there but cannot be opened (errno says why)
        NotRegular,  ///< a folder, a pipe or a device
        TooLarge,    ///< larger than the most asked for
        Short,       ///< it yielded fewer bytes than its size
    };

    /// Reads exactly the size a regular file has when it is opened; false when it cannot be
    /// opened, is no regular file (a folder, a pipe, a device) or yields fewer bytes.
    static bool read(const std::filesystem::path& path, std::string& text);
    /// Reads a regular file of at most maxSize bytes whole into bytes, as read() does.
    static Outcome readBytes(const std::filesystem::path& path, std::vector<unsigned char>& bytes,
                             size_t maxSize = std::numeric_limits<size_t>::max());
    /// Reads whatever the file yields until its end or a read error; false only when it cannot
    /// be opened (a folder opens and yields nothing).
    static bool readToEnd(const std::filesystem::path& path, std::string& text);
};

}  // namespace engine

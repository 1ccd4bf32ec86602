/*
 * Creates the folder with mkdtemp and deletes its tree on destruction, an empty path_ standing for
 * a failure to create it.
 */
#include "engine/core/TemporaryFolder.h"

#include <unistd.h>

#include <cstdlib>

namespace engine {

TemporaryFolder::TemporaryFolder(std::string_view prefix, const std::filesystem::path& base) {
    std::error_code ec;
    const std::filesystem::path parent = base.empty() ? std::filesystem::temp_directory_path(ec) : base;
    if (ec) return;
    std::string pattern = (parent / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error_code overload reports a failed removal without throwing out of the destructor.
    if (valid()) std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::memoryBackedBase() {
    if (const char* chosen = std::getenv("TMPDIR"); chosen && *chosen) return {};
    const std::filesystem::path shm = "/dev/shm";
    std::error_code ec;
    if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK | X_OK) == 0) return shm;
    return {};
}

}  // namespace engine

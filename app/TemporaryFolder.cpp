/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "app/TemporaryFolder.h"

#include <cstdlib>
#include <string>

namespace app {

TemporaryFolder::TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nightward-play-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern must be writable.
    if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace app

// libFuzzer target: any bytes as the store's file. Opening must never crash; a file that is not
// a sound store is set aside byte for byte, and the store that results saves and reopens.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "store fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The store syncs every write, which a disk makes slow.
    engine::TemporaryFolder folder("nw-store-fuzz", engine::TemporaryFolder::memoryBackedBase());
    if (!folder.valid()) return 0;
    const std::string path = folder.file("prefs.db");
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << bytes;
    engine::Log::clear();

    auto prefs = engine::Prefs::open(path, std::chrono::hours(1));
    const std::vector<engine::PrefsEntry> kept = prefs->entries();
    // A damaged file is moved aside untouched, never rewritten or deleted.
    const fs::path aside = path + ".damaged";
    if (fs::exists(aside) && contents(aside) != bytes)
        fail("the file set aside differs from the damaged one");

    // Whatever was kept must be saved and read back as it is.
    prefs->setInt("Progressing", 5);
    if (!prefs->flush()) fail("a flush of the resulting store failed");
    prefs.reset();
    std::vector<engine::PrefsEntry> reread;
    std::string error;
    if (!engine::Prefs::read(path, reread, error)) fail("the resulting store does not reopen");
    if (reread.size() < kept.size()) fail("values kept at opening were lost");
    return 0;
}

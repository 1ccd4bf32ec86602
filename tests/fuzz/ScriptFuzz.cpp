// libFuzzer target: any bytes as a runner script must parse or be refused with a line number
// and a reason, without a crash, undefined behaviour or a leak.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto script = app::Script::parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    // A refusal always says why.
    if (!script && error.empty()) std::abort();
    return 0;
}

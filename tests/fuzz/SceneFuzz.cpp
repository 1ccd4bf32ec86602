// libFuzzer target: any bytes as a scene file must be refused with a message or built,
// without a crash or a leak.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/SceneExercise.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string message;
    fuzzing::SceneExercise::run(std::string_view(reinterpret_cast<const char*>(data), size), message);
    return 0;
}

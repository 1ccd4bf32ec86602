// `nightward play`.

#include <cstdio>

#include "app/Commands.h"

namespace app {

int playCommand(int, char**) {
    std::fprintf(stderr, "nightward play: not available in this build yet\n");
    return 2;
}

}  // namespace app

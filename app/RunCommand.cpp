// `nightward run`.

#include <cstdio>

#include "app/Commands.h"

namespace app {

int runCommand(int, char**) {
    std::fprintf(stderr, "nightward run: not available in this build yet\n");
    return 2;
}

}  // namespace app

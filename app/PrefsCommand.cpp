// `nightward prefs`.

#include <cstdio>

#include "app/Commands.h"

namespace app {

int prefsCommand(int, char**) {
    std::fprintf(stderr, "nightward prefs: not available in this build yet\n");
    return 2;
}

}  // namespace app

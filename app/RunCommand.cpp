// `nightward run`: the headless runner.

#include <cstdio>

#include "app/Commands.h"
#include "app/RunOptions.h"
#include "app/Runner.h"
#include "app/Script.h"
#include "app/StopSignals.h"

namespace app {

// Parses the options, loads the script if one is named and hands both to a Runner, whose result
// becomes the exit status. Usage and script errors end here, before signal handling is installed
// or a store is opened.
int runCommand(int argc, char** argv) {
    std::string error;
    const std::optional<RunOptions> options = RunOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "nightward run: %s\n%s", error.c_str(), RunOptions::usage());
        return Runner::kBadInput;
    }
    if (options->help) {
        std::fputs(RunOptions::usage(), stdout);
        return Runner::kOk;
    }
    // Without --script an empty script is run, which lets the Runner apply its default frame
    // count.
    std::optional<Script> script = Script();
    if (!options->scriptPath.empty()) {
        script = Script::load(options->scriptPath, error);
        if (!script) {
            std::fprintf(stderr, "nightward run: %s\n", error.c_str());
            return Runner::kBadInput;
        }
    }
    StopSignals::install();
    Runner runner(*options, stdout);
    return runner.run(*script);
}

}  // namespace app

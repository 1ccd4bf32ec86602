#pragma once
// The subcommands of the game's executable; each lives in its own source file.

namespace app {

/// `nightward run`: the headless runner.
int runCommand(int argc, char** argv);
/// `nightward prefs`: prints a preference store.
int prefsCommand(int argc, char** argv);
/// `nightward play`: plays the game.
int playCommand(int argc, char** argv);

}  // namespace app

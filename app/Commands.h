#pragma once
// The subcommands of the game's executable; each lives in its own source file.

namespace app {

/// `nightward run`: the headless runner.
int runCommand(int argc, char** argv);
/// `nightward prefs`: prints a preference store.
int prefsCommand(int argc, char** argv);
/// `nightward play --headless`: plays the story headless.
int playCommand(int argc, char** argv);
/// `nightward play`: opens the game's window (the headless story when there is no display).
int windowPlayCommand(int argc, char** argv);
/// `nightward shot`: plays headless logic with the renderer on and writes a screenshot.
int shotCommand(int argc, char** argv);

/// `nightward soak`: the monkey, with SIGKILLs and store checks.
int soakCommand(int argc, char** argv);

/// `nightward bake-nav`: writes the voxelised navigation layers of every scene.
int bakeNavCommand(int argc, char** argv);

}  // namespace app

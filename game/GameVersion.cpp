// The game's build identity, printed by the runner's --help.
namespace game {
const char* gameTitle() {
    return "Nightward";
}
}  // namespace game

// Must not build: the engine never includes the game.
#include "game/state/StoryData.h"

// Must build: the game reaches the engine and itself.
#include "engine/physics/Rigidbody.h"
#include "game/state/StoryData.h"

// Must build: the engine reaches its own headers.
#include "engine/core/World.h"

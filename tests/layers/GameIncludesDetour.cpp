// Must not build: Recast and Detour stay behind the engine.
#include <DetourNavMesh.h>

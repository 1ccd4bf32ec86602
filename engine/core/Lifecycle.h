#pragma once
// The order of one frame, and of a component's life.
//
// Frame (World::step):
//   1. Input      input is sampled; a touch is "began" only in the frame it lands
//   2. Physics    physics steps at its fixed step; trigger and collision callbacks run
//   3. Update     pending second creation steps, then update() of every enabled
//                 component on an active object
//   4. Deferred   delayed calls that are due run; routines waiting for this frame resume
//   5. AfterUpdate navigation agents and other services that follow the game's choices
//   6. Animation  animation states advance and fire their events; then lateUpdate()
//   7. EndOfFrame objects marked for destruction go; a requested scene load happens:
//                 old scene unloaded, new one built, every awake(), then every start()
//
// Component: awake() (first creation step, once, when its object is first active),
// onEnable(), start() (second creation step, before its first update), update() and
// lateUpdate() each frame while enabled on an active object, onDisable(), onDestroy().

namespace engine {

/// The points of a frame at which engine services run (see above).
enum class FramePhase { Input, Physics, AfterUpdate, Animation, EndOfFrame };
/// How many phases a frame has.
inline constexpr int kFramePhaseCount = 5;
static_assert(static_cast<int>(FramePhase::EndOfFrame) + 1 == kFramePhaseCount,
              "kFramePhaseCount must follow the last phase");

}  // namespace engine

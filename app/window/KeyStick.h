#pragma once
// W A S D as a thumb on the movement stick: held keys push the first stick a thumb could reach
// (shown, switched on and not covered by a screen drawn over the HUD), W forward, S back, A left,
// D right; two keys at once push diagonally, and releasing them all lets the stick go.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class OnScreenStick;
class World;
}  // namespace engine

namespace app {

/// Drives the on-screen movement stick from the walking keys.
class KeyStick {
  public:
    /// Notes a key going down or up; true when it is one of the walking keys.
    bool key(std::string_view name, bool down);
    /// Pushes the stick by the keys held now (or lets it go); call before each frame.
    void beforeFrame(engine::World& world);
    /// Forgets the held keys (the window lost focus and will not tell of their release).
    void releaseAll() { forward_ = back_ = left_ = right_ = false; }
    /// The push of the keys held now, in stick radii: length 1, or (0, 0).
    engine::Vec2 push() const;

  private:
    static engine::OnScreenStick* reachableStick(engine::World& world);

    bool forward_ = false, back_ = false, left_ = false, right_ = false;
    engine::Ref<engine::OnScreenStick> held_;  // the stick the keys pushed last frame
};

}  // namespace app

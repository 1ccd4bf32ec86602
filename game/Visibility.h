#pragma once
// Showing and hiding objects held by reference; a missing reference is skipped.

#include <vector>

#include "engine/core/Handle.h"

namespace game {

/// Switches objects on and off the way most components switch their looks.
class Visibility {
  public:
    /// Activates or deactivates the object, when it exists.
    static void set(const engine::ObjectRef& object, bool shown);
    /// Activates or deactivates every object of the list.
    static void setAll(const std::vector<engine::ObjectRef>& objects, bool shown);
    /// Hides every object of the list in order, then shows entry k (none when k is outside the list).
    static void showOnly(const std::vector<engine::ObjectRef>& objects, int k);
    /// Hides every object of the list in order, then shows entries a and b (each when inside the list).
    static void showOnly(const std::vector<engine::ObjectRef>& objects, int a, int b);
};

}  // namespace game

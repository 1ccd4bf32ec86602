#pragma once
// Sets up the looks of the four gates when a scene starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// Per gate: entry 0 the shut gate, entry 1 the open gate, entry 2 shown with the shut gate.
class Gatemanager : public engine::Component {
    NW_COMPONENT(Gatemanager)
  public:
    std::vector<engine::ObjectRef> Doors1;
    std::vector<engine::ObjectRef> Doors2;
    std::vector<engine::ObjectRef> Doors3;
    std::vector<engine::ObjectRef> Doors4;
    /// Hidden at creation.
    engine::ObjectRef padlock1;
    /// Hidden at creation when set.
    engine::ObjectRef padlock2;

    /// Hides the padlocks and shows each gate open or shut by its stored counter.
    void start() override;

  private:
    void showGate(const std::vector<engine::ObjectRef>& looks, const char* key);
};

}  // namespace game

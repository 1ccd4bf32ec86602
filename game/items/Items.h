#pragma once
// A thing to pick up: a tool, a paper or the stuffed toy.

#include "engine/core/Component.h"

namespace game {

/// A pick-up object; its ItemID says which count of the inventory it sets.
class Items : public engine::Component {
    NW_COMPONENT(Items)
  public:
    /// 1 crowbar, 2 key 2, 3 key 1, 4 paper, 5 key 3, 6 stuffed toy.
    int ItemID = 0;

    /// Takes the crowbar and removes this object.
    void GetCrobar();
    /// Takes key 2 and removes this object.
    void Getmasterkey_2();
    /// Takes key 1 and removes this object.
    void GetMasterkey();
    /// Counts one more paper and removes this object.
    void GetPaper();
    /// Takes key 3 and removes this object.
    void GetMasterkey_3();
    /// Takes the stuffed toy and removes this object.
    void GetTeddy();

  private:
    void removeSelf();
};

}  // namespace game

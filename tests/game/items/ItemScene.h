#pragma once
// A headless World for the item components: objects made in code after the start, the log
// cleared, and helpers to make looks, lists and to step game seconds.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/game/GameWorld.h"

namespace itemstest {

class ItemScene : public gametest::GameWorld {
  protected:
    void SetUp() override {
        GameWorld::SetUp();
        start(0);
    }

    /// An empty object (a look, a panel, a view).
    engine::ObjectRef object(const std::string& name, bool active = true) {
        engine::GameObject& o = world.createObject(name);
        o.setActive(active);
        return o.ref();
    }

    /// A list of n empty objects, each active as given.
    std::vector<engine::ObjectRef> objects(const std::string& name, int n, bool active = true) {
        std::vector<engine::ObjectRef> list;
        for (int i = 0; i < n; ++i) list.push_back(object(name + std::to_string(i), active));
        return list;
    }

    /// Which objects of a list are active, as a string of 0 and 1 by index.
    static std::string shown(const std::vector<engine::ObjectRef>& list) {
        std::string s;
        for (const auto& o : list) s += o && o->activeSelf() ? '1' : '0';
        return s;
    }

    /// Steps frames until the given game seconds have passed.
    void stepSeconds(float seconds) {
        const double until = world.time().time + seconds;
        while (world.time().time < until) world.step();
    }
};

}  // namespace itemstest

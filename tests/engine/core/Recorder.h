#pragma once
// Test components that record the steps the World calls on them.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace coretest {

/// The shared journal of calls, "name:step".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes every lifecycle step it receives to the journal.
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::string label = "r") : label(std::move(label)) {}
    std::string label;
    int updates = 0;
    void awake() override { journal().push_back(label + ":awake"); }
    void onEnable() override { journal().push_back(label + ":enable"); }
    void start() override { journal().push_back(label + ":start"); }
    void update() override {
        ++updates;
        journal().push_back(label + ":update");
    }
    void lateUpdate() override { journal().push_back(label + ":late"); }
    void onDisable() override { journal().push_back(label + ":disable"); }
    void onDestroy() override { journal().push_back(label + ":destroy"); }
};

}  // namespace coretest

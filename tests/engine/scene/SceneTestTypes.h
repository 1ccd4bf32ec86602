#pragma once
// Small registered classes that the scene tests load: one field of every kind and one
// operation of every argument kind.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace scenetest {

/// An enum that scenes set by name.
enum class TestMood : int { Calm, Afraid, Frantic };

}  // namespace scenetest

template <>
struct engine::ChoiceNames<scenetest::TestMood> {
    static constexpr std::array names{"calm", "afraid", "frantic"};
};

namespace scenetest {

/// An asset with one field.
class TestClip : public engine::Asset {
    NW_ASSET(TestClip)
  public:
    float length = 0.f;
};

/// A component that only marks an object.
class TestMarker : public engine::Component {
    NW_COMPONENT(TestMarker)
  public:
    int number = 0;
};

/// A component with a field of every kind, and operations that record their calls.
class TestProbe : public engine::Component {
    NW_COMPONENT(TestProbe)
  public:
    int count = 0;
    float level = 0.f;
    bool flag = false;
    std::string text;
    engine::Vec2 size{0.f};
    engine::Vec3 offset{0.f};
    engine::Color tint;
    engine::ObjectRef target;
    engine::Ref<TestMarker> marker;
    std::shared_ptr<TestClip> clip;
    std::shared_ptr<engine::ObjectTemplate> prefab;
    engine::Binding onPing;
    engine::EventBindings onClick;
    std::vector<int> numbers;
    std::vector<engine::ObjectRef> points;
    TestMood mood = TestMood::Calm;
    std::vector<TestMood> moods;

    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void SetCount(int v) { calls.push_back("SetCount " + std::to_string(v)); }
    void SetLevel(float v) { calls.push_back("SetLevel " + std::to_string(v)); }
    void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
    void Pointer(const engine::PointerEvent& e) { calls.push_back("Pointer " + std::to_string(e.pointerId)); }
};

}  // namespace scenetest

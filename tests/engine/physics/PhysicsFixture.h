#pragma once
// A headless World with the physics service, and helpers that build small scenes in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace physicstest {

/// Writes every physics callback it receives, "enter:Other", "exit:Other", "hit:Other".
class ContactRecorder : public engine::Component {
  public:
    std::vector<std::string> events;
    void onTriggerEnter(engine::GameObject& other) override { events.push_back("enter:" + other.name()); }
    void onTriggerExit(engine::GameObject& other) override { events.push_back("exit:" + other.name()); }
    void onCollisionEnter(engine::GameObject& other) override { events.push_back("hit:" + other.name()); }
};

class PhysicsFixture : public ::testing::Test {
  protected:
    /// An object with a box collider of the given size at a position.
    engine::GameObject& box(const std::string& name, const engine::Vec3& position,
                            const engine::Vec3& size = engine::Vec3(1.f)) {
        engine::GameObject& o = world.createObject(name);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>().size = size;
        return o;
    }
    /// A floor: a wide flat box whose top is at y = 0.
    engine::GameObject& floor() { return box("Floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f}); }
    /// The name of what a ray hits, or "" on a miss.
    std::string hitName(const engine::Vec3& origin, const engine::Vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity()) {
        auto hit = physics.raycast(origin, direction, maxDistance);
        return hit ? hit->gameObject->name() : std::string();
    }

    engine::World world;
    engine::PhysicsWorld& physics = world.addSystem<engine::PhysicsWorld>();
};

}  // namespace physicstest

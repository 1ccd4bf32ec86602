// The animation states the game's code plays by name exist in the shipped scenes and show
// something: "Aliveanim" at a death (Camerafall), "Opening ent" when the player walks into a
// trigger (OnTrigger) and "Dd pic" when a photo is picked up (AnimationHandler). A state that is
// missing, sits on an object the code destroys, or moves nothing plays unseen.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/flow/OnTrigger.h"
#include "game/ghosts/AnimationHandler.h"
#include "game/ghosts/Camerafall.h"

namespace {

namespace fs = std::filesystem;

// One component of the game that plays a named state on an animator it refers to.
struct Player {
    std::string component;  // class, for the messages
    const engine::GameObject* owner;
    engine::Animator* animator;
    const char* state;
    bool destroysOwner;  // AnimationHandler removes its own object as it plays
};

// What an animated object shows: its group alpha, where it stands and how it is turned.
struct Pose {
    float alpha;
    engine::Vec3 position;
    engine::Quat rotation;
};

Pose poseOf(const engine::GameObject& o) {
    const auto* group = o.getComponent<engine::CanvasGroup>();
    return {group ? group->alpha : 1.f, o.transform().localPosition(), o.transform().localRotation()};
}

bool isBelowOrSame(const engine::GameObject& o, const engine::GameObject& root) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

// True when the object or one below it draws something: a shape in the world or an image.
bool drawsSomething(const engine::GameObject& o) {
    if (o.getComponent<engine::Renderer>() || o.getComponent<engine::Image>()) return true;
    for (const engine::Transform* child : o.transform().children())
        if (drawsSomething(child->gameObject())) return true;
    return false;
}

bool hasTriggerCollider(const engine::GameObject& o) {
    const auto* c = o.getComponent<engine::Collider>();
    return c && c->isTrigger;
}

std::vector<Player> playersIn(const engine::World& world) {
    std::vector<Player> found;
    for (const engine::GameObject* o : world.objects()) {
        if (const auto* c = o->getComponent<game::Camerafall>())
            found.push_back({"Camerafall", o, c->anim.get(), "Aliveanim", false});
        if (const auto* c = o->getComponent<game::OnTrigger>())
            found.push_back({"OnTrigger", o, c->animator.get(), "Opening ent", false});
        if (const auto* c = o->getComponent<game::AnimationHandler>())
            found.push_back({"AnimationHandler", o, c->animator.get(), "Dd pic", true});
    }
    return found;
}

// Plays the state from its start to its end and reports whether the view changed clearly:
// a fade of at least half, a turn of 30 degrees or a move of 30 cm.
bool stateShowsAChange(engine::Animator& animator, const char* state) {
    const engine::GameObject& animated = animator.gameObject();
    if (!animator.play(state)) return false;
    animator.advance(0.f);
    const Pose start = poseOf(animated);
    animator.advance(animator.findState(state)->length);
    const Pose end = poseOf(animated);
    const float turned = glm::degrees(glm::angle(glm::inverse(start.rotation) * end.rotation));
    return std::abs(end.alpha - start.alpha) >= 0.5f || turned >= 30.f ||
           glm::length(end.position - start.position) >= 0.3f;
}

TEST(ShippedAnimation, EveryStateTheCodePlaysExistsOnALiveAnimatorAndShowsSomething) {
    engine::SceneIndex index;
    engine::LoadError error;
    ASSERT_TRUE(index.load(fs::path(NW_SOURCE_DIR) / "content/scenes/index.json", error)) << error.message();
    std::map<std::string, int> seen;
    for (int scene = 0; scene < 13; ++scene) {
        if (!index.entry(scene)) continue;
        auto prefs = engine::Prefs::inMemory();
        auto world = engine::WorldFactory::create(prefs.get(), index);
        ASSERT_TRUE(world->startAt(scene)) << "scene " << scene;
        for (const Player& p : playersIn(*world)) {
            SCOPED_TRACE("scene " + std::to_string(scene) + ", " + p.component + " on " + p.owner->name());
            ++seen[p.component];
            ASSERT_NE(p.animator, nullptr) << "no animator";
            EXPECT_TRUE(p.animator->hasState(p.state)) << "no state \"" << p.state << "\"";
            EXPECT_TRUE(p.animator->isActiveAndEnabled()) << "the animator would not advance";
            EXPECT_TRUE(drawsSomething(p.animator->gameObject())) << "the animated object draws nothing";
            if (p.destroysOwner) {
                EXPECT_FALSE(isBelowOrSame(p.animator->gameObject(), *p.owner))
                    << "the animator goes with the object it removes";
            }
            if (p.component == "OnTrigger") {
                EXPECT_TRUE(hasTriggerCollider(*p.owner)) << "nothing to walk into";
            }
            if (p.animator->hasState(p.state)) {
                EXPECT_TRUE(stateShowsAChange(*p.animator, p.state));
            }
        }
    }
    // Each of them stands somewhere in the game.
    for (const char* component : {"Camerafall", "OnTrigger", "AnimationHandler"})
        EXPECT_GT(seen[component], 0) << component << " is in no shipped scene";
}

}  // namespace

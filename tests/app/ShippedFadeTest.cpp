// The shipped fades draw what their scenes mean: the black panels of the opening and of the
// scene doors are unseen until their fade starts and opaque at its end, and the menu's
// half-transparent buttons keep their own alpha once the menu has faded in.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/Image.h"

namespace {

namespace fs = std::filesystem;

struct FadeCase {
    int scene;
    const char* animated;  // object with the animator
    const char* state;
    const char* graphic;  // object with the image looked at
    float before;         // drawn alpha before the fade is played
    float atTheEnd;       // drawn alpha just before the state's end (its events there change the scene)
};

TEST(ShippedFade, PanelsAndButtonsAreDrawnWithTheAlphaTheirScenesMean) {
    engine::SceneIndex index;
    engine::LoadError error;
    ASSERT_TRUE(index.load(fs::path(NW_SOURCE_DIR) / "content/scenes/index.json", error)) << error.message();
    const FadeCase cases[] = {
        {1, "FadePanel", "FadingOpen", "FadePanel", 0.f, 1.f},
        {3, "TransitionPanel", "Transition", "TransitionPanel", 0.f, 1.f},
        {10, "MenuPanel", "TransitionMenu", "ContinueButton", 0.72f, 0.72f},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(std::string("scene ") + std::to_string(c.scene) + " " + c.state);
        auto prefs = engine::Prefs::inMemory();
        auto world = engine::WorldFactory::create(prefs.get(), index);
        ASSERT_TRUE(world->startAt(c.scene));
        engine::GameObject* animated = world->findObjectIncludingInactive(c.animated);
        engine::GameObject* graphic = world->findObjectIncludingInactive(c.graphic);
        ASSERT_TRUE(animated && graphic);
        engine::Animator* animator = animated->getComponent<engine::Animator>();
        const engine::Image* image = graphic->getComponent<engine::Image>();
        ASSERT_TRUE(animator && image);
        EXPECT_NEAR(image->drawnColor().a, c.before, 1e-4f);
        const float length = animator->findState(c.state)->length;
        ASSERT_TRUE(animator->play(c.state));
        const float frame = world->time().fixedFrameTime;
        world->stepFrames(static_cast<int>(std::floor(length / frame)) - 1);
        EXPECT_NEAR(image->drawnColor().a, c.atTheEnd, 0.05f);
        EXPECT_EQ(world->sceneIndex(), c.scene);
    }
}

}  // namespace

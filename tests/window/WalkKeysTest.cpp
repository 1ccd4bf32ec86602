// W A S D in the window, on the home as it ships: held keys push the movement stick as a
// thumb would, so the player walks forward, diagonally, stops on release and stays put while
// the game is paused. Q shakes the phone, which puts the held tool away or takes it out.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/window/GameWindow.h"
#include "app/window/WindowGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/items/DisplayInventory.h"
#include "game/player/MovementStick.h"
#include "tests/window/WindowTest.h"

namespace {

constexpr glm::ivec2 kSize{640, 360};
constexpr int kHome = 3;

class WalkKeysTest : public windowtest::WindowTest {
  protected:
    WalkKeysTest() : WindowTest("nightward-walk-keys-test") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openWindow(kSize));
        prefs->setInt("Progressing", 1);
        engine::LoadError loadError;
        ASSERT_TRUE(index.load(std::string(NW_SOURCE_DIR) + "/content/scenes/index.json", loadError))
            << loadError.message();
        world = engine::WorldFactory::create(prefs.get(), index);
        engine::Input::of(*world).setScreenSize(glm::vec2(window->drawableSize()));
        world->startAt(kHome);
        game = std::make_unique<app::WindowGame>(*window, *world, renderer);
        frames(3);
        press("StoryTapButton");  // the night's story panel
        frames(4);
        ASSERT_FALSE(world->findObjectIncludingInactive("StoryPanel")->activeInHierarchy());
        camera = engine::Camera::main(*world);
        ASSERT_TRUE(camera);
        stick = world->findFirst<game::MovementStick>();
        ASSERT_TRUE(stick);
    }
    // Plays until `seconds` of game time have passed (the window runs in real time).
    void playFor(float seconds) {
        const float until = world->time().time + seconds;
        for (int i = 0; i < 2000 && world->time().time < until; ++i) ASSERT_TRUE(game->frame());
    }
    void press(const char* name) {
        engine::GameObject* o = world->findObject(name);
        ASSERT_TRUE(o) << name;
        ASSERT_TRUE(engine::EventSystem::of(*world).press(*world, *o)) << name;
    }
    static void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    engine::Vec3 eyes() const { return camera->transform().position(); }
    // The walk since `from` in the player's own frame: x to the right, y forward, metres.
    engine::Vec2 walkedFrom(engine::Vec3 from) const {
        const engine::Vec3 step = eyes() - from;
        const engine::Vec3 forward = camera->transform().forward(), right = camera->transform().right();
        return {glm::dot(step, glm::normalize(engine::Vec3(right.x, 0, right.z))),
                glm::dot(step, glm::normalize(engine::Vec3(forward.x, 0, forward.z)))};
    }
    engine::Vec2 handleOffset() const { return stick->handle.get()->anchoredPosition; }

    engine::SceneIndex index;
    engine::Camera* camera = nullptr;
    game::MovementStick* stick = nullptr;
};

TEST_F(WalkKeysTest, HoldingWWalksForwardAndReleasingStops) {
    const engine::Vec2 restingHandle = handleOffset();
    const engine::Vec3 start = eyes();
    key(SDL_KEYDOWN, SDLK_w);
    playFor(0.6f);
    EXPECT_GT(stick->difference.y, 0.f);
    EXPECT_GT(handleOffset().y, restingHandle.y + 50.f) << "the handle shows the push";
    const engine::Vec2 walked = walkedFrom(start);
    EXPECT_GT(walked.y, 0.4f);
    EXPECT_LT(std::abs(walked.x), 0.05f);

    key(SDL_KEYUP, SDLK_w);
    frames(2);
    EXPECT_EQ(stick->difference, engine::Vec2(0.f));
    EXPECT_EQ(handleOffset(), restingHandle);
    playFor(0.5f);  // the controller eases out of its speed
    const engine::Vec3 stopped = eyes();
    playFor(0.5f);
    EXPECT_LT(glm::length(eyes() - stopped), 1e-3f);
}

TEST_F(WalkKeysTest, TwoKeysWalkDiagonally) {
    struct Case {
        SDL_Keycode a, b;
        float degrees;  // the walk's direction, clockwise from forward
    };
    for (const Case c : {Case{SDLK_w, SDLK_d, 45.f}, Case{SDLK_s, SDLK_a, -135.f}}) {
        const engine::Vec3 start = eyes();
        key(SDL_KEYDOWN, c.a);
        key(SDL_KEYDOWN, c.b);
        playFor(0.6f);
        key(SDL_KEYUP, c.a);
        key(SDL_KEYUP, c.b);
        frames(2);
        const engine::Vec2 walked = walkedFrom(start);
        EXPECT_GT(glm::length(walked), 0.4f) << c.degrees;
        EXPECT_NEAR(glm::degrees(std::atan2(walked.x, walked.y)), c.degrees, 8.f);
        playFor(0.5f);
    }
}

TEST_F(WalkKeysTest, APausedGameDoesNotWalkAndTheWalkResumesAfter) {
    key(SDL_KEYDOWN, SDLK_w);
    frames(2);
    ASSERT_GT(stick->difference.y, 0.f);
    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    frames(4);
    ASSERT_EQ(world->time().timeScale, 0.f) << "Escape pauses";
    EXPECT_EQ(stick->difference, engine::Vec2(0.f)) << "the pause menu lets go of the stick";
    const engine::Vec3 paused = eyes();
    frames(20);
    EXPECT_EQ(stick->difference, engine::Vec2(0.f));
    EXPECT_LT(glm::length(eyes() - paused), 1e-4f);

    key(SDL_KEYDOWN, SDLK_ESCAPE);
    key(SDL_KEYUP, SDLK_ESCAPE);
    frames(4);
    ASSERT_EQ(world->time().timeScale, 1.f);
    playFor(0.5f);
    EXPECT_GT(walkedFrom(paused).y, 0.3f) << "W still held walks on once the game resumes";
    key(SDL_KEYUP, SDLK_w);
    frames(2);
}

TEST_F(WalkKeysTest, QPutsTheToolAwayAndTakesItOut) {
    game::DisplayInventory* inventory = world->findFirst<game::DisplayInventory>();
    ASSERT_TRUE(inventory);
    inventory->HandleItem(0);  // the crowbar in the hand
    frames(2);
    const bool before = game::DisplayInventory::Hideit;
    ASSERT_FALSE(before);
    key(SDL_KEYDOWN, SDLK_q);
    key(SDL_KEYUP, SDLK_q);
    frames(14);
    EXPECT_NE(game::DisplayInventory::Hideit, before);
    key(SDL_KEYDOWN, SDLK_q);
    key(SDL_KEYUP, SDLK_q);
    frames(14);
    EXPECT_EQ(game::DisplayInventory::Hideit, before);
}

}  // namespace

namespace {

// The keys press the buttons of the HUD as it ships, which no screen covers in play.
TEST_F(WalkKeysTest, TheTorchAndInventoryKeysReachTheirButtons) {
    game::DisplayInventory* inventory = world->findFirst<game::DisplayInventory>();
    ASSERT_TRUE(inventory);
    const engine::GameObject* torch = world->findObjectIncludingInactive("Torch");
    ASSERT_TRUE(torch);
    const bool lit = torch->activeInHierarchy();
    key(SDL_KEYDOWN, SDLK_f);
    key(SDL_KEYUP, SDLK_f);
    frames(4);
    EXPECT_NE(torch->activeInHierarchy(), lit);
    key(SDL_KEYDOWN, SDLK_TAB);
    key(SDL_KEYUP, SDLK_TAB);
    frames(4);
    EXPECT_TRUE(inventory->isOpeninventory);
}

}  // namespace

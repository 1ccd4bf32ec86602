#include "app/Monkey.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <csignal>

#include "app/PlayerGestures.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/state/Keys.h"
#include "game/state/StoryData.h"

namespace app {

namespace {

const engine::Vec2 kScreen{1920.f, 1080.f};
constexpr float kReach = 1.5f;  // metres from an object the monkey steps to, as a player stands
// Keys a player's keyboard or a phone's buttons send.
constexpr std::array<const char*, 9> kKeys = {"escape", "space", "return", "q", "e", "w", "a", "s", "d"};

bool namedForQuitting(const std::string& name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("quit") != std::string::npos || lower.find("exit") != std::string::npos;
}

}  // namespace

Monkey::Monkey(engine::Prefs& prefs, const engine::SceneIndex& index, uint32_t seed, int reportFd)
    : prefs_(prefs), index_(index), reportFd_(reportFd), random_(seed) {}

Monkey::~Monkey() = default;

void Monkey::report(const std::string& line) const {
    const std::string text = line + "\n";
    if (reportFd_ >= 0 && ::write(reportFd_, text.data(), text.size()) < 0) {
        // The soak itself went away: nothing left to tell.
    }
}

void Monkey::fail(const std::string& why) {
    if (over()) return;
    failure_ = why;
    end_ = End::CheckFailed;
    report("fail " + why);
}

Monkey::End Monkey::play(int scene, int64_t frames, bool kill) {
    framesLeft_ = frames;
    kill_ = kill;
    end_.reset();
    world_ = engine::WorldFactory::create(
        &prefs_, index_, [this](const engine::LoadError& e) { contentError_ = e.message(); });
    world_->random().setSeed(static_cast<uint32_t>(random_.uniformInt(0, 1 << 30)));
    engine::Input::of(*world_).setScreenSize(kScreen);
    world_->startAt(scene);
    checkState();
    while (!over()) act();
    if (end_ != End::Killed) report("frames " + std::to_string(frames - framesLeft_));
    const End end = *end_;
    world_.reset();
    return end;
}

bool Monkey::frame() {
    if (over()) return false;
    if (framesLeft_ <= 0) {
        if (kill_) {
            report("killed");
            std::raise(SIGKILL);  // the store gets no warning, as when a phone ends the game
        }
        end_ = End::LastFrame;
        return false;
    }
    --framesLeft_;
    world_->step();
    checkState();
    if (!over() && world_->quitRequested()) {
        report("quit");
        end_ = End::Quit;
    }
    return !over();
}

void Monkey::checkState() {
    if (!contentError_.empty()) {
        failure_ = contentError_;
        report("fail " + contentError_);
        end_ = End::ContentError;
        return;
    }
    const int scene = world_->sceneIndex();
    if (scene != lastScene_) {
        lastScene_ = scene;
        report("scene " + std::to_string(scene));
    }
    if (scene < 0 || scene > game::StoryData::kLastStep || !world_->scenes().has(scene))
        fail("the game is in scene " + std::to_string(scene) + ", which is not in the build");
    // The game stores only stages it can set.
    const int stage = prefs_.getInt(game::Keys::Progressing, 0);
    if (stage != lastStage_) {
        lastStage_ = stage;
        report("stage " + std::to_string(stage));
    }
    if (stage < 0 || stage > game::StoryData::kLastStep) fail("the stored stage is " + std::to_string(stage));
}

// ---------------------------------------------------------------- the actions

void Monkey::act() {
    // Mostly what a player can act on; some of everything else.
    const int roll = random_.uniformInt(1, 100);
    if (roll <= 30)
        pressVisibleButton();
    else if (roll <= 45)
        turnToSomething(false, true);
    else if (roll <= 55)
        turnToSomething(true, false);
    else if (roll <= 65)
        dragLookPad();
    else if (roll <= 80)
        tapAnywhere();
    else if (roll <= 85)
        pressKey();
    else if (roll <= 88)
        shake();
    else
        idle();
}

void Monkey::holdFrames(int frames) {
    for (int i = 0; i < frames && frame(); ++i) {
    }
}

void Monkey::pressVisibleButton() {
    // A player out to get on seldom quits: buttons named for quitting are left alone mostly.
    const bool mayQuit = random_.uniformInt(1, 100) <= 5;
    std::vector<engine::ObjectRef> visible;
    for (engine::Button* b : world_->findAll<engine::Button>()) {
        engine::GameObject& o = b->gameObject();
        if (b->interactable && engine::EventSystem::takesTaps(o) && engine::EventSystem::screenRectOf(o) &&
            (mayQuit || !namedForQuitting(o.name())))
            visible.push_back(o.ref());
    }
    if (visible.empty()) return tapAnywhere();
    engine::GameObject* target =
        visible[static_cast<size_t>(random_.index(static_cast<int>(visible.size())))].get();
    if (target) engine::EventSystem::of(*world_).press(*world_, *target);
    holdFrames(random_.uniformInt(3, 20));  // the tap lands, lifts and clicks
}

engine::GameObject* Monkey::pickActionable() {
    // What the look probe can act on carries a tag; the player, its camera and the floor do not count.
    std::vector<engine::GameObject*> tagged;
    for (engine::GameObject* o : world_->objects())
        if (o->activeInHierarchy() && !o->destroyed() && !o->compareTag("Untagged") &&
            !o->compareTag("Player") && !o->compareTag("MainCamera"))
            tagged.push_back(o);
    if (tagged.empty()) return nullptr;
    return tagged[static_cast<size_t>(random_.index(static_cast<int>(tagged.size())))];
}

void Monkey::turnToSomething(bool walk, bool stepCloser) {
    engine::Camera* camera = engine::Camera::main(*world_);
    engine::GameObject* target = camera ? pickActionable() : nullptr;
    if (!target) return tapAnywhere();
    if (stepCloser)
        PlayerGestures::standBeside(*camera, *target, kReach);
    else
        PlayerGestures::turnToward(*camera, *target);
    if (!walk) {
        // The probe shows the buttons of what is in front; a player mostly uses one of them.
        holdFrames(random_.uniformInt(2, 10));
        if (random_.uniformInt(1, 100) <= 70) pressVisibleButton();
        return;
    }
    // Walk toward it on the stick.
    const std::optional<StickPush> push = PlayerGestures::stickPush(*world_, engine::Vec2(0.f, 1.f));
    if (!push) return holdFrames(5);
    engine::Input& input = engine::Input::of(*world_);
    const int finger = input.touchDown(push->landing);
    if (frame()) {
        input.touchMove(finger, push->held);
        holdFrames(random_.uniformInt(20, 120));
    }
    input.touchUp(finger);
    frame();
}

void Monkey::dragLookPad() {
    engine::Input& input = engine::Input::of(*world_);
    const engine::Vec2 from(random_.uniformFloat(kScreen.x * 0.5f, kScreen.x),
                            random_.uniformFloat(0.f, kScreen.y));
    const engine::Vec2 to(random_.uniformFloat(0.f, kScreen.x), random_.uniformFloat(0.f, kScreen.y));
    const int steps = random_.uniformInt(5, 30);
    const int finger = input.touchDown(from);
    for (int i = 1; i <= steps && frame(); ++i)
        input.touchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    input.touchUp(finger);
    frame();
}

void Monkey::tapAnywhere() {
    engine::Input::of(*world_).tap(
        engine::Vec2(random_.uniformFloat(0.f, kScreen.x), random_.uniformFloat(0.f, kScreen.y)));
    holdFrames(random_.uniformInt(2, 8));
}

void Monkey::pressKey() {
    engine::Input::of(*world_).keyTap(
        kKeys[static_cast<size_t>(random_.index(static_cast<int>(kKeys.size())))]);
    holdFrames(random_.uniformInt(2, 8));
}

void Monkey::shake() {
    engine::Input& input = engine::Input::of(*world_);
    // Hard jolts to either side, then rest under gravity.
    for (int i = 0; i < 10 && frame(); ++i)
        input.setAcceleration(i % 2 ? engine::Vec3(3.f, 0.f, 0.f) : engine::Vec3(-3.f, 0.f, 0.f));
    input.setAcceleration(engine::Vec3(0.f, -1.f, 0.f));
    frame();
}

void Monkey::idle() {
    // Let timers, videos and story panels run on.
    holdFrames(random_.uniformInt(1, 90));
}

}  // namespace app

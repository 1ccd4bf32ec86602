#pragma once
// The soak's monkey: plays one life of the game headless with random input, more often on
// what a player can act on, and checks the game's state after every frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Random.h"

namespace engine {
class GameObject;
class Prefs;
class SceneIndex;
class World;
}  // namespace engine

namespace app {

/// One life of the game, from a start to a SIGKILL, a quit or the last frame.
class Monkey {
  public:
    /// How a life ended.
    enum class End { LastFrame, Killed, Quit, CheckFailed, ContentError };

    /// Plays on the store and the scenes of the index; events go to report (one line each:
    /// "scene N", "stage N", "fail WHY").
    Monkey(engine::Prefs& prefs, const engine::SceneIndex& index, uint32_t seed, int reportFd);
    ~Monkey();
    /// Starts the game at the scene and plays until `frames` frames have passed (the life's
    /// length). With kill set, the life ends at that frame with SIGKILL on this process.
    End play(int scene, int64_t frames, bool kill);
    /// Why the last check failed.
    const std::string& failure() const { return failure_; }

  private:
    // One frame: input of the action under way, the step, the checks. False once the life is over.
    bool frame();
    void checkState();
    void fail(const std::string& why);
    void report(const std::string& line) const;
    bool over() const { return end_.has_value(); }

    // The actions, each a few frames long.
    void act();
    void pressVisibleButton();
    void turnToSomething(bool walk, bool stepCloser);
    void dragLookPad();
    void tapAnywhere();
    void pressKey();
    void shake();
    void idle();
    engine::GameObject* pickActionable();
    void holdFrames(int frames);

    engine::Prefs& prefs_;
    const engine::SceneIndex& index_;
    int reportFd_;
    engine::Random random_;
    std::unique_ptr<engine::World> world_;
    int64_t framesLeft_ = 0;
    bool kill_ = false;
    std::optional<End> end_;
    std::string failure_;
    std::string contentError_;
    int lastScene_ = -1;
    int lastStage_ = -1;
};

}  // namespace app

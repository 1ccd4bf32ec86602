#pragma once
// The headless runner: plays a script against an equipped World and prints what happens.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PhoneShake.h"
#include "app/RunOptions.h"
#include "app/Script.h"
#include "engine/core/TemporaryFolder.h"
#include "engine/scene/SceneIndex.h"

namespace engine {
class GameObject;
class Prefs;
class World;
}  // namespace engine

namespace app {

/// Runs one game session headless. Exit codes: 0 ran and every expect held, 1 an expect
/// (or a step that must find something) failed, 2 bad input.
class Runner {
  public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadInput = 2;

    Runner(RunOptions options, std::FILE* out);
    ~Runner();

    /// Sets up the store, the scenes and the World, plays the script and returns the exit code.
    int run(const Script& script);
    /// The World of the run (null before run); tests read the state a run left.
    const engine::World* world() const { return world_.get(); }
    /// Calls fn with the World after the start and after every frame stepped (the shot
    /// command draws the frame it wants this way); fn only reads.
    void onFrame(std::function<void(const engine::World&)> fn) { frameListener_ = std::move(fn); }

  private:
    // A command's outcome: carry on, or stop with this exit code.
    using Outcome = std::optional<int>;

    int setUp();
    int openStore();
    std::unique_ptr<engine::Prefs> openStoreFile(const std::string& path) const;
    void createWorld();
    bool contentFaulted() const;  // says a content fault met while loading, if there was one
    Outcome restart(const ScriptCommand& c);
    Outcome slide(const ScriptCommand& c);
    Outcome expectWidget(const ScriptCommand& c);
    Outcome expectField(const ScriptCommand& c);
    int checkWaits(const Script& script);
    Outcome unplayed(const std::vector<ScriptCommand>& commands, size_t next);
    bool stopped();
    void tellStoreTrouble();
    Outcome execute(const ScriptCommand& c);
    Outcome step(int frames);
    Outcome waitSeconds(const ScriptCommand& c);
    Outcome look(const ScriptCommand& c, engine::GameObject& target);
    Outcome teleport(const ScriptCommand& c, engine::GameObject& target);
    Outcome holdStick(const ScriptCommand& c);
    Outcome drag(const ScriptCommand& c);
    Outcome expectOnPlayer(const ScriptCommand& c);
    Outcome expect(const ScriptCommand& c);
    Outcome expectPref(const ScriptCommand& c);
    Outcome report(const ScriptCommand& c, bool held, const std::string& found);
    engine::GameObject* named(const std::string& name) const;
    void afterFrame();
    void event(const std::string& text);
    int stageStored() const;
    Outcome fail(const ScriptCommand& c, int code, const std::string& reason);
    void writePref(const ScriptCommand& c);

    RunOptions options_;
    std::function<void(const engine::World&)> frameListener_;
    std::FILE* out_;
    std::optional<engine::TemporaryFolder> freshStore_;  // the store's folder when none was named
    std::unique_ptr<engine::Prefs> prefs_;
    std::unique_ptr<engine::World> world_;
    engine::SceneIndex index_;
    std::vector<std::string> logLines_;
    size_t logChecked_ = 0;  // lines before this were seen by an earlier `expect log`
    std::optional<int> stage_;
    std::string contentError_;
    PhoneShake shake_;
    bool quit_ = false;                           // the game asked to quit
    bool outputLost_ = false;                     // the printed road has nowhere to go (a closed pipe)
    std::vector<std::pair<int, int>> fingers_;    // script touch id, finger id
    std::vector<ScriptCommand> preludeCommands_;  // `pref set` lines applied before the start
};

}  // namespace app

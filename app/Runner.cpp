/*
 * Plays a script against a World without a window and prints what happens as timed event lines.
 * run checks the script, setUp opens the store and starts the World, and execute then carries out
 * one command at a time, with step as the single place where frames advance. An Outcome passes
 * back through these calls: empty means go on, a value ends the run with that exit code. The World
 * writes to the store, so the store is opened before it and closed after it. Log lines and content
 * errors arrive through callbacks and are kept in members until the code that needs them looks.
 */
#include "app/Runner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/ComponentField.h"
#include "app/PlayerGestures.h"
#include "app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneIndex.h"
#include "engine/scene/WorldFactory.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/state/Keys.h"

namespace app {

namespace {

constexpr float kTeleportDistance = 1.5f;  // metres between the player and what it is sent to
constexpr int kNoFrames = 600;             // frames of a run without a script or --frames
// waitSeconds allows ten times the frames a wait needs, so this bound also keeps its loop count
// small, at about 1e8.
constexpr double kMostWaitFrames = 1e7;    // about 46 hours at 60 frames a second

std::string seconds(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", t);
    return buf;
}

// Escapes line breaks, quotes and backslashes so that an event stays on one line whatever text it
// carries.
std::string quotedText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

}  // namespace

Runner::Runner(RunOptions options, std::FILE* out) : options_(std::move(options)), out_(out) {}

Runner::~Runner() {
    world_.reset();  // before the store it writes to
    // The last flush may fail (a read-only store, one kept in memory): the player hears of it.
    tellStoreTrouble();
    // The store closes while the sink is still set, so that trouble with its last write can be
    // reported.
    prefs_.reset();
    // The sink captures this, so it must be gone before the Runner is.
    engine::Log::setSink({});
}

// Sends log lines to stderr rather than through event, which needs a World for its frame and time.
// It serves the moments when the store opens before the World exists and closes after it has gone.
void Runner::tellStoreTrouble() {
    engine::Log::setSink([this](const std::string& line) {
        logLines_.push_back(line);
        std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), line.c_str());
    });
}

// Needs a living World. Frame 12 at 1/60 s a frame prints as "[12 0.200s] stage 3".
void Runner::event(const std::string& text) {
    const engine::Time& t = world_->time();
    if (outputLost_) return;
    std::fprintf(out_, "[%llu %ss] %s\n", static_cast<unsigned long long>(t.frameCount),
                 seconds(t.time).c_str(), text.c_str());
    // Flushing each line shows at once when the output can no longer be written. The flag silences
    // later events, and stopped() then ends the run at the next frame.
    if (std::fflush(out_) != 0) outputLost_ = true;
}

bool Runner::stopped() {
    if (const int signal = StopSignals::received()) {
        std::fprintf(stderr, "%s: stopped by signal %d\n", options_.program.c_str(), signal);
        return true;
    }
    return outputLost_;
}

// A missing key reads as 0, so a caller that must tell "no stage yet" from stage 0 has to ask
// hasKey first.
int Runner::stageStored() const {
    return prefs_->getInt(game::Keys::Progressing, 0);
}

int Runner::openStore() {
    std::string path = options_.prefsPath;
    if (path.empty()) {
        // A script plays on a store of its own, never on the player's save.
        freshStore_.emplace("nightward-run", engine::TemporaryFolder::memoryBackedBase());
        if (!freshStore_->valid()) {
            std::fprintf(stderr, "%s: cannot make a temporary folder for the store\n",
                         options_.program.c_str());
            return kBadInput;
        }
        path = freshStore_->file("prefs.db");
    }
    tellStoreTrouble();  // a store set aside, or one that will not be saved, is said at once
    prefs_ = openStoreFile(path);
    if (!prefs_) {
        std::fprintf(stderr, "%s: cannot open the preference store %s\n", options_.program.c_str(),
                     path.c_str());
        return kBadInput;
    }
    return kOk;
}

// Used for the first opening and for restart, so both treat the file alike. freshStore_ must be
// settled before the call.
std::unique_ptr<engine::Prefs> Runner::openStoreFile(const std::string& path) const {
    // The fresh store goes with the run, so its writes need not wait for the disk.
    return freshStore_ ? engine::Prefs::openScratch(path) : engine::Prefs::open(path);
}

// The order matters: the index and the store must exist before the World that uses them, and the
// prelude values must be stored before startAt so that the first scene finds them.
int Runner::setUp() {
    engine::LoadError error;
    if (!index_.load(options_.indexPath, error)) {
        std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), error.message().c_str());
        return kBadInput;
    }
    if (const int code = openStore(); code != kOk) return code;
    // Takes over from the sink set in openStore. Lines are kept for `expect log` even while there
    // is no World to print them with.
    engine::Log::setSink([this](const std::string& line) {
        logLines_.push_back(line);
        if (world_) event("log " + quotedText(line));
    });
    createWorld();
    for (const ScriptCommand& c : preludeCommands_) writePref(c);
    if (prefs_->hasKey(game::Keys::Progressing)) {
        // Remembering the starting stage here keeps afterFrame from announcing the same value
        // again as a change.
        stage_ = stageStored();
        event("stage " + std::to_string(*stage_));
    }
    world_->startAt(options_.scene);
    // Loading the first scene may already have changed the stage, so it is looked at before any
    // frame is played.
    afterFrame();
    return contentFaulted() ? kBadInput : kOk;
}

// The callbacks set in createWorld just store their message. Callers must ask here after starting
// a scene or playing a frame, or a content error would go unnoticed.
bool Runner::contentFaulted() const {
    if (contentError_.empty()) return false;
    std::fprintf(stderr, "%s: %s\n", options_.program.c_str(), contentError_.c_str());
    return true;
}

// Shared by setUp and restart, so each new World gets the same frame time, seed, screen size and
// callbacks. It does not start a scene; the caller does that with startAt.
void Runner::createWorld() {
    world_ = engine::WorldFactory::create(
        prefs_.get(), index_, [this](const engine::LoadError& e) { contentError_ = e.message(); });
    world_->time().fixedFrameTime = options_.frameTime;
    world_->random().setSeed(options_.seed);
    engine::Input::of(*world_).setScreenSize(options_.screen);
    world_->onSceneLoaded([this](int scene) {
        if (!world_->scenes().has(scene)) {
            contentError_ = "scene " + std::to_string(scene) + " is not listed in " + options_.indexPath;
            return;
        }
        // A scene whose content already failed is not announced as loaded.
        if (contentError_.empty())
            event("scene " + std::to_string(scene) + " loaded (" + world_->scenes().name(scene) + ")");
    });
}

Runner::Outcome Runner::restart(const ScriptCommand& c) {
    // An application restart: the World goes, the store is closed (flushed) and opened again,
    // and a new World starts with every class-level field at its start value.
    const std::string path = prefs_->path();
    // The path was copied above because prefs_ is about to go. The World goes first, since it uses
    // the store.
    world_.reset();
    prefs_.reset();
    prefs_ = openStoreFile(path);
    if (!prefs_) return fail(c, kBadInput, "cannot open the preference store " + path + " again");
    // The finger ids came from the old World's input and mean nothing to the new one.
    fingers_.clear();
    shake_.stop();
    createWorld();
    // Events take their time from the World, so this can be printed once the new one exists.
    // stage_ is kept, so a stage that survived the restart is not announced again.
    event("restart");
    world_->startAt(c.number);
    afterFrame();
    if (contentFaulted()) return kBadInput;
    return std::nullopt;
}

Runner::Outcome Runner::slide(const ScriptCommand& c) {
    engine::GameObject* o = named(c.name);
    if (!o) return fail(c, kBadInput, "no object is named " + c.name);
    const std::optional<engine::ScreenRect> r = engine::EventSystem::screenRectOf(*o);
    if (!o->getComponent<engine::Slider>() || !r || !engine::EventSystem::takesTaps(*o))
        return fail(c, kFailed, c.name + " is not a visible slider that takes taps");
    // The value is a share of the width: 0.25 on a rectangle from 100 to 300 taps at x = 150.
    const float x = r->min.x + (r->max.x - r->min.x) * static_cast<float>(c.real);
    engine::Input::of(*world_).tap(engine::Vec2(x, r->center().y));
    return std::nullopt;
}

// An unknown object name is bad input and ends with that code, while an object without the wanted
// part is a failed expectation.
Runner::Outcome Runner::expectWidget(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    if (c.kind == Kind::ExpectTimeScale) {
        const float scale = world_->time().timeScale;
        return report(c, std::abs(scale - c.real) <= 1e-6, "time scale " + std::to_string(scale));
    }
    engine::GameObject* o = named(c.name);
    if (!o) return fail(c, kBadInput, "no object is named " + c.name);
    if (c.kind == Kind::ExpectShown) {
        const auto* graphic = o->getComponent<engine::Graphic>();
        if (!graphic) return report(c, false, c.name + " has no label or image");
        return report(c, graphic->visible() == c.flag, graphic->visible() ? "shown" : "not shown");
    }
    if (c.kind == Kind::ExpectSlider) {
        const auto* slider = o->getComponent<engine::Slider>();
        if (!slider) return report(c, false, c.name + " has no slider");
        // The tolerance grows with the wanted value but not below 1e-4: for 200 it is 0.02, for
        // 0.5 it stays 0.0001.
        const bool held = std::abs(slider->value - c.real) <= 1e-4 * std::max(1.0, std::abs(c.real));
        return report(c, held, "value " + std::to_string(slider->value));
    }
    const std::optional<engine::ScreenRect> r = engine::EventSystem::screenRectOf(*o);
    if (!r) return report(c, false, c.name + " has no rectangle");
    // Each edge may be off by half a pixel, since the layout works in fractions.
    const auto near = [](float a, float b) { return std::abs(a - b) <= 0.5f; };
    const bool held =
        near(r->min.x, c.x) && near(r->min.y, c.y) && near(r->max.x, c.x2) && near(r->max.y, c.y2);
    char found[96];
    std::snprintf(found, sizeof found, "rect %.1f %.1f %.1f %.1f", r->min.x, r->min.y, r->max.x, r->max.y);
    return report(c, held, found);
}

Runner::Outcome Runner::expectField(const ScriptCommand& c) {
    engine::GameObject* o = named(c.name);
    if (!o) return fail(c, kBadInput, "no object is named " + c.name);
    const std::optional<FieldReading> field = readField(*o, c.field);
    if (!field) return report(c, false, c.name + " has no component with a field " + c.field);
    return report(c, field->matches(c.value), c.field + " " + field->text);
}

// Runs after each frame, and also after a scene start or a `pref set`, so a stage change is
// reported at the moment it can first be seen.
void Runner::afterFrame() {
    if (frameListener_) frameListener_(*world_);
    if (!prefs_->hasKey(game::Keys::Progressing)) return;
    const int now = stageStored();
    // An empty stage_ differs from every number, so the first stage ever stored is reported too,
    // even 0.
    if (stage_ != now) {
        stage_ = now;
        event("stage " + std::to_string(now));
    }
}

// Plays up to this many frames. An empty result means all were played; a value means the run must
// end, so callers pass it straight on.
Runner::Outcome Runner::step(int frames) {
    engine::Input& input = engine::Input::of(*world_);
    for (int i = 0; i < frames; ++i) {
        // Checked before the frame is played: with a limit of 100, frame 100 is still played and
        // the next request stops here as a failure, because the script wanted more.
        if (options_.frames && world_->time().frameCount >= static_cast<uint64_t>(*options_.frames)) {
            event("stopped at the frame limit of " + std::to_string(*options_.frames));
            return kFailed;
        }
        // The reading must be in the input before the World steps, or the game would see it a
        // frame late.
        shake_.beforeFrame(input);
        if (stopped()) return kFailed;
        world_->step();
        afterFrame();
        if (contentFaulted()) return kBadInput;
        if (world_->quitRequested()) {
            event("the game quit");
            // kOk alone would not show why the run ended. quit_ lets run check whether commands
            // were left over.
            quit_ = true;
            return kOk;
        }
    }
    return std::nullopt;
}

// Prints the reason among the events, and for bad input also on stderr with the script's path and
// line, where a mistake in the script is looked for.
Runner::Outcome Runner::fail(const ScriptCommand& c, int code, const std::string& reason) {
    event("line " + std::to_string(c.line) + ": " + c.text + ": " + reason);
    if (code == kBadInput)
        std::fprintf(stderr, "%s: %s: line %d: %s\n", options_.program.c_str(), options_.scriptPath.c_str(),
                     c.line, reason.c_str());
    return code;
}

// The wider search is a fallback, so that commands such as `expect active` can also name an
// inactive object.
engine::GameObject* Runner::named(const std::string& name) const {
    if (engine::GameObject* o = world_->findObject(name)) return o;
    return world_->findObjectIncludingInactive(name);
}

Runner::Outcome Runner::waitSeconds(const ScriptCommand& c) {
    const double target = world_->time().time + c.seconds;
    // Game time stands still while paused; give up well after the time should have passed.
    const int64_t most = static_cast<int64_t>(std::ceil(c.seconds / options_.frameTime)) * 10 + 10;
    for (int64_t i = 0; i < most; ++i) {
        // The small slack absorbs rounding in the summed frame times, which could otherwise cost
        // an extra frame.
        if (world_->time().time >= target - 1e-9) return std::nullopt;
        if (Outcome o = step(1)) return o;
    }
    // The loop looks at the time before each frame, so the last frame played needs this check of
    // its own.
    if (world_->time().time >= target - 1e-9) return std::nullopt;
    return fail(c, kFailed, "game time did not reach " + seconds(target) + " s (paused?)");
}

// Turns the camera at once without playing a frame; the game reacts when a later command steps the
// World.
Runner::Outcome Runner::look(const ScriptCommand& c, engine::GameObject& target) {
    engine::Camera* camera = engine::Camera::main(*world_);
    if (!camera) return fail(c, kFailed, "there is no main camera");
    PlayerGestures::turnToward(*camera, target);
    return std::nullopt;
}

Runner::Outcome Runner::teleport(const ScriptCommand& c, engine::GameObject& target) {
    engine::Camera* camera = engine::Camera::main(*world_);
    if (!camera) return fail(c, kFailed, "there is no main camera");
    PlayerGestures::standBeside(*camera, target, kTeleportDistance);
    return std::nullopt;
}

Runner::Outcome Runner::holdStick(const ScriptCommand& c) {
    const std::optional<StickPush> push = PlayerGestures::stickPush(*world_, engine::Vec2(c.x, c.y));
    if (!push) return fail(c, kFailed, "there is no visible movement stick");
    engine::Input& input = engine::Input::of(*world_);
    const int finger = input.touchDown(push->landing);
    // Landing gets a frame of its own so that the game sees the touch begin at the landing point
    // before it moves.
    if (Outcome o = step(1)) return o;
    input.touchMove(finger, push->held);
    // The hold is given in seconds or in frames. If the run ends during it, the finger is not
    // lifted, as no more frames follow.
    if (Outcome o = c.inSeconds ? waitSeconds(c) : step(c.number)) return o;
    input.touchUp(finger);
    // One more frame lets the game see the release before the next command.
    return step(1);
}

Runner::Outcome Runner::drag(const ScriptCommand& c) {
    engine::Input& input = engine::Input::of(*world_);
    const engine::Vec2 from(c.x, c.y), to(c.x2, c.y2);
    const int finger = input.touchDown(from);
    if (Outcome o = step(1)) return o;
    for (int i = 1; i <= c.number; ++i) {
        // The share runs from 1/number to 1: with 4 frames the finger is at 0.25, 0.5, 0.75 and
        // then the end point.
        input.touchMove(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(c.number)));
        if (Outcome o = step(1)) return o;
    }
    input.touchUp(finger);
    return step(1);
}

Runner::Outcome Runner::expectOnPlayer(const ScriptCommand& c) {
    engine::GameObject* o = named(c.name);
    if (!o) return fail(c, kBadInput, "no object is named " + c.name);
    const engine::Camera* camera = engine::Camera::main(*world_);
    if (!camera) return fail(c, kFailed, "there is no main camera");
    char found[64];
    if (c.kind == ScriptCommand::Kind::ExpectNear) {
        const float metres = PlayerGestures::distance(*camera, *o);
        std::snprintf(found, sizeof found, "%.2f m away", metres);
        return report(c, metres <= c.limit, found);
    }
    const float degrees = PlayerGestures::degreesOff(*camera, *o);
    std::snprintf(found, sizeof found, "%.1f degrees off", degrees);
    return report(c, degrees <= c.limit, found);
}

Runner::Outcome Runner::report(const ScriptCommand& c, bool held, const std::string& found) {
    if (held) {
        // Cuts the command's first word, so "expect stage 3" prints as "expect stage 3: ok"
        // without doubling it. With no space, npos + 1 is 0 and the whole text stays.
        event("expect " + c.text.substr(c.text.find(' ') + 1) + ": ok");
        return std::nullopt;
    }
    event("expect " + c.text.substr(c.text.find(' ') + 1) + ": FAILED at line " + std::to_string(c.line) +
          " (" + found + ")");
    return kFailed;
}

Runner::Outcome Runner::expectPref(const ScriptCommand& c) {
    // For a missing key the expectation holds just when the script asked for "absent".
    if (!prefs_->hasKey(c.name)) return report(c, c.value == "absent", c.name + " is not stored");
    if (c.value == "absent") return report(c, false, c.name + " is stored");
    // Asks twice with different defaults: equal answers come from the store, while 0 and 1 mean
    // that no int is held and the defaults came back.
    const bool holdsInt = prefs_->getInt(c.name, 0) == prefs_->getInt(c.name, 1);
    if (holdsInt) {
        const int stored = prefs_->getInt(c.name, 0);
        // Compared as text, so a script that writes 3.0 does not match a stored int 3.
        return report(c, c.value == std::to_string(stored), "int " + std::to_string(stored));
    }
    const float stored = prefs_->getFloat(c.name, 0.f);
    const double wanted = c.real;
    // Relative above 1 and absolute below: 0.001 for a wanted 100, 0.00001 for 0.5.
    const bool held = std::abs(stored - wanted) <= 1e-5 * std::max(1.0, std::abs(wanted));
    std::ostringstream s;
    s << "float " << stored;
    return report(c, held, s.str());
}

Runner::Outcome Runner::expect(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::ExpectStage: {
            const int stage = stageStored();
            return report(c, stage == c.number, "stage " + std::to_string(stage));
        }
        case Kind::ExpectScene:
            return report(c, world_->sceneIndex() == c.number,
                          "scene " + std::to_string(world_->sceneIndex()));
        case Kind::ExpectLabel: {
            engine::GameObject* o = named(c.name);
            if (!o) return fail(c, kBadInput, "no object is named " + c.name);
            auto* label = o->getComponent<engine::Label>();
            if (!label) return report(c, false, c.name + " has no label");
            return report(c, label->text == c.value, "text " + quotedText(label->text));
        }
        case Kind::ExpectActive: {
            engine::GameObject* o = named(c.name);
            if (!o) return fail(c, kBadInput, "no object is named " + c.name);
            const bool active = o->activeInHierarchy();
            return report(c, active == c.flag, active ? "active" : "inactive");
        }
        case Kind::ExpectPref:
            return expectPref(c);
        case Kind::ExpectNear:
        case Kind::ExpectFacing:
            return expectOnPlayer(c);
        case Kind::ExpectSlider:
        case Kind::ExpectTimeScale:
        case Kind::ExpectRect:
        case Kind::ExpectShown:
            return expectWidget(c);
        case Kind::ExpectField:
            return expectField(c);
        case Kind::ExpectLog: {
            bool seen = false;
            for (size_t i = logChecked_; i < logLines_.size() && !seen; ++i) seen = logLines_[i] == c.value;
            // Moves past all lines so far, not just past the match. If A and B are logged before
            // `expect log A`, a following `expect log B` needs a new B.
            logChecked_ = logLines_.size();
            return report(c, seen, "not logged since the previous expect log");
        }
        default:
            return std::nullopt;
    }
}

// Commands that return without calling step play no frame; their input waits for a later command
// that does. Kinds not handled here fall through to expect.
Runner::Outcome Runner::execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    engine::Input& input = engine::Input::of(*world_);
    switch (c.kind) {
        case Kind::WaitFrames:
            return step(c.number);
        case Kind::WaitSeconds:
            return waitSeconds(c);
        case Kind::Tap:
            input.tap(engine::Vec2(c.x, c.y));
            return std::nullopt;
        case Kind::Touch: {
            // fingers_ pairs the script's own touch number with the id that touchDown returned, so
            // scripts can choose their numbers freely.
            auto it = std::find_if(fingers_.begin(), fingers_.end(),
                                   [&](const auto& f) { return f.first == c.number; });
            const engine::Vec2 at(c.x, c.y);
            if (c.action == ScriptCommand::TouchAction::Down) {
                if (it != fingers_.end())
                    return fail(c, kBadInput, "touch " + std::to_string(c.number) + " is already down");
                fingers_.emplace_back(c.number, input.touchDown(at));
                return std::nullopt;
            }
            if (it == fingers_.end())
                return fail(c, kBadInput, "touch " + std::to_string(c.number) + " is not down");
            // A lift also moves the finger first, so it ends at the point the script gives.
            input.touchMove(it->second, at);
            if (c.action == ScriptCommand::TouchAction::Up) {
                input.touchUp(it->second);
                fingers_.erase(it);
            }
            return std::nullopt;
        }
        case Kind::Press: {
            engine::GameObject* o = named(c.name);
            if (!o) return fail(c, kBadInput, "no object is named " + c.name);
            if (!engine::EventSystem::of(*world_).press(*world_, *o))
                return fail(c, kFailed, c.name + " is not a visible widget that takes taps");
            return std::nullopt;
        }
        case Kind::Look:
        case Kind::Teleport: {
            engine::GameObject* o = named(c.name);
            if (!o) return fail(c, kBadInput, "no object is named " + c.name);
            return c.kind == Kind::Look ? look(c, *o) : teleport(c, *o);
        }
        case Kind::Key:
            input.keyTap(c.name);
            return std::nullopt;
        case Kind::Shake:
            shake_.start(c.number);
            return std::nullopt;
        case Kind::Restart:
            return restart(c);
        case Kind::Slide:
            return slide(c);
        case Kind::PrefSet:
            writePref(c);
            // Reports a stage written by the script at once, without waiting for a frame.
            afterFrame();
            return std::nullopt;
        case Kind::Stick:
            return holdStick(c);
        case Kind::Drag:
            return drag(c);
        default:
            return expect(c);
    }
}

void Runner::writePref(const ScriptCommand& c) {
    if (c.isFloat)
        prefs_->setFloat(c.name, static_cast<float>(c.real));
    else
        prefs_->setInt(c.name, static_cast<int>(c.real));
}

// Runs before setUp, so a script with an endless wait is refused before anything is opened or
// played. At 0.001 s a frame, waits of more than about 10000 s are too long.
int Runner::checkWaits(const Script& script) {
    for (const ScriptCommand& c : script.commands()) {
        if (c.kind != ScriptCommand::Kind::WaitSeconds || c.seconds / options_.frameTime <= kMostWaitFrames)
            continue;
        std::fprintf(stderr, "%s: %s: line %d: wait %gs is too long to play: over %.0f frames of %g s\n",
                     options_.program.c_str(), options_.scriptPath.c_str(), c.line, c.seconds,
                     kMostWaitFrames, static_cast<double>(options_.frameTime));
        return kBadInput;
    }
    return kOk;
}

// A game that quits before the script is done counts as a failure, named by the first command left
// over. With nothing left the result is empty and the caller's own code stands.
Runner::Outcome Runner::unplayed(const std::vector<ScriptCommand>& commands, size_t next) {
    if (next >= commands.size()) return std::nullopt;
    const ScriptCommand& c = commands[next];
    event("line " + std::to_string(c.line) + ": " + c.text + ": not played, the game quit before it");
    return kFailed;
}

int Runner::run(const Script& script) {
    // `pref set` lines at the head of a script prepare the store before the game starts,
    // as if an earlier session had left those values.
    const std::vector<ScriptCommand>& commands = script.commands();
    size_t prelude = 0;
    while (prelude < commands.size() && commands[prelude].kind == ScriptCommand::Kind::PrefSet) ++prelude;
    // Copied for setUp, which writes them before the first scene. The loop below starts after
    // them, so they are not carried out twice.
    preludeCommands_.assign(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(prelude));
    if (const int code = checkWaits(script); code != kOk) return code;
    if (const int code = setUp(); code != kOk) return code;
    for (size_t i = prelude; i < commands.size(); ++i) {
        Outcome o = execute(commands[i]);
        // Checked before the outcome itself, because a quit comes back as kOk and would otherwise
        // hide the commands that were not played.
        if (quit_) return unplayed(commands, i + 1).value_or(o.value_or(kOk));
        if (o) return *o;
    }
    const bool scripted = !script.commands().empty();
    const int limit = options_.frames.value_or(scripted ? 0 : kNoFrames);
    // Frames the script has played count toward the limit: 100 played with --frames 250 leaves
    // 150. A script without --frames has limit 0 and ends at its last command.
    const int left = limit - static_cast<int>(world_->time().frameCount);
    if (left > 0)
        if (Outcome o = step(left)) return *o;
    return kOk;
}

}  // namespace app

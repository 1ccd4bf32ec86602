// The animation, audio and video services visit only the components that play. Seeded random
// runs, whose animation events and video end handlers play, stop, pause, enable, disable,
// destroy, create and deactivate others (and themselves) in the middle of the walks, must play
// frame for frame as they do when the services walk every enabled component.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"

using namespace engine;

namespace {

// What a handler may do to the scene while a walk is under way.
enum Action {
    kPlayState,
    kPlayClip,
    kStopClip,
    kPauseClip,
    kResumeClip,
    kOneShot,
    kPlayVideo,
    kPauseVideo,
    kStopVideo,
    kEnable,
    kDisable,
    kActivate,
    kDeactivate,
    kDestroyObject,
    kRemoveComponent,
    kCreateObject,
    kAdvanceAnother,
    kNestedWalk,
    kLoadScene,
    // Not an action: it sizes the counters and bounds the draw in Mischief::act, so new actions go
    // above it.
    kActionCount
};

// One seeded run: the draws, the components made so far (in creation order) and what happened.
struct MischiefRun {
    explicit MischiefRun(unsigned seed, bool everyComponent) : random(seed), everyComponent(everyComponent) {}
    // Every choice of a run is drawn from this one generator. Two runs of a seed stay alike only
    // while their handlers run in the same order; one call more, fewer or earlier shifts all later
    // draws, and the traces part.
    std::mt19937 random;
    bool everyComponent;  // the services walk every enabled component (the reference)
    std::vector<std::string> trace;
    // References, not pointers, because objects and components are destroyed during the run.
    // Entries are not removed, so a pick may hit one that is gone and get null.
    std::vector<ObjectRef> objects;
    std::vector<Ref<Animator>> animators;
    std::vector<Ref<AudioSource>> sources;
    std::vector<Ref<VideoPlayer>> players;
    // All components of the lists above together with the Mischief ones. It only grows, so a
    // position in a recorded line means the same component in each frame.
    std::vector<Ref<Component>> components;
    // How often each action was drawn, including the times when there was nothing to do it to.
    std::array<int, kActionCount> done{};
    // The component of the latest successful pick, so that a later handler can act on it again.
    Ref<Component> lastPicked;
    int names = 0;
    // Above zero while a walk started by a handler is under way.
    int nesting = 0;

    // The bounds of the distribution are inclusive, so this gives 0 to n - 1, and n must be at
    // least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }
    template <class T>
    T* pick(const std::vector<Ref<T>>& refs) {
        // An empty list gives null without using up a draw.
        return refs.empty() ? nullptr : refs[static_cast<size_t>(below(static_cast<int>(refs.size())))].get();
    }
    GameObject* pickObject() {
        return objects.empty() ? nullptr
                               : objects[static_cast<size_t>(below(static_cast<int>(objects.size())))].get();
    }
};
// The run that handlers and walks belong to. They are called by the engine and cannot be handed
// it, so play() sets it before the world is built and clears it after the last frame; act() must
// not run outside that span.
MischiefRun* gRun = nullptr;

// Declared early because a handler can start a walk from within a walk.
void walkAnimators(World& world);

// Receives the animation events and the video ends of its object, and makes mischief.
class Mischief : public Component {
    NW_COMPONENT(Mischief)
  public:
    // The number only labels the event in the trace; what happens is drawn in act().
    void Act(int what) { act("event " + std::to_string(what)); }
    void act(const std::string& cause);
};

NW_REGISTER(Mischief) {
    type.operation("Act", &Mischief::Act);
}

// The time is written in hexadecimal floating point, which is exact, so even a difference in the
// last bit shows when traces are compared.
std::string stamp(const World& world) {
    char text[64];
    std::snprintf(text, sizeof text, "%ld %a", static_cast<long>(world.time().frameCount), world.time().time);
    return text;
}

// Builds one object with random components, both when the scene loads and when a handler creates
// one in the middle of a walk. The order of the draws is part of the run: moving one changes what
// each seed plays.
GameObject& makeObject(World& world, MischiefRun& run) {
    GameObject* parent = run.below(3) == 0 ? run.pickObject() : nullptr;
    if (parent && parent->destroyed()) parent = nullptr;  // it goes at the end of the frame
    GameObject& o = world.createObject("o" + std::to_string(run.names++), parent);
    run.objects.push_back(o.ref());
    // Each object gets one, so its animation events and video ends have something to act.
    auto& mischief = o.addComponent<Mischief>();
    run.components.push_back(&mischief);
    if (run.below(3) != 0) {
        auto& a = o.addComponent<Animator>();
        for (int s = 0, states = 1 + run.below(3); s < states; ++s) {
            AnimationState& state = a.addState("s" + std::to_string(s), run.between(0.f, 0.4f));
            state.loop = run.below(3) == 0;
            // Up to three events a state. Their times reach 0.45 s while a state lasts at most 0.4
            // s, so some lie beyond the end of their state.
            for (int e = run.below(4); e > 0; --e)
                state.addEvent(run.between(0.f, 0.45f), "Act", run.below(100));
        }
        if (run.below(2) == 0) a.defaultState = "s0";
        // One animator in six has speed 0, and about a quarter of them run on unscaled time, which
        // goes on while the game is paused.
        a.speed = run.below(6) == 0 ? 0.f : run.between(0.5f, 2.f);
        a.unscaledTime = run.below(4) == 0;
        run.animators.push_back(&a);
        run.components.push_back(&a);
    }
    if (run.below(2) == 0) {
        auto& s = o.addComponent<AudioSource>();
        s.clip = std::make_shared<AudioClip>();
        s.clip->length = run.between(0.f, 0.5f);
        s.loop = run.below(3) == 0;
        s.playOnAwake = run.below(2) == 0;
        // Negative pitches are drawn as well as positive ones.
        s.pitch = run.between(-2.f, 2.f);
        run.sources.push_back(&s);
        run.components.push_back(&s);
    }
    if (run.below(2) == 0) {
        auto& v = o.addComponent<VideoPlayer>();
        v.clip = std::make_shared<VideoClip>();
        v.clip->length = run.between(0.f, 0.5f);
        v.isLooping = run.below(3) == 0;
        v.playOnAwake = run.below(2) == 0;
        v.playbackSpeed = run.between(0.f, 2.f);
        v.addEndHandler(mischief, [&mischief](VideoPlayer&) { mischief.act("video end"); });
        run.players.push_back(&v);
        run.components.push_back(&v);
    }
    // One object in eight starts inactive, switched off after its components have been added.
    if (run.below(8) == 0) o.setActive(false);
    return o;
}

// Draws an action and a target, writes them to the trace, then acts. It is called from inside a
// walk, so what it changes may be the component being advanced or one the walk has yet to reach.
// It can also call itself through the actions that advance other components.
void Mischief::act(const std::string& cause) {
    MischiefRun& run = *gRun;
    World& w = world();
    // With 19 actions the draw is 0 to 22, and 19 to 22 do nothing.
    const int what = run.below(kActionCount + 4);  // the rest: nothing
    // A third of the time on its own object (the component being advanced, or its neighbours),
    // a quarter on the component the last handler picked (a pause, then a resume).
    const int whom = run.below(12);
    // Of 0 to 11, the values 0 to 3 mean its own object and 9 to 11 the last pick; 4 to 8 pick
    // freely. The two flags are never both set.
    const bool own = whom < 4, again = whom >= 9;
    // Written before the action, so the trace also keeps the order of handlers called from within
    // handlers.
    run.trace.push_back(stamp(w) + " " + gameObject().name() + " " + cause + " -> " + std::to_string(what) +
                        (own ? " own" : ""));
    if (what >= kActionCount) return;
    ++run.done[static_cast<size_t>(what)];
    // The list is passed only for its type. For plain Component any component of the object may be
    // drawn, this Mischief included, and one already removed but still listed counts as none.
    auto ownComponent = [&]<class T>(const std::vector<Ref<T>>&) -> T* {
        if constexpr (std::is_same_v<T, Component>) {
            const auto& mine = gameObject().components();
            Component* c = mine[static_cast<size_t>(run.below(static_cast<int>(mine.size())))].get();
            return c->removed() ? nullptr : c;
        } else {
            return gameObject().getComponent<T>();
        }
    };
    auto pick = [&]<class T>(const std::vector<Ref<T>>& refs) -> T* {
        // The cast gives null when the last pick is gone or of another kind, for example an
        // animator when a source is wanted; the choice then falls back to a fresh draw.
        T* chosen = again ? dynamic_cast<T*>(run.lastPicked.get()) : nullptr;
        if (!chosen) chosen = own ? ownComponent(refs) : run.pick(refs);
        if (chosen) run.lastPicked = chosen;
        return chosen;
    };
    // Objects are not remembered, so a repeat draws a free one here.
    auto pickObject = [&] { return own ? &gameObject() : run.pickObject(); };
    switch (what) {
        case kPlayState:
            // An object has one to three states, so "s1" or "s2" may not exist and the call is
            // then refused.
            if (Animator* a = pick(run.animators)) a->play("s" + std::to_string(run.below(3)));
            break;
        case kPlayClip:
            if (AudioSource* s = pick(run.sources)) s->play();
            break;
        case kStopClip:
            if (AudioSource* s = pick(run.sources)) s->stop();
            break;
        case kPauseClip:
            if (AudioSource* s = pick(run.sources)) s->pause();
            break;
        case kResumeClip:
            for (const Ref<AudioSource>& s : run.sources)  // as a pause menu closing would
                if (s) s->unPause();
            break;
        case kOneShot:
            if (AudioSource* s = pick(run.sources)) s->playOneShot(s->clip, 0.5f);
            break;
        case kPlayVideo:
            if (VideoPlayer* v = pick(run.players)) v->play();
            break;
        case kPauseVideo:
            if (VideoPlayer* v = pick(run.players)) v->pause();
            break;
        case kStopVideo:
            if (VideoPlayer* v = pick(run.players)) v->stop();
            break;
        case kEnable:
        case kDisable:
            if (Component* c = pick(run.components)) c->setEnabled(what == kEnable);
            break;
        case kActivate:
        case kDeactivate:
            if (GameObject* o = pickObject()) o->setActive(what == kActivate);
            break;
        case kDestroyObject:
            if (GameObject* o = pickObject()) w.destroy(*o);
            break;
        case kRemoveComponent:
            if (Component* c = pick(run.components)) w.destroy(*c);
            break;
        case kCreateObject:
            makeObject(w, run);
            break;
        case kAdvanceAnother:
            // Advances out of turn, possibly the very component whose handler is running, and may
            // fire further events before returning.
            if (Animator* a = pick(run.animators)) a->advance(run.between(0.f, 0.2f));
            if (VideoPlayer* v = pick(run.players)) v->advance(run.between(0.f, 0.2f));
            break;
        case kNestedWalk:
            // Only one level of nested walk is allowed; otherwise the events of each walk could
            // start yet another.
            if (run.nesting == 0) {
                ++run.nesting;
                walkAnimators(w);
                --run.nesting;
            }
            break;
        case kLoadScene:
            // One draw in ten goes through, so about one handler call in 230 asks for the scene to
            // be loaded again.
            if (run.below(10) == 0) w.loadScene(0);
            break;
    }
}

// The services as they walked before: every enabled component on an active object.
class EveryComponentWalks : public System {
  public:
    PhaseSet phases() const override { return phaseBit(FramePhase::Input) | phaseBit(FramePhase::Animation); }
    void onPhase(FramePhase phase, World& world) override {
        const Time& time = world.time();
        // Sources go before players here, the order in which play() sets up the two services for
        // the other run.
        if (phase == FramePhase::Input) {
            world.forEachActive<AudioSource>([&](AudioSource& s) { s.advance(time.deltaTime); });
            world.forEachActive<VideoPlayer>([&](VideoPlayer& v) { v.advance(time.deltaTime); });
        } else {
            walkAnimators(world);
        }
    }
};

// Walks the animators in the way of the current run: through the real service, or over every
// enabled animator. Nested walks also come through here, so in the run with the real services they
// enter the service again while it is walking.
void walkAnimators(World& world) {
    if (!gRun->everyComponent) return AnimationSystem::of(world).onPhase(FramePhase::Animation, world);
    const Time& time = world.time();
    world.forEachActive<Animator>(
        [&](Animator& a) { a.advance(a.unscaledTime ? time.unscaledDeltaTime : time.deltaTime); });
}

// Every component's state after a frame, in creation order ("-" once it is gone).
void recordStates(const World& world, MischiefRun& run) {
    std::string line = stamp(world) + " scene " + std::to_string(world.sceneIndex()) + ":";
    char text[96];
    for (const Ref<Component>& ref : run.components) {
        const Component* c = ref.get();
        if (!c) {
            line += " -";
        } else if (auto* a = dynamic_cast<const Animator*>(c)) {
            // Each entry holds the active and playing flags, then the state and its exact time.
            std::snprintf(text, sizeof text, " A%d%d%s:%a", a->isActiveAndEnabled(), a->isPlaying(),
                          a->currentState().c_str(), a->stateTime());
            line += text;
        } else if (auto* s = dynamic_cast<const AudioSource*>(c)) {
            // The play and one-shot counts show a restart that leaves the flags and the time
            // unchanged.
            std::snprintf(text, sizeof text, " S%d%d:%a:%d:%d", s->isActiveAndEnabled(), s->isPlaying(),
                          s->time(), s->playCount(), s->oneShotCount());
            line += text;
        } else if (auto* v = dynamic_cast<const VideoPlayer*>(c)) {
            std::snprintf(text, sizeof text, " V%d%d:%a", v->isActiveAndEnabled(), v->isPlaying(), v->time());
            line += text;
        } else {
            line += c->isActiveAndEnabled() ? " M1" : " M0";
        }
    }
    run.trace.push_back(line);
}

constexpr int kFrames = 240;
constexpr int kObjects = 24;

// Plays one seeded run from an empty world and returns its trace. Seed, frame time and scene are
// the same for both kinds of run; only the walking differs.
MischiefRun play(unsigned seed, bool everyComponent) {
    MischiefRun run(seed, everyComponent);
    gRun = &run;
    World world;
    world.time().fixedFrameTime = 1.f / 30.f;
    // Either the reference walks or the real services are set up, not both, as components would
    // then advance twice a frame.
    if (everyComponent)
        world.addSystem<EveryComponentWalks>();
    else {
        AnimationSystem::of(world);
        AudioSystem::of(world);
        VideoSystem::of(world);
    }
    // The builder runs at the start and again for each reload. The generator is not reset, so a
    // reload makes 24 other objects, appended to the same lists.
    world.scenes().set(0, "mischief", [&run](World& w, std::string&) {
        for (int i = 0; i < kObjects; ++i) makeObject(w, run);
        return true;
    });
    world.startAt(0);
    for (int frame = 0; frame < kFrames; ++frame) {
        // The scale changes every 40 frames: 0 at frame 20, 1 at 60, 0 at 100, and so on to 1 at
        // 220.
        if (frame % 40 == 20) world.time().timeScale = frame % 80 == 20 ? 0.f : 1.f;  // pauses too
        world.step();
        recordStates(world, run);
    }
    gRun = nullptr;
    return run;
}

TEST(BusyWalksTest, RandomRunsPlayAsWalksOverEveryComponentDo) {
    std::array<int, kActionCount> done{};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const MischiefRun reference = play(seed, true);
        const MischiefRun busy = play(seed, false);
        // Sizes are compared first because the loop below indexes both traces by the length of
        // one.
        ASSERT_EQ(busy.trace.size(), reference.trace.size()) << "seed " << seed;
        // Stops at the first line that differs, the earliest sign of a change in order; the later
        // ones would only follow from it.
        for (size_t i = 0; i < busy.trace.size(); ++i)
            ASSERT_EQ(busy.trace[i], reference.trace[i]) << "seed " << seed << ", line " << i;
        // The counts of one run are enough: the traces hold each drawn action, so equal traces
        // mean equal counts.
        for (size_t a = 0; a < done.size(); ++a) done[a] += busy.done[a];
    }
    // The runs did try every kind of change during the walks.
    for (size_t a = 0; a < done.size(); ++a) EXPECT_GT(done[a], 0) << "action " << a;
}

}  // namespace

/*
 * Runs one animation state at a time: play() selects a state and rewinds the clock, while
 * advance() moves the clock, fires the events it passes and then poses the object. The World's
 * busy mark links the two: play() sets it, and advance() clears it when a state finishes. An event
 * calls an operation on some component, which may start another state or disable this animator in
 * the middle of a pass. For that reason generation_ and the enabled state are checked again after
 * events fire.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

NW_REGISTER(Animator) {
    type.field("states", &Animator::states);
    type.field("defaultState", &Animator::defaultState);
    type.field("speed", &Animator::speed);
    type.field("unscaledTime", &Animator::unscaledTime);
    type.field("receivers", &Animator::receivers);
}

namespace {
// currentState() returns a reference, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;
// A looping state fires its events for at most this many runs in one step; more would only
// repeat them.
constexpr int kMaxLoopsPerStep = 16;
}  // namespace

void Animator::onEnable() {
    // A state started before the first enable wins over the default. The flag is set even when
    // nothing was played, so enabling again later does not start the default.
    if (!defaultPlayed_ && !defaultState.empty() && !current_) play(defaultState);
    defaultPlayed_ = true;
}

AnimationState* Animator::findState(std::string_view stateName) const {
    for (const auto& s : states)
        if (s && s->stateName() == stateName) return s.get();
    return nullptr;
}

AnimationState& Animator::addState(std::string stateName, float length) {
    auto s = std::make_shared<AnimationState>();
    s->state = std::move(stateName);
    s->length = length;
    states.push_back(s);
    return *s;
}

const std::string& Animator::currentState() const {
    return current_ ? current_->stateName() : kNoState;
}

bool Animator::play(std::string_view stateName) {
    std::shared_ptr<AnimationState> next;
    for (const auto& s : states)
        if (s && s->stateName() == stateName) next = s;
    if (!next) {
        Log::write("Animator on " + gameObject().name() + " has no state " + std::string(stateName));
        return false;
    }
    // Counted even when the same state is restarted, which comparing state pointers would not
    // reveal.
    ++generation_;
    current_ = std::move(next);
    // These are plain pointers to the state's events, so an event must not be destroyed while its
    // state plays. An event added after this point waits for the next play().
    ordered_ = current_->eventsInOrder();
    nextEvent_ = 0;
    time_ = 0.0;
    finished_ = false;
    world().setBusy(*this, true);
    return true;
}

void Animator::advance(float seconds) {
    if (!current_ || finished_) return;
    const uint64_t generation = generation_;
    std::shared_ptr<AnimationState> state = current_;  // kept alive while its events run
    time_ += std::max(0.0, static_cast<double>(seconds) * std::max(0.f, speed));
    const double length = std::max(0.f, state->length);
    for (int loops = 0; reached(length); ++loops) {
        // Must come before the clock wraps. If an event disables the animator, time_ stays past
        // the end and nextEvent_ keeps its place, so a later advance() goes on with the events
        // left.
        fireDue(length, generation);  // every event left in this run, even those set past its end
        if (generation != generation_ || !isActiveAndEnabled()) return;
        // A looping state of practically zero length would reach its end again on every pass, so
        // it finishes like a non-looping one.
        if (!state->loop || length <= kTimeEpsilon) {
            time_ = length;
            finished_ = true;
            world().setBusy(*this, false);
            break;
        }
        nextEvent_ = 0;
        if (loops + 1 < kMaxLoopsPerStep) {
            // With length 1 and time_ at 2.5, two passes fire whole runs and leave 0.5, up to
            // which the last fireDue() goes. The clamp covers an end reached within the epsilon,
            // where the difference is slightly negative.
            time_ = std::max(0.0, time_ - length);
            continue;
        }
        // Past the limit the whole runs left are skipped; the state loops on from where it is.
        time_ = std::fmod(time_, length);
        // The remainder can lie within the epsilon of length, which would count as one more
        // completed run.
        if (reached(length)) time_ = 0.0;
        break;
    }
    if (!finished_) fireDue(time_, generation);
    if (generation == generation_) applyMotion();
}

bool Animator::reached(double seconds) const {
    // Frame times summed in floats round a little below whole seconds (60 frames of 1/60 s);
    // the same slack as delayed calls keeps an event in the frame its time falls in.
    return time_ + kTimeEpsilon >= seconds;
}

void Animator::fireDue(double upTo, uint64_t generation) {
    const bool toTheEnd = upTo + kTimeEpsilon >= current_->length;
    while (nextEvent_ < ordered_.size()) {
        const AnimationEvent& e = *ordered_[nextEvent_];
        if (!toTheEnd && e.time > upTo + kTimeEpsilon) return;
        // Moved on before the call: a resumed pass then does not repeat this event, and a play()
        // made by the event can reset the index to 0 without it being increased afterwards.
        ++nextEvent_;
        fire(e);
        if (generation != generation_ || !isActiveAndEnabled()) return;
    }
}

// Delivers an event to a single component: the first one, on the own object and then on the
// receivers in list order, that has a matching operation with an int, a float or no argument.
bool Animator::fire(const AnimationEvent& e) {
    auto tryObject = [&](GameObject& object) {
        for (size_t i = 0; i < object.components().size(); ++i) {
            Component& c = *object.components()[i];
            const TypeInfo* type = c.typeInfo();
            const OperationInfo* op = type ? type->operation(e.function) : nullptr;
            if (!op || c.removed()) continue;
            OpArg arg;
            if (op->arg == ArgKind::Int)
                arg = OpArg::ofInt(e.intParameter);
            else if (op->arg == ArgKind::Float)
                arg = OpArg::ofFloat(e.floatParameter);
            else if (op->arg != ArgKind::None)
                continue;  // bool and pointer operations take no event
            op->call(c, arg);
            return true;
        }
        return false;
    };
    if (tryObject(gameObject())) return true;
    for (const ObjectRef& r : receivers)
        if (GameObject* o = r.get(); o && tryObject(*o)) return true;
    Log::write("animation event " + e.function + " has no receiver on " + gameObject().name());
    return false;
}

void Animator::applyMotion() {
    const AnimationState& s = *current_;
    if (!s.moves && !s.turns && !s.fades) return;
    // Zero length gives 1, the end pose, and avoids a division by zero. For length 2 at time 0.5,
    // t is 0.25.
    const float t = s.length > 0.f ? std::clamp(static_cast<float>(time_ / s.length), 0.f, 1.f) : 1.f;
    if (s.moves) {
        const Vec3 p = s.fromPosition + (s.toPosition - s.fromPosition) * t;
        if (auto* rect = gameObject().getComponent<RectTransform>())
            rect->anchoredPosition = Vec2(p);
        else
            transform().setLocalPosition(p);
    }
    if (s.turns) transform().setLocalEulerAngles(s.fromRotation + (s.toRotation - s.fromRotation) * t);
    if (s.fades) fadeGroup().alpha = s.fromAlpha + (s.toAlpha - s.fromAlpha) * t;
}

CanvasGroup& Animator::fadeGroup() {
    if (CanvasGroup* group = gameObject().getComponent<CanvasGroup>()) return *group;
    return gameObject().addComponent<CanvasGroup>();
}

}  // namespace engine

/*
 * Samples input in the Input phase and turns its touches into pointer events, slider drags and
 * button clicks on UI objects. A touch that begins picks the topmost target, and pressed_ ties its
 * finger to that object until the touch ends, so moves and lifts go to the object first hit even
 * after the finger has left it. The target is held as a reference and looked up again at each
 * step, because the object may be gone by then.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {

// Pointer operations always receive the event itself; others take their bound argument.
void firePointer(const EventBindings& event, const PointerEvent& e) {
    const OpArg value = OpArg::ofPointer(e);
    for (const Binding& b : event) {
        Component* target = b.target.get();
        // A binding without a live target or an operation is passed over, and the rest still fire.
        if (!target || !b.operation) continue;
        b.operation->call(*target,
                          b.operation->arg == ArgKind::Pointer || b.useEventValue ? value : b.argument);
    }
}

// Calls fn(handler) for every enabled pointer handler on the object.
template <class F>
void forEachHandler(const GameObject& object, F&& fn) {
    // An object may carry several handlers of different classes, so each component is cast to the
    // interface instead of being looked up by type.
    for (const auto& c : object.components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) fn(*h);
}

bool hasHandler(const GameObject& object) {
    bool found = false;
    forEachHandler(object, [&](PointerHandler&) { found = true; });
    return found;
}

template <class T>
T* usable(const GameObject& object) {
    T* c = object.getComponent<T>();
    return c && c->isActiveAndEnabled() ? c : nullptr;
}

// The nearest canvas at or above the object decides, so a nested canvas overrides the one around
// it; with no canvas the order is 0.
int sortingOrderOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().getComponent<Canvas>()) return c->sortingOrder;
    return 0;
}

// Lists a parent before its children and finishes each child's subtree before the next: A with
// children B and C, and D under B, gives A, B, D, C. An inactive or destroyed object drops its
// whole subtree.
void appendInDrawingOrder(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    out.push_back(&object);
    for (Transform* child : object.transform().children()) appendInDrawingOrder(child->gameObject(), out);
}

}  // namespace

// Adds the system on first use, so a call can change the world's set of systems and belongs
// outside a running phase.
EventSystem& EventSystem::of(World& world) {
    if (EventSystem* s = world.system<EventSystem>()) return *s;
    return world.addSystem<EventSystem>();
}

std::optional<ScreenRect> EventSystem::screenRectOf(const GameObject& object) {
    const RectTransform* rect = object.getComponent<RectTransform>();
    if (!rect) return std::nullopt;
    return rect->screenRect();
}

bool EventSystem::takesTaps(const GameObject& object) {
    // Requiring a RectTransform here is what lets topmostTargetAt and press use it without a null
    // test.
    if (!object.activeInHierarchy() || object.destroyed() || !object.getComponent<RectTransform>())
        return false;
    // A button or slider that is not interactable does not settle the answer: a raycastTarget
    // image on the same object still makes it a target, which then covers what lies behind it.
    if (const Button* b = usable<Button>(object); b && b->interactable) return true;
    if (const Slider* s = usable<Slider>(object); s && s->interactable) return true;
    if (const Image* i = usable<Image>(object); i && i->raycastTarget) return true;
    return usable<PointerEvents>(object) != nullptr || hasHandler(object);
}

GameObject* EventSystem::topmostTargetAt(const World& world, Vec2 point) const {
    // Later in the hierarchy is drawn later, so on top; a higher canvas order beats both.
    order_.clear();
    // Only objects without a parent start a walk; the others are reached through theirs, so none
    // is listed twice.
    for (GameObject* o : world.objects())
        if (!o->transform().parent()) appendInDrawingOrder(*o, order_);
    GameObject* best = nullptr;
    int bestOrder = 0;
    for (GameObject* o : order_) {
        if (!takesTaps(*o) || !o->getComponent<RectTransform>()->containsScreenPoint(point)) continue;
        const int sorting = sortingOrderOf(*o);
        // With >= a later object wins a tie: among hits with orders 0, 5, 5, 0 the third is
        // returned.
        if (!best || sorting >= bestOrder) {
            best = o;
            bestOrder = sorting;
        }
    }
    return best;
}

bool EventSystem::tapReaches(const World& world, const GameObject& object, Vec2 screenPoint) const {
    const GameObject* top = topmostTargetAt(world, screenPoint);
    return top && top->transform().isChildOf(object.transform());
}

// The tap goes through Input, so it lands on whatever is topmost at the object's centre, which may
// be something covering it. True says only that the object takes taps.
bool EventSystem::press(World& world, GameObject& object) {
    if (!takesTaps(object)) return false;
    Input::of(world).tap(object.getComponent<RectTransform>()->screenRect().center());
    return true;
}

void EventSystem::onPhase(FramePhase phase, World& world) {
    if (phase != FramePhase::Input) return;
    Input* input = world.system<Input>();  // never added here: systems must not change mid-phase
    if (!input) return;
    // Sampling comes first so that dispatch reads this frame's touches.
    input->sample(world);
    dispatch(*input, world);
}

void EventSystem::dispatch(const Input& input, World& world) {
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Began) {
            pointerDown(world, t.fingerId, t.position);
            continue;
        }
        const auto it =
            std::ranges::find_if(pressed_, [&](const Press& p) { return p.fingerId == t.fingerId; });
        // A finger that came down on no target has no press, so the rest of its touch is ignored.
        if (it == pressed_.end()) continue;
        if (t.phase == TouchPhase::Moved) {
            pointerMoved(*it, t.fingerId, t.position);
        } else if (t.phase == TouchPhase::Ended) {
            // Copied because erase invalidates the iterator, and erased first so that the press is
            // already gone while the bindings and handlers of pointerUp run.
            const Press press = *it;
            pressed_.erase(it);
            pointerUp(world, press, t.fingerId, t.position);
        }
    }
}

void EventSystem::pointerDown(World& world, int fingerId, Vec2 at) {
    GameObject* target = topmostTargetAt(world, at);
    if (!target) return;
    pressed_.push_back({fingerId, target->ref()});
    // The slider moves before the events fire, so bindings and handlers can already read its new
    // value.
    if (Slider* s = usable<Slider>(*target); s && s->interactable) dragSlider(*s, at);
    if (PointerEvents* p = usable<PointerEvents>(*target)) firePointer(p->onPointerDown, {at, fingerId});
    forEachHandler(*target, [&](PointerHandler& h) { h.onPointerDown({at, fingerId}); });
}

void EventSystem::pointerMoved(const Press& press, int fingerId, Vec2 at) {
    // A target that is gone makes the move a no-op; the press itself stays listed until its finger
    // lifts.
    GameObject* target = press.target.get();
    if (!target) return;
    if (Slider* s = usable<Slider>(*target); s && s->interactable) dragSlider(*s, at);
    if (PointerEvents* p = usable<PointerEvents>(*target)) firePointer(p->onDrag, {at, fingerId});
    forEachHandler(*target, [&](PointerHandler& h) { h.onDrag({at, fingerId}); });
}

void EventSystem::pointerUp(World& world, const Press& press, int fingerId, Vec2 at) {
    GameObject* target = press.target.get();
    if (!target) return;
    // A lift does not move a slider, whose value stays as the last down or move set it.
    if (PointerEvents* p = usable<PointerEvents>(*target)) firePointer(p->onPointerUp, {at, fingerId});
    forEachHandler(*target, [&](PointerHandler& h) { h.onPointerUp({at, fingerId}); });
    // It clicks only when the finger lifts on it and nothing has come over it meanwhile.
    Button* b = usable<Button>(*target);
    // The hit test is made after the up events, so something they bring over the button can still
    // stop the click.
    if (b && b->interactable && topmostTargetAt(world, at) == target) b->click();
}

void EventSystem::dragSlider(Slider& slider, Vec2 at) {
    const RectTransform* rect = slider.gameObject().getComponent<RectTransform>();
    if (!rect) return;
    const ScreenRect r = rect->screenRect();
    const float width = r.size().x;
    // With a left edge at 100 and a width of 200, a touch at 150 gives 0.25. Past either end the
    // fraction goes below 0 or above 1 and is passed on as it is; a rectangle without width gives
    // 0 instead of dividing by zero.
    slider.setValue(slider.valueAtFraction(width > 0.f ? (at.x - r.min.x) / width : 0.f));
}

}  // namespace engine

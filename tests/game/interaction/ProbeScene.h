#pragma once
// A headless scene around the look probe: the player with its view camera, six prompt slots,
// five buttons, four touch areas, the pop-ups and the pick-up source. Tests place tagged
// objects in front of the view, feed touches and read slots, buttons, flags and the store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/interaction/Interact.h"

namespace interactiontest {

/// The five language indices, for tables by language.
inline constexpr int kLanguages[] = {0, 1, 2, 3, 4};

class ProbeScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::clear();
        physics = &world.addSystem<engine::PhysicsWorld>();
        input = &engine::Input::of(world);
        world.scenes().set(0, "probe", [this](engine::World& w, std::string&) {
            buildPlayer(w);
            return true;
        });
        world.startAt(0);
    }

    // --- building ---

    /// An object with a box collider straight ahead of the view, `distance` units away.
    engine::GameObject& place(const std::string& tag, float distance = 2.f,
                              const std::string& name = "target") {
        engine::GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().setPosition({0.f, 0.f, distance});
        o.addComponent<engine::BoxCollider>();
        return o;
    }

    /// An empty object (a look, a pop-up, a panel).
    engine::ObjectRef object(const std::string& name, bool active = true) {
        engine::GameObject& o = world.createObject(name);
        o.setActive(active);
        return o.ref();
    }

    /// A list of n empty objects.
    std::vector<engine::ObjectRef> objects(const std::string& name, int n) {
        std::vector<engine::ObjectRef> list;
        for (int i = 0; i < n; ++i) list.push_back(object(name + std::to_string(i)));
        return list;
    }

    /// A screen rectangle from (x, y) of size w by h, in pixels.
    engine::RectTransform* area(const std::string& name, float x, float y, float w = 200.f, float h = 200.f) {
        auto& r = world.createObject(name).addComponent<engine::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = engine::Vec2(0.f);
        r.anchoredPosition = {x, y};
        r.sizeDelta = {w, h};
        return &r;
    }

    // --- the store ---

    void setStage(int stage) { prefs->setInt("Progressing", stage); }
    void setLanguage(int language) { prefs->setInt("Lang", language); }
    int stored(const std::string& key) { return prefs->getInt(key, 0); }

    // --- input and frames ---

    /// A finger lands at the centre of the area in the next frame (and lifts in the one after).
    void tap(const engine::RectTransform* where) { input->tap(where->screenRect().center()); }
    /// Taps the area and steps the frame in which the finger lands.
    void tapAndStep(const engine::RectTransform* where) {
        tap(where);
        world.step();
    }

    // --- reading ---

    bool slotShown(int k) const { return probe->interactimage[static_cast<size_t>(k)]->activeSelf(); }
    bool buttonShown(int k) const { return probe->interactivebutton[static_cast<size_t>(k)]->activeSelf(); }
    const std::string& slotText(int k) const { return slotLabels[static_cast<size_t>(k)]->text; }
    /// Which slots (or buttons) are shown, as a string of 0 and 1 by index.
    std::string shownSlots() const { return shown(probe->interactimage); }
    std::string shownButtons() const { return shown(probe->interactivebutton); }
    /// The state the transition panel is playing ("" when none).
    const std::string& transition() const { return transitionAnimator->currentState(); }

    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::inMemory();
    engine::World world{prefs.get()};
    engine::PhysicsWorld* physics = nullptr;
    engine::Input* input = nullptr;
    game::Interact* probe = nullptr;
    engine::Camera* camera = nullptr;
    std::vector<engine::Label*> slotLabels;
    engine::RectTransform* mainArea = nullptr;
    engine::RectTransform* doorArea = nullptr;
    engine::RectTransform* talk1 = nullptr;
    engine::RectTransform* talk2 = nullptr;
    engine::Label* diskLabel = nullptr;
    engine::AudioSource* pickup = nullptr;
    engine::Animator* transitionAnimator = nullptr;

  private:
    static std::string shown(const std::vector<engine::ObjectRef>& list) {
        std::string s;
        for (const auto& o : list) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    void buildPlayer(engine::World& w) {
        engine::GameObject& player = w.createObject("Player");
        player.setTag("MainCamera");
        camera = &player.addComponent<engine::Camera>();
        pickup = &player.addComponent<engine::AudioSource>();
        probe = &player.addComponent<game::Interact>();
        probe->fpscam = camera;
        probe->pickup = pickup;
        for (int i = 0; i < 4; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = "sound" + std::to_string(i);
            probe->sounds.push_back(clip);
        }
        for (int i = 0; i < 6; ++i) {
            engine::GameObject& slot = w.createObject("slot" + std::to_string(i));
            slotLabels.push_back(&slot.addComponent<engine::Label>());
            probe->interactimage.push_back(slot.ref());
        }
        probe->interactivebutton = objects("button", 5);
        mainArea = area("touchArea", 100, 100);
        doorArea = area("touchArea1", 400, 100);
        talk1 = area("touchTalk1", 700, 100);
        talk2 = area("touchTalk2", 1000, 100);
        probe->touchArea = mainArea;
        probe->touchArea1 = doorArea;
        probe->touchTalk1 = talk1;
        probe->touchTalk2 = talk2;
        probe->Collected = object("Collected");
        probe->panelintern = object("panelintern");
        engine::GameObject& counter = w.createObject("collectext");
        diskLabel = &counter.addComponent<engine::Label>();
        probe->collectext = diskLabel;
        engine::GameObject& panel = w.createObject("Paneltrans");
        transitionAnimator = &panel.addComponent<engine::Animator>();
        transitionAnimator->addState("Transition", 1.f);
        probe->Paneltrans = panel.ref();
    }
};

}  // namespace interactiontest

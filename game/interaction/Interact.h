#pragma once
// The look probe: once a frame it casts the view ray, and by the tag of the object in front of
// the view shows the prompts and buttons for it and acts on a touch that lands this frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/LocalizedText.h"
#include "game/interaction/ProbeSlots.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Label;
class RectTransform;
}  // namespace engine

namespace game {

/// The player's one way of acting on the world (it sits on the first-person object).
class Interact : public engine::Component {
    NW_COMPONENT(Interact)
  public:
    /// True while a "Locks" object was the last thing the ray met; cleared by a miss.
    static inline engine::ClassField<bool> semigate{false};
    /// Kept for the scenes; nothing reads it.
    static inline engine::ClassField<bool> speaking{false};

    /// Shown when a locked door is opened; hidden again 2 seconds later.
    engine::ObjectRef panelintern;
    /// The collected-disk counter.
    engine::Ref<engine::Label> collectext;
    /// Shown when a collectable is picked up; hidden again 1 second later.
    engine::ObjectRef Collected;
    /// The main action area (button 0).
    engine::Ref<engine::RectTransform> touchArea;
    /// The open/close area of swinging doors (button 1).
    engine::Ref<engine::RectTransform> touchArea1;
    /// Not used by the probe.
    engine::Ref<engine::RectTransform> touchArea2;
    /// The two answer areas when talking to a ghost (buttons 3 and 4); may be empty.
    engine::Ref<engine::RectTransform> touchTalk1;
    engine::Ref<engine::RectTransform> touchTalk2;
    /// Not used by the probe.
    float detectionRange = 5.f;
    /// Plays the pick-up sounds.
    engine::Ref<engine::AudioSource> pickup;
    /// 0 pick-up, 1 key, 2 paper, 3 drawer.
    std::vector<std::shared_ptr<engine::AudioClip>> sounds;
    /// The scene choice of the last scene door looked at.
    int sceneselect = 0;
    /// The prompt slots, each carrying a text label (at least 6).
    std::vector<engine::ObjectRef> interactimage;
    /// The action buttons (at least 5).
    std::vector<engine::ObjectRef> interactivebutton;
    /// The screen-transition panel; its state "Transition" starts a scene change.
    engine::ObjectRef Paneltrans;
    /// Length of the look ray.
    float range = 5.f;
    /// The view camera.
    engine::Ref<engine::Camera> fpscam;
    /// Cleared every frame.
    engine::ObjectRef _selection;

    /// The tags compared, in the order they are tested.
    std::string voidwall = "Untagged";
    std::string Admins = "Admin";
    std::string TalkativeObj = "Talkobj";
    std::string Switch = "Switch";
    std::string Ghost = "Interactable";
    std::string CanOpenCanclose = "CloseOpen";
    std::string CCtv = "CCTV";
    std::string Collectables = "Collectables";
    std::string Drawer = "Drawer";
    std::string Cantouch = "Allowing";
    std::string Item = "Item";
    std::string Computer = "Computer";
    std::string House = "HouseDoor";
    std::string Padlocks = "Locks";
    std::string Doors = "Door";

    /// Hides the pop-ups and every prompt slot.
    void start() override;
    /// Writes the disk count, casts the view ray and runs the branch of the tag it meets.
    void update() override;
    /// Hides the collected pop-up.
    void InactiveCollect();
    /// Hides the locked-door panel.
    void Inactivepanel();

    // --- what the tag branches use ---
    /// True when a touch began inside the area this frame.
    bool IsTouching(const engine::Ref<engine::RectTransform>& area) const;
    /// Hides every slot in index order, then shows slot k (or slots a and b).
    void showOnlySlot(PromptSlot k);
    void showOnlySlots(PromptSlot a, PromptSlot b);
    /// Hides every button in index order, then shows button k (or buttons a and b).
    void showOnlyButton(ActionButton k);
    void showOnlyButtons(ActionButton a, ActionButton b);
    /// Hides every slot.
    void hideAllSlots();
    /// Hides every button.
    void hideAllButtons();
    /// Writes the form of the text for the stored language into the slot's label.
    void setSlot(PromptSlot k, const LocalizedText& text);
    /// Plays one of the probe's clips as a one-shot on the pick-up source.
    void playSound(ProbeSound sound);
    /// Starts the scene change: plays "Transition" on the transition panel.
    void playTransition();
    /// The stored progress stage, read afresh.
    int stage() const;

  private:
    void writeDiskCount();
    void runBranchFor(engine::GameObject& target);
};

}  // namespace game

#pragma once
// The main menu: continue at the stored stage, start over, credits, extras and the art gallery.

#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
class Button;
class Label;
}  // namespace engine

namespace game {

/// The menu of scene 10; its operations are bound to the menu's buttons.
class Mainmenu : public engine::Component {
    NW_COMPONENT(Mainmenu)
  public:
    /// "Tap anywhere to Start" panel, shown until a press.
    engine::ObjectRef intropanel;
    /// Extras panels: 0 the "finish the game first" notice, 1 the unlocked extras.
    std::vector<engine::ObjectRef> extras;
    /// Credits panel.
    engine::ObjectRef credits;
    /// Pages of the art gallery (0 to 6 used).
    std::vector<engine::ObjectRef> photosd;
    /// Gallery panel holding the pages.
    engine::ObjectRef photoholdings;
    /// New-game confirmation panel.
    engine::ObjectRef areyou;
    /// Opens the gallery; interactable once all ten disks are found.
    engine::Ref<engine::Button> Arts;
    /// Disk count shown on the gallery button.
    engine::Ref<engine::Label> arttext;
    /// Menu animation with the state "TransitionMenu".
    engine::Ref<engine::Animator> animator;
    /// Gallery page shown last.
    int nextpage = 0;

    /// Sets the panels, restores time and writes the disk count.
    void start() override;
    /// Leaves the intro panel on any press; keeps the gallery locked until ten disks.
    void update() override;

    /// Loads the scene of the stored progress stage.
    void Continue();
    /// Shows the new-game confirmation.
    void Newgame();
    /// Starts a new game: requests scene 1 and erases the whole store.
    void Sure();
    /// Hides the confirmation.
    void No();
    /// 1 shows the credits, 0 hides them, other values do nothing.
    void QuitCreditsandOpen(int i);
    /// Shows the extras panel that fits the stored progress.
    void Extras();
    /// Hides every extras panel.
    void Okextras();
    /// Shows the gallery.
    void ArtsOpen();
    /// Hides `photoholdings` (the gallery's close button).
    void ArtsClose();
    /// Turns the gallery to its next page.
    void Photoclick();
    /// Quits the application.
    void Exit();

    /// The scene Continue loads for a stored stage, or -1 when it stays in the menu.
    static int continueScene(int stage);
};

}  // namespace game

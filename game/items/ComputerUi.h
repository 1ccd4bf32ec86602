#pragma once
// The laptop's screen: opened by the look probe, it shows the folders, the unlocked case files
// and diary entries, the document window and the CCTV app, and freezes the view while open.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class FirstPersonController;
class Image;
}  // namespace engine

namespace game {

class CCTVcontrol;
class DisplayInventory;
class Ingamesettingcontrol;

/// The in-game computer.
class ComputerUi : public engine::Component {
    NW_COMPONENT(ComputerUi)
  public:
    /// The main screen.
    engine::ObjectRef mainpanel;
    /// The folder views; view i belongs to folder button i.
    std::vector<engine::ObjectRef> Folder;
    /// The window that holds the folder views.
    engine::ObjectRef folderholder;
    /// The document window.
    engine::ObjectRef Notes;
    /// Hidden while the CCTV app is open.
    engine::Ref<engine::Image> invent;
    /// Plays "Unplug animation" when the screen closes with no tool in the hand.
    engine::Ref<engine::Animator> unplug;
    /// True from opening until a second after closing: the computer's buttons stay hidden.
    bool notconnected = false;
    /// True while the screen is open: the computer's prompt is empty.
    bool isincctv = false;
    /// The case file entries, shown once their keys hold 1.
    std::vector<engine::ObjectRef> textnotes;
    /// The diary entries, shown by the stored "Notes".
    std::vector<engine::ObjectRef> diary;
    /// The player's controller: its PauseRotate turns the view at the frozen-view speed while
    /// the screen is open.
    engine::Ref<engine::FirstPersonController> firstPerson_cons;
    /// The in-game settings component, disabled while the screen is open.
    engine::Ref<Ingamesettingcontrol> datasettings;
    /// The inventory component, disabled while the screen is open.
    engine::Ref<DisplayInventory> inventory;
    /// The CCTV app.
    engine::Ref<CCTVcontrol> cTVcontrol;
    /// Hidden while the CCTV app is open.
    std::vector<engine::ObjectRef> body;

    /// Hides the entries, the folders, the folder window, the document window and the screen.
    void start() override;
    /// Shows the unlocked case files and the diary entries of the stored "Notes".
    void update() override;
    /// Opens the screen.
    void Monitor();
    /// Closes the screen (only while it counts as connected).
    void Close();
    /// The closing steps.
    void Delayclosed();
    /// Ends the second after closing in which the computer's buttons stay hidden.
    void falseit();
    /// Opens folder i (0 to 2); any other i only opens the folder window.
    void Whichfolder(int i);
    /// Closes the folder window.
    void CloseFolder();
    /// Opens the document window.
    void OpenNote();
    /// Closes the document window.
    void Closenote();
    /// Opens the CCTV app over the screen.
    void OpenappCCTV();
    /// Closes the CCTV app and returns to the screen.
    void CloseappCCTV();

  private:
    void showCaseFiles();
    void showDiary();
    void setSidePanelsEnabled(bool enabled);
    void freezeView(bool frozen);
};

}  // namespace game

#pragma once
// The game's one table of player-facing texts, and the helper that puts one on a label.

#include <string_view>

#include "game/LocalizedText.h"

namespace engine {
class Label;
}

namespace game {

/// Every player-facing text of the game, by role.
struct Texts {
    // --- story panels ---
    /// The hint under a story panel.
    static const LocalizedText TapToContinue;
    /// Prefix of the night line; the night number follows directly.
    static const LocalizedText NightPrefix;
    /// Stage 0: something is wrong; someone has come back.
    static const LocalizedText NarrationA;
    /// Stage 1: eight days of being disturbed.
    static const LocalizedText NarrationB;
    /// End of the prologue: something happens every night.
    static const LocalizedText NarrationC;
    /// Stage 9: two weeks later; the ghost is gone, but the phone is still out there.
    static const LocalizedText NarrationD;

    // --- interaction: look probe prompts and remarks ---
    /// Prefix of the collected-disk counter; the count and "/10" follow.
    static const LocalizedText CollectedDiskPrefix;
    /// House door at stages 0 and 1.
    static const LocalizedText LateNight;
    /// House door at stage 2.
    static const LocalizedText RiskyToGoOut;
    /// House door at stage 3.
    static const LocalizedText NotThisTime;
    /// House door from stage 4 on.
    static const LocalizedText GoToHospital;
    /// Scene doors.
    static const LocalizedText Go;
    /// The last exit door, once the mist is freed.
    static const LocalizedText FreedHim;
    /// Lockers and padlocks.
    static const LocalizedText TryToUnlock;
    /// An inspectable object with nothing to say (English in every language).
    static const LocalizedText NothingSpecial;
    /// The bed at stage 1 (two lines).
    static const LocalizedText SetUpCctvBeforeSleep;
    /// The bed at stages 2 and 3.
    static const LocalizedText GoToSleep;
    /// The bed from stage 4 on.
    static const LocalizedText CantSleepPrompt;
    /// Any other inspectable object.
    static const LocalizedText Inspect;
    /// The bed touched at stages 1 and 3 (English in every language).
    static const LocalizedText NotNow;
    /// Remarks in the inspection panel, by the object's ID.
    static const LocalizedText RemarkDoor;
    static const LocalizedText RemarkBedTime;
    static const LocalizedText RemarkCantSleep;
    static const LocalizedText RemarkEat;
    static const LocalizedText RemarkSelvine;
    static const LocalizedText RemarkVorrantfam;
    static const LocalizedText RemarkVorrant;
    /// Disks and things to pick up.
    static const LocalizedText Collect;
    static const LocalizedText Pick;
    /// Ghost answers and remarks.
    static const LocalizedText GiveStuffToy;
    static const LocalizedText GetOutOfMyWay;
    static const LocalizedText SheWantsHerToys;
    static const LocalizedText SheWantsHerToysSpaced;
    static const LocalizedText TragicDeath;
    static const LocalizedText AreYouLonely;
    static const LocalizedText WantSomethingHelp;
    /// CCTV marks, the camera supply and the computer.
    static const LocalizedText NoCctvInHands;
    static const LocalizedText InstallCctv;
    static const LocalizedText PickUpCctv;
    static const LocalizedText SetUpThisOneFirst;
    static const LocalizedText InteractComputer;
    /// An empty prompt in every language.
    static const LocalizedText Empty;
    /// Light switches.
    static const LocalizedText TurnOff;
    static const LocalizedText TurnOn;
    /// Swinging doors, drawers and barriers.
    static const LocalizedText Open;
    static const LocalizedText Close;
    static const LocalizedText OpenDoor;
    static const LocalizedText SeeItThroughCctvFirst;
    /// The two labels of a closed peek door (the Japanese forms serve every language but English).
    static const LocalizedText PeekDoorOpen;
    static const LocalizedText PeekDoorPeep;
    /// Barriers: the item was never found.
    static const LocalizedText DoorNeedsKey;
    static const LocalizedText NeedHammer;
    static const LocalizedText NoKeyYet;
    static const LocalizedText AnotherKey;
    /// Barriers: the item is owned but not chosen.
    static const LocalizedText SelectKey1;
    static const LocalizedText SelectHammer;
    static const LocalizedText SelectKey2;
    static const LocalizedText SelectKey3;
    /// Barriers: the chosen item is put away.
    static const LocalizedText ShakeYourPhone;

    // --- items: the held tool, clue notes and the laptop's pages ---
    /// The inventory's put-away/take-out button: shown while the tool is in the hand, and while
    /// it is put away.
    static const LocalizedText PutAway;
    static const LocalizedText TakeOut;
    /// Labels of the inventory, the clue notes and the laptop's buttons.
    static const LocalizedText ItemsInventory;
    static const LocalizedText ItemsNotes;
    /// Prefix of a note button; its number follows.
    static const LocalizedText ItemsNote;
    static const LocalizedText ItemsClose;
    /// The laptop's folders: case files, ghost files, diary.
    static const LocalizedText ItemsFolders[3];
    static const LocalizedText ItemsCctvApp;
    static const LocalizedText ItemsBack;
    /// The tools in the inventory panel's order: crowbar, key 2, key 1, key 3.
    static const LocalizedText ToolNames[4];
    /// The laptop's case file entries, in the order of its list (Tolvane, Orlenby, Vessaly,
    /// Prenwick, then the four ghost files).
    static const LocalizedText CaseFileEntries[8];
    /// The clue notes, by note number 0 to 4.
    static const LocalizedText ClueNotes[5];
    /// The profile files of the laptop (Filecode), by page 0 to 3: a name line and the body
    /// with the dates that padlock codes are made of.
    static const LocalizedText ProfileTitles[4];
    static const LocalizedText ProfileBodies[4];
    /// The diary entries (Diary), by page 0 to 3.
    static const LocalizedText DiaryTitles[4];
    static const LocalizedText DiaryBodies[4];
    /// The ghost files (FileGhost), by page 0 to 3: three missing-person files and the list of
    /// names; page 0 has a title in English and Japanese only.
    static const LocalizedText GhostFileTitles[4];
    static const LocalizedText GhostFileBodies[4];

    // --- settings panels, main menu and settings values ---
    /// Main-menu words (the main menu's labels).
    static const LocalizedText MenuContinue;
    static const LocalizedText MenuNewGame;
    static const LocalizedText MenuCredits;
    static const LocalizedText MenuExit;
    static const LocalizedText MenuPressAny;
    /// The new-game confirmation (two lines).
    static const LocalizedText MenuResetProgress;
    static const LocalizedText MenuYes;
    static const LocalizedText MenuNo;
    /// The notice that the game must be finished before the extras (one line in Korean).
    static const LocalizedText MenuExtrasPanel;
    static const LocalizedText MenuExtras;
    static const LocalizedText MenuOk;
    /// Settings-panel words.
    static const LocalizedText SettingsTitle;
    static const LocalizedText SettingsSubtitle;
    static const LocalizedText SettingsGraphics;
    static const LocalizedText SettingsMusicVolume;
    static const LocalizedText SettingsSfxVolume;
    /// The sensitivity slider: "Mouse Sensitivity" in game, "Sensitivity" before a new game.
    static const LocalizedText SettingsMouseSensitivity;
    static const LocalizedText SettingsSensitivity;
    /// The gamma page's instruction.
    static const LocalizedText SettingsGamma;
    static const LocalizedText SettingsResume;
    static const LocalizedText SettingsGoToMainMenu;
    /// The panel before a new game: leave it, or go on.
    static const LocalizedText SettingsExit;
    static const LocalizedText SettingsEnterDone;
    /// Names the current language, in English capitals in every language.
    static const LocalizedText SettingsLanguage;
    /// The graphics levels 0 high, 1 medium, 2 low.
    static const LocalizedText GraphicsHigh;
    static const LocalizedText GraphicsMedium;
    static const LocalizedText GraphicsLow;
    /// The comfort settings' headings and values.
    static const LocalizedText SettingsReduceFlashing;
    static const LocalizedText SettingsLeftHanded;
    static const LocalizedText SettingsFrameRate;
    static const LocalizedText SettingsSafeArea;
    static const LocalizedText SettingOn;
    static const LocalizedText SettingOff;
    static const LocalizedText SubtitleSmall;
    static const LocalizedText SubtitleMedium;
    static const LocalizedText SubtitleLarge;

    // --- the window's notice of trouble with the saved game ---
    /// The save file was damaged and set aside; what read soundly was kept.
    static const LocalizedText StoreSetAside;
    /// No file can be written: progress lasts only until the game closes.
    static const LocalizedText StoreMemoryOnly;
    /// A save failed; the game tries again later.
    static const LocalizedText StoreSaveFailing;
    /// Saving works again after failing.
    static const LocalizedText StoreSavedAgain;
    /// Any other trouble of the store.
    static const LocalizedText StoreTrouble;

    /// Writes the form for the language index, followed by suffix, into the label; writes
    /// nothing for an index outside 0 to 4 (the label keeps its last text) or a missing label.
    static void write(engine::Label* label, const LocalizedText& text, int language,
                      std::string_view suffix = {});
};

}  // namespace game

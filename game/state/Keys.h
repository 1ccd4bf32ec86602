#pragma once
// The fixed keys of the preference store. Per-object records use the texts typed into each
// object's objectID instead; they share the same namespace.

namespace game {

/// Every fixed key the game stores, by the name it is stored under.
struct Keys {
    static constexpr const char* Progressing = "Progressing";
    static constexpr const char* Pernig = "Pernig";
    static constexpr const char* Panel = "Panel";
    static constexpr const char* Lang = "Lang";
    static constexpr const char* Graph = "Graph";
    static constexpr const char* Sense = "Sense";
    static constexpr const char* musics = "musics";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* Gamma = "Gamma";
    static constexpr const char* Disk = "Disk";
    static constexpr const char* Updt = "Updt";
    static constexpr const char* APK = "APK";
    static constexpr const char* SourceUpdate = "SourceUpdate";
    static constexpr const char* Noup = "Noup";
    static constexpr const char* Crwbar = "Crwbar";
    static constexpr const char* mstrkey3 = "mstrkey3";
    static constexpr const char* mstrkey = "mstrkey";
    static constexpr const char* key = "key";
    static constexpr const char* Paper = "Paper";
    static constexpr const char* Teds = "Teds";
    static constexpr const char* Notes = "Notes";
    static constexpr const char* CCTV = "CCTV";
    static constexpr const char* Gate1 = "Gate1";
    static constexpr const char* Gate2 = "Gate2";
    static constexpr const char* Gate3 = "Gate3";
    static constexpr const char* Gate4 = "Gate4";
    static constexpr const char* TOY = "TOY";
    static constexpr const char* Tolvane = "Tolvane";
    static constexpr const char* Orlenby = "Orlenby";
    static constexpr const char* Vessaly = "Vessaly";
    static constexpr const char* Prenwick = "Prenwick";
    static constexpr const char* Ombrin = "Ombrin";
    static constexpr const char* Pemble = "Pemble";
    static constexpr const char* Corvith = "Corvith";
    static constexpr const char* mgabigti = "mgabigti";

    // Settings beyond the six of the settings panels, each stored when it changes.
    static constexpr const char* Noflash = "Noflash";
    static constexpr const char* Subsize = "Subsize";
    static constexpr const char* Lefthand = "Lefthand";
    static constexpr const char* Fpscap = "Fpscap";
    static constexpr const char* Safearea = "Safearea";
};

}  // namespace game

#pragma once
// The CCTV cameras: how many are installed (stored under "CCTV"), whether one is in the
// player's hands, and the laptop's CCTV app with its camera views.

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

/// Holder of "CCTV" and the CCTV app: one camera view shown at a time.
class CCTVcontrol : public engine::Component {
    NW_COMPONENT(CCTVcontrol)
  public:
    /// Cameras installed; 4 means all of them (not capped).
    static inline engine::ClassField<int> completedCCTV{0};
    /// 1 while a camera is in the player's hands, else 0 (never stored).
    static inline engine::ClassField<int> Addcctv{0};

    /// Holds the camera views.
    engine::ObjectRef cctvholder;
    /// The app's panel with its buttons.
    engine::ObjectRef cctvpanel;
    /// The camera views; view i belongs to camera button i.
    std::vector<engine::ObjectRef> cameras;

    /// Loads the count, logs it followed by "CCTV" and closes the app.
    void start() override;
    /// Calls Save.
    void update() override;
    /// Writes the count under "CCTV".
    void Save();
    /// Opens the app on the fourth view; at stored stage 3 it raises the story step.
    void CCTVapp();
    /// Closes the app: the holder, the panel and every view go.
    void CCTVclose();
    /// Shows camera view i only (0 to 4; any other i does nothing).
    void Selectcamera(int i);
};

}  // namespace game

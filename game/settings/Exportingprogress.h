#pragma once
// The install screen of the in-game update: the offer button, then a bar that fills.

#include <vector>

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace game {

/// Shows the open offer and runs an install when an offer button is pressed.
class Exportingprogress : public engine::Component {
    NW_COMPONENT(Exportingprogress)
  public:
    /// The progress bar panel.
    engine::ObjectRef progress;
    /// Not used by the code.
    engine::Ref<engine::Label> textpro;
    /// Its fill amount shows the progress.
    engine::Ref<engine::Image> progressimage;
    /// Progress so far (not reset after an install).
    float progressfloat = 0.f;
    /// Progress at which the install completes.
    float progressmax = 100.f;
    /// The offer buttons: 0 the update, 1 the second offer.
    std::vector<engine::ObjectRef> apk;
    /// An install is running (survives scene loads).
    static inline engine::ClassField<bool> isUpdating{false};

    /// Logs "Updt", shows the offer that "APK" names, hides the bar.
    void start() override;
    /// Fills the bar while installing and completes the install at progressmax.
    void update() override;

    /// Starts an install from offer button i (0 or 1), which stops taking taps.
    void Clicks(int i);

  private:
    void setOfferInteractable(int index, bool interactable) const;
    void completeInstall();
};

}  // namespace game

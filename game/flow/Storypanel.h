#pragma once
// The story panel: narration at the turning points, the night number otherwise; in the
// prologue it also closes the prologue.

#include <memory>
#include <string>

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioClip;
class AudioSource;
class Label;
}  // namespace engine

namespace game {

struct LocalizedText;

/// Holds the night counter `pernights` under "Pernig".
class Storypanel : public engine::Component {
    NW_COMPONENT(Storypanel)
  public:
    /// The narration or the night line.
    engine::Ref<engine::Label> text;
    /// The hint under the panel.
    engine::Ref<engine::Label> controltext;
    /// True only for the panel of the prologue scene.
    bool isproluge = false;
    /// The night number.
    static inline engine::ClassField<int> pernights{0};
    /// Plays `clip` before the prologue's closing narration.
    engine::Ref<engine::AudioSource> audioSource;
    /// Clip played before the closing narration.
    std::shared_ptr<engine::AudioClip> clip;
    /// The panel itself.
    engine::ObjectRef panelstory;
    /// True while the prologue's closing narration is on screen.
    bool isshowing = false;

    /// Counts the night and opens the panel of the stored stage.
    void start() override;
    /// Writes `pernights` under "Pernig".
    void update() override;
    /// The tap on the panel.
    void Space();
    /// Schedules the prologue's closing: the sound after 30 s, the panel after 37 s.
    void OpenStorypanel();
    /// Plays the closing sound.
    void Invokedelay();
    /// Opens the panel with the closing narration (at stage 1).
    void Invoking();
    /// Loads the video scene, scene 2.
    void Invokingfalse();

  private:
    void setText(engine::Label* label, const LocalizedText& localized, const std::string& suffix = {}) const;
};

}  // namespace game

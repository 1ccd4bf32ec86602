#pragma once
// An inspectable object: a touch opens a small panel with the player's remark about it.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/LocalizedText.h"

namespace engine {
class AudioSource;
class Label;
}  // namespace engine

namespace game {

/// Shows the remark chosen by ID, and hides it again after a few seconds.
class TalkativeInter : public engine::Component {
    NW_COMPONENT(TalkativeInter)
  public:
    /// Which remark the object makes ("Door", "Bed", "Eat", "Selvine", "Vorrantfam", "Vorrant").
    std::string ID;
    /// The remark panel.
    engine::ObjectRef panelinspect;
    /// The remark text inside the panel.
    engine::Ref<engine::Label> text;
    /// The remark's sound, found on this object at creation.
    engine::Ref<engine::AudioSource> audioSource;

    /// Hides the panel and finds the sound.
    void start() override;
    /// Shows the panel with the remark for ID and schedules its hiding.
    void Interactthat();
    /// Hides the panel.
    void Closepanel();
    /// Raises the story step by 1.
    void AddStory();

  private:
    void writeRemark(const LocalizedText& remark);
    void playSound();
};

}  // namespace game

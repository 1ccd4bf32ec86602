#pragma once
// One key of a padlock's keypad.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace game {

/// A keypad key: a press types its text into the padlock of the open close-up and clicks.
class Padstringtype : public engine::Component {
    NW_COMPONENT(Padstringtype)
  public:
    /// The text this key types, normally one digit.
    std::string keyValue;
    /// Played on each press.
    engine::Ref<engine::AudioSource> click;

    /// Types keyValue into the padlock the keypad feeds, then clicks (also bindable to an
    /// on-screen button).
    void Pressed();
};

}  // namespace game

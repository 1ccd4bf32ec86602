#pragma once
// The laptop's document window: fills its title and body with a profile file, a diary entry or
// a ghost file in the chosen language.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
}

namespace game {

struct LocalizedText;

/// The document view of the in-game computer.
class Letter : public engine::Component {
    NW_COMPONENT(Letter)
  public:
    /// The body of the page.
    engine::Ref<engine::Label> note;
    /// The title of the page.
    engine::Ref<engine::Label> names;

    /// Shows profile file i (0 to 3).
    void Filecode(int i);
    /// Shows diary entry i (0 to 3).
    void Diary(int i);
    /// Shows ghost file i (0 to 3).
    void FileGhost(int i);

  private:
    void showPage(const LocalizedText (&titles)[4], const LocalizedText (&bodies)[4], int page);
};

}  // namespace game

#pragma once
// A player-facing text in the game's five languages.

#include <array>
#include <string>

namespace game {

/// Five forms of one text, by language index: 0 English, 1 Japanese, 2 Chinese, 3 Korean, 4 Russian.
struct LocalizedText {
    std::array<std::string, 5> forms;

    /// The form for a language index, or null for an index outside 0 to 4.
    const std::string* form(int language) const {
        return language >= 0 && language < static_cast<int>(forms.size())
                   ? &forms[static_cast<size_t>(language)]
                   : nullptr;
    }
};

}  // namespace game

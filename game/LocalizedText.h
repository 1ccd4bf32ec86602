#pragma once
// A player-facing text in the game's five languages.

#include <array>
#include <string_view>

namespace game {

/// Five forms of one text, by language index: 0 English, 1 Japanese, 2 Chinese, 3 Korean, 4 Russian.
/// The forms are views of the text table's literals, so the table is built by the compiler, not
/// at start; a LocalizedText is only ever made from literals.
struct LocalizedText {
    std::array<std::string_view, 5> forms;

    /// The form for a language index, or null for an index outside 0 to 4.
    const std::string_view* form(int language) const {
        return language >= 0 && language < static_cast<int>(forms.size())
                   ? &forms[static_cast<size_t>(language)]
                   : nullptr;
    }
};

}  // namespace game

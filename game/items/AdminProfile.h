#pragma once
// The case-file flags: which entries of the computer's case files are unlocked.

#include "engine/core/ClassField.h"
#include "engine/core/Component.h"

namespace game {

/// Holds the eight case-file flags and mirrors them into the store.
class AdminProfile : public engine::Component {
    NW_COMPONENT(AdminProfile)
  public:
    static inline engine::ClassField<int> DrVessaly{0};
    static inline engine::ClassField<int> DrOrlenby{0};
    static inline engine::ClassField<int> Prenwick{0};
    static inline engine::ClassField<int> Tolvane{0};
    static inline engine::ClassField<int> Ombrin{0};
    static inline engine::ClassField<int> Pemble{0};
    static inline engine::ClassField<int> corvith{0};
    static inline engine::ClassField<int> mgabigti{0};

    /// Loads the flags from the store.
    void start() override;
    /// Writes the flags to the store.
    void update() override;
};

}  // namespace game

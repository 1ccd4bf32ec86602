#pragma once
// The changes one transaction writes: an optional erase of everything, then the keys.

#include <map>
#include <string>

#include "engine/prefs/PrefsValue.h"

namespace engine {

/// Changes on their way to the file, applied in one transaction.
struct PrefsBatch {
    bool eraseAll = false;                   ///< delete every stored key first
    std::map<std::string, PrefsValue> rows;  ///< then write these keys

    /// True when the batch changes nothing.
    bool empty() const { return !eraseAll && rows.empty(); }
};

}  // namespace engine

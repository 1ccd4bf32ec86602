#pragma once
// A key of the preference store with its value, as listed by Prefs::entries().

#include <string>

#include "engine/prefs/PrefsValue.h"

namespace engine {

/// One stored key and its typed value.
struct PrefsEntry {
    std::string key;
    PrefsValue value;
};

}  // namespace engine

#pragma once
// A mixer with exposed float parameters (volumes in decibels) that settings set by name.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

/// Exposed parameters by name; `parameters` and `values` are index-aligned.
class AudioMixer : public Asset {
    NW_ASSET(AudioMixer)
  public:
    /// Names of the exposed parameters.
    std::vector<std::string> parameters;
    /// Their values in decibels (missing entries read as 0 dB).
    std::vector<float> values;

    /// Sets an exposed parameter; false when the mixer has no parameter of that name.
    bool setFloat(std::string_view name, float value);
    /// Reads an exposed parameter into value; false (value untouched) when there is none.
    bool getFloat(std::string_view name, float& value) const;
    /// Linear gain of a parameter (10^(dB/20)); 1 when there is no such parameter.
    float gain(std::string_view name) const;

  private:
    int indexOf(std::string_view name) const;
};

}  // namespace engine

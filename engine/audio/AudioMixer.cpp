/*
 * Looks parameters up by name with a linear search and converts their decibel values to linear
 * gain. The value list may be shorter than the name list: reading treats the gap as 0 dB, and
 * setting fills it.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(AudioMixer) {
    type.field("parameters", &AudioMixer::parameters);
    type.field("values", &AudioMixer::values);
}

int AudioMixer::indexOf(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) return static_cast<int>(i);
    return -1;
}

bool AudioMixer::setFloat(std::string_view name, float value) {
    const int i = indexOf(name);
    // NaN is refused here because it would carry through gain() into every volume computed from
    // it.
    if (i < 0 || std::isnan(value)) return false;
    if (values.size() < parameters.size()) values.resize(parameters.size(), 0.f);
    values[static_cast<size_t>(i)] = value;
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& value) const {
    const int i = indexOf(name);
    if (i < 0) return false;
    value = static_cast<size_t>(i) < values.size() ? values[static_cast<size_t>(i)] : 0.f;
    return true;
}

float AudioMixer::gain(std::string_view name) const {
    float db = 0.f;
    if (!getFloat(name, db)) return 1.f;
    // 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10.
    return std::pow(10.f, db / 20.f);
}

}  // namespace engine

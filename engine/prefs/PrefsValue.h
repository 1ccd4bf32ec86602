#pragma once
// One value of the preference store: a signed 32-bit integer or a 32-bit float.

#include <cstdint>
#include <string_view>

namespace engine {

/// The two kinds of value the store keeps.
enum class PrefsType : uint8_t { Int, Float };

/// A typed value; only the member of its type is meaningful.
struct PrefsValue {
    PrefsType type = PrefsType::Int;
    int32_t intValue = 0;
    float floatValue = 0.f;

    /// An integer value.
    static PrefsValue ofInt(int32_t v) { return {PrefsType::Int, v, 0.f}; }
    /// A float value.
    static PrefsValue ofFloat(float v) { return {PrefsType::Float, 0, v}; }
    /// The name of a type as stored and printed: "int" or "float".
    static std::string_view typeName(PrefsType type) { return type == PrefsType::Int ? "int" : "float"; }
};

}  // namespace engine

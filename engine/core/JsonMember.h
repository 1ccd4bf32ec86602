#pragma once
// Looking up one member of a JSON object without throwing.

#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// The member of a JSON object under key, or null when it has none (a value that is not an
/// object has none).
inline const nlohmann::json* jsonMember(const nlohmann::json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

}  // namespace engine

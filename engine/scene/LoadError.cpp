/*
 * Joins file, place and reason with colons, skipping an empty place.
 */
#include "engine/scene/LoadError.h"

namespace engine {

std::string LoadError::message() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    return out + ": " + reason;
}

}  // namespace engine

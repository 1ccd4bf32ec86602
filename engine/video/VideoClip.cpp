/*
 * Registers a clip's data fields by name and picks the title to show for a language.
 */
#include "engine/video/VideoClip.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

NW_REGISTER(VideoClip) {
    type.field("length", &VideoClip::length);
    type.field("titles", &VideoClip::titles);
    type.field("file", &VideoClip::file);
}

// A negative index, one past the end and an empty title all fall through alike.
const std::string& VideoClip::title(int language) const {
    if (language >= 0 && static_cast<size_t>(language) < titles.size() && !titles[language].empty())
        return titles[static_cast<size_t>(language)];
    if (!titles.empty() && !titles[0].empty()) return titles[0];
    return name;
}

}  // namespace engine

#pragma once
// Label texts rendered by SDL2_ttf into textures, kept while they are shown: a text that
// stays on screen is rendered once, one gone for a second is dropped. The cache's entries
// are recycled, so a text that changes now and then (the clock) costs no heap allocation.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/gl/FontLibrary.h"

namespace engine {

/// A rendered text: white on transparent, tinted when drawn.
struct TextTexture {
    GLuint texture = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

/// Cache of rendered texts by text, size, wrap width and alignment.
class TextTextures {
  public:
    explicit TextTextures(FontLibrary& fonts) : fonts_(fonts) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    /// The texture of a text (null for an empty text or when the font fails).
    const TextTexture* get(std::string_view text, int pixelSize, int wrapWidth, TextAlignment alignment,
                           uint64_t frame);
    /// Drops what was not used for a while (call once a frame).
    void collect(uint64_t frame);

  private:
    using Cache = std::unordered_map<std::string, TextTexture>;
    const TextTexture* keep(const TextTexture& t);

    FontLibrary& fonts_;
    Cache cache_;
    std::vector<Cache::node_type> spare_;  // entries dropped, kept for the next texts
    std::string key_;                      // reused to look texts up
};

}  // namespace engine

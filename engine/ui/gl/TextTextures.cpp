/*
 * Turns texts into GL textures and remembers them by a key made of size, wrap width, alignment and
 * text. get returns a remembered texture or renders, converts and uploads a new one, which keep
 * then stores under the key that get left in key_. collect, run once a frame, deletes textures
 * that have gone unused and saves some of their map entries for keep to fill again.
 */
#include "engine/ui/gl/TextTextures.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

namespace {

// An entry last used in frame 100 survives frame 160 and is dropped in frame 161.
constexpr uint64_t kKeepFrames = 60;
constexpr size_t kSpareEntries = 16;

int wrappedAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case TextAlignment::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

TextTextures::~TextTextures() {
    for (auto& [key, t] : cache_) glDeleteTextures(1, &t.texture);
}

const TextTexture* TextTextures::get(std::string_view text, int pixelSize, int wrapWidth,
                                     TextAlignment alignment, uint64_t frame) {
    if (text.empty()) return nullptr;
    // Size 24 and wrap 300 give a key that starts "24/300/". The text comes last, so a slash
    // inside it cannot be taken for a separator.
    key_.clear();
    key_ += std::to_string(pixelSize);
    key_ += '/';
    key_ += std::to_string(wrapWidth);
    key_ += '/';
    key_ += std::to_string(static_cast<int>(alignment));
    key_ += '/';
    key_ += text;
    if (auto it = cache_.find(key_); it != cache_.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = fonts_.at(pixelSize);
    if (!font) return nullptr;
    // The alignment is a setting of the font, which texts of the same size share, so it is set
    // before each rendering.
    TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
    // The key ends with the text: its tail is the text, ended by a NUL as SDL_ttf wants it.
    const char* terminated = key_.c_str() + (key_.size() - text.size());
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, terminated, SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.lastUsed = frame;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL counts a row in pixels and the surface in bytes, 4 to a pixel. The value is reset after
    // the upload so that later uploads are not skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return keep(t);
}

// Relies on get having just missed key_, so the insert finds no duplicate. Pointers to map
// elements survive rehashing, so the result stays valid until collect drops the entry.
const TextTexture* TextTextures::keep(const TextTexture& t) {
    if (spare_.empty()) return &cache_.emplace(key_, t).first->second;
    Cache::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = key_;  // into the old key's storage
    node.mapped() = t;
    return &cache_.insert(std::move(node)).position->second;
}

void TextTextures::collect(uint64_t frame) {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame) {
            glDeleteTextures(1, &it->second.texture);
            // Steps on first, because the iterator to an entry is of no use to the loop once that
            // entry has left the map.
            const auto gone = it++;
            if (spare_.size() < kSpareEntries)
                spare_.push_back(cache_.extract(gone));
            else
                cache_.erase(gone);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

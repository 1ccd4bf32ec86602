/*
 * Opens one font file at whatever pixel sizes are asked for and tells which characters it can
 * draw. open starts SDL2_ttf once and tests the path by loading the probe size; at fills a map
 * from size to font, which the destructor closes. missingGlyphs decodes a text and asks hasGlyph
 * about its characters at that same probe size.
 */
#include "engine/ui/gl/FontLibrary.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr int kProbeSize = 32;

}  // namespace

FontLibrary::~FontLibrary() {
    // TTF_Quit comes last because the fonts have to be closed while the library is still running.
    for (auto& [size, font] : sizes_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

std::string FontLibrary::defaultPath() {
    if (const char* chosen = std::getenv("NW_FONT"); chosen && *chosen) return chosen;
    return kNotoCjk;
}

bool FontLibrary::open(const std::string& path, std::string& error) {
    if (!started_) {
        if (TTF_Init() != 0) {
            error = std::string("SDL2_ttf does not start: ") + TTF_GetError();
            return false;
        }
        started_ = true;
    }
    if (!std::filesystem::exists(path)) {
        error = "no font at " + path + " (install fonts-noto-cjk)";
        return false;
    }
    path_ = path;
    // at reads path_, so the path has to be stored before this first load.
    if (!at(kProbeSize)) {
        error = "cannot open the font " + path + ": " + TTF_GetError();
        return false;
    }
    return true;
}

TTF_Font* FontLibrary::at(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 6, 400);
    if (auto it = sizes_.find(pixelSize); it != sizes_.end()) return it->second;
    TTF_Font* font = path_.empty() ? nullptr : TTF_OpenFontIndex(path_.c_str(), pixelSize, 0);
    // A failed load is not stored, so the next call for that size tries again.
    if (font) sizes_.emplace(pixelSize, font);
    return font;
}

bool FontLibrary::hasGlyph(char32_t character) {
    TTF_Font* font = at(kProbeSize);
    return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
}

std::vector<char32_t> FontLibrary::missingGlyphs(std::string_view utf8) {
    std::vector<char32_t> missing;
    for (char32_t c : decode(utf8)) {
        if (c < 0x20 || c == 0x7f) continue;
        if (!hasGlyph(c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

std::vector<char32_t> FontLibrary::decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xe  ? 3
                           : (lead >> 3) == 0x1e ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<size_t>(length) > s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E3 81 82 the length is 3, 0xe3 & 0x0f is 3,
        // and two shifts by 6 give 0x3042.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            valid = valid && (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        out.push_back(valid ? c : 0xfffd);
        // A broken sequence skips one byte only, so a good character right after the lead byte is
        // not lost.
        i += valid ? static_cast<size_t>(length) : 1;
    }
    return out;
}

}  // namespace engine

#pragma once
// The HUD's font (Noto Sans CJK: Latin, Cyrillic, Japanese, Chinese, Korean) opened through
// SDL2_ttf at the pixel sizes the labels ask for, and the question whether it has a glyph.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct _TTF_Font;

namespace engine {

/// One font file at many sizes.
class FontLibrary {
  public:
    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The font the game ships with: $NW_FONT when set, else Noto Sans CJK Regular.
    static std::string defaultPath();
    /// Starts SDL2_ttf and opens the font; false with a reason when it cannot.
    bool open(const std::string& path, std::string& error);
    /// The font at a pixel size (clamped to 6..400), opened on first use; null when it fails.
    _TTF_Font* at(int pixelSize);
    /// True when the font has a glyph for the character.
    bool hasGlyph(char32_t character);
    /// The characters of a UTF-8 text that the font has no glyph for (control characters
    /// such as line breaks are not drawn and are skipped); bytes that are not UTF-8 show as U+FFFD.
    std::vector<char32_t> missingGlyphs(std::string_view utf8);

    /// Decodes UTF-8 into characters (a bad byte becomes U+FFFD).
    static std::vector<char32_t> decode(std::string_view utf8);

  private:
    std::string path_;
    std::map<int, _TTF_Font*> sizes_;
    bool started_ = false;
};

}  // namespace engine

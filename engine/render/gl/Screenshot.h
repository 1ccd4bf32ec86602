#pragma once
// The pixels of the window's framebuffer, read back after a frame, and written as PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA picture, top row first.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    /// Reads the bound framebuffer (width by height pixels from the lower-left corner).
    static Screenshot capture(int width, int height);
    /// Writes a PNG file through SDL2_image; false with a reason when it cannot.
    bool savePng(const std::string& path, std::string& error) const;
    /// Reads a PNG file; an empty picture when it cannot.
    static Screenshot loadPng(const std::string& path);

    /// Brightness 0..255 of a pixel (x from the left, y from the top).
    float luminance(int x, int y) const;
    /// Mean brightness of a rectangle (clamped to the picture).
    float meanLuminance(int x0, int y0, int x1, int y1) const;
};

}  // namespace engine

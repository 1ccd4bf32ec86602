/*
 * Holds a picture as tightly packed RGBA bytes and moves it between the GL framebuffer, PNG files
 * and brightness measurements. capture() and loadPng() both produce the same layout, four bytes
 * per pixel with no row padding, and the other methods index into it on that basis.
 */
#include "engine/render/gl/Screenshot.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

Screenshot Screenshot::capture(int width, int height) {
    Screenshot s;
    s.width = width;
    s.height = height;
    s.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> bottomUp(s.rgba.size());
    // Alignment 1 packs the rows without padding, as the offsets below assume. The setting stays
    // in the GL context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    // GL delivers the bottom row first, so rows are copied in reverse: with height 3, row 0 comes
    // from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&s.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    for (size_t i = 3; i < s.rgba.size(); i += 4) s.rgba[i] = 255;  // the window is opaque
    return s;
}

bool Screenshot::savePng(const std::string& path, std::string& error) const {
    // The surface borrows the pixels instead of copying them, so rgba has to outlive it; freeing
    // the surface leaves them alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

Screenshot Screenshot::loadPng(const std::string& path) {
    Screenshot s;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return s;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return s;
    s.width = rgba->w;
    s.height = rgba->h;
    s.rgba.resize(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4);
    // SDL may pad its rows, so the source steps by pitch and the target by width * 4.
    for (int y = 0; y < s.height; ++y)
        std::memcpy(&s.rgba[static_cast<size_t>(y) * static_cast<size_t>(s.width) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(s.width) * 4);
    SDL_FreeSurface(rgba);
    return s;
}

float Screenshot::luminance(int x, int y) const {
    // There is no bounds check: x and y have to lie inside the picture. The weights add up to 1,
    // so white gives 255 and pure green about 182.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return 0.2126f * rgba[i] + 0.7152f * rgba[i + 1] + 0.0722f * rgba[i + 2];
}

float Screenshot::meanLuminance(int x0, int y0, int x1, int y1) const {
    // x1 and y1 are exclusive. An empty or reversed rectangle, or one wholly outside the picture,
    // counts no pixels and gives 0.
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    double sum = 0.0;
    long n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) sum += luminance(x, y);
    return n ? static_cast<float>(sum / static_cast<double>(n)) : 0.f;
}

}  // namespace engine

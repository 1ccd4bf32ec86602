#include "engine/nav/NavLayerFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "engine/core/TextFile.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace engine {

namespace {

// The header, all numbers little-endian:
//   0  magic "NWNAVLAY"            8  format version (u32)
//  12  the six settings (f32 each, in NavMeshSettings' order)
//  36  vertex count (u32)         40  triangle count (u32)
//  44  geometry hash: XXH3-128 of the vertex floats' bytes, then the triangle indices' bytes
//  60  payload hash: XXH3-128 of every byte from 76 to the end
//  76  layer count (u32), then each layer's size (u32), then the layers' blobs one after another.
// Every byte is checked: those up to 60 against the key, the rest by the payload hash.
constexpr std::array<unsigned char, 8> kMagic = {'N', 'W', 'N', 'A', 'V', 'L', 'A', 'Y'};
// A mesh holds at most 2^14 tiles (Detour's references have no more bits for them).
constexpr std::uint64_t kMostLayers = 1u << 14;
constexpr size_t kSettingsAt = 12, kCountsAt = 36, kPayloadHashAt = 60, kLayerCountAt = 76, kHeaderSize = 80;

using Hash = std::array<unsigned char, 16>;

Hash bytesOf(const XXH128_hash_t& h) {
    Hash out{};
    for (int i = 0; i < 8; ++i) {
        out[static_cast<size_t>(i)] = static_cast<unsigned char>(h.low64 >> (8 * i));
        out[static_cast<size_t>(8 + i)] = static_cast<unsigned char>(h.high64 >> (8 * i));
    }
    return out;
}

Hash hashOf(const unsigned char* data, size_t size) {
    return bytesOf(XXH3_128bits(data, size));
}

// Writes little-endian numbers into a byte buffer.
struct Writer {
    std::vector<unsigned char>& out;
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void bytes(const unsigned char* data, size_t size) { out.insert(out.end(), data, data + size); }
};

std::uint32_t u32At(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// What a file of a key must start with: everything but the layer count and the payload hash.
struct Key {
    std::vector<unsigned char> head;  ///< the header's bytes up to the payload hash

    Key(const std::vector<float>& vertices, const std::vector<int>& triangles, const NavMeshSettings& s) {
        head.reserve(kPayloadHashAt);
        head.assign(kMagic.begin(), kMagic.end());
        Writer w{head};
        w.u32(NavLayerFile::kVersion);
        for (const float v : {s.agentRadius, s.agentHeight, s.maxClimb, s.maxSlope, s.cellSize, s.cellHeight})
            w.f32(v);
        w.u32(static_cast<std::uint32_t>(vertices.size() / 3));
        w.u32(static_cast<std::uint32_t>(triangles.size() / 3));
        // The bytes as they lie in memory: a machine of another byte order names other files.
        XXH3_state_t state;
        XXH3_128bits_reset(&state);
        XXH3_128bits_update(&state, vertices.data(), vertices.size() * sizeof(float));
        XXH3_128bits_update(&state, triangles.data(), triangles.size() * sizeof(int));
        const Hash geometry = bytesOf(XXH3_128bits_digest(&state));
        w.bytes(geometry.data(), geometry.size());
    }

    // The file's name: the hash of everything that decides the layers.
    std::string fileName() const {
        const Hash h = hashOf(head.data(), head.size());
        constexpr char kDigits[] = "0123456789abcdef";
        std::string name;
        name.reserve(h.size() * 2 + std::strlen(NavLayerFile::kExtension));
        for (const unsigned char b : h) {
            name += kDigits[b >> 4];
            name += kDigits[b & 15];
        }
        return name + NavLayerFile::kExtension;
    }
};

// Reads a whole file (of at most kMaxFileSize bytes) into out. False when it is not there;
// problem says why when it is there but cannot be read.
bool readWhole(const std::filesystem::path& path, std::vector<unsigned char>& out, std::string& problem) {
    switch (TextFile::readBytes(path, out, NavLayerFile::kMaxFileSize)) {
        case TextFile::Outcome::Read:
            return true;
        case TextFile::Outcome::Missing:
            break;
        case TextFile::Outcome::CannotOpen:
            problem = std::string("cannot be opened: ") + std::strerror(errno);
            break;
        case TextFile::Outcome::NotRegular:
            problem = "is not a regular file";
            break;
        case TextFile::Outcome::TooLarge:
            problem = "is too large";
            break;
        case TextFile::Outcome::Short:
            problem = "cannot be read";
            break;
    }
    return false;
}

// Checks a file's bytes against the key and splits its payload into layers; the reason when not.
std::string parse(const Key& key, std::vector<unsigned char>&& bytes, NavLayers& out) {
    if (bytes.size() < kHeaderSize) return "is shorter than its header";
    if (!std::equal(kMagic.begin(), kMagic.end(), bytes.begin())) return "is not a navigation layer file";
    if (u32At(&bytes[kMagic.size()]) != NavLayerFile::kVersion) return "is of another format version";
    if (!std::equal(key.head.begin() + kSettingsAt, key.head.begin() + kCountsAt,
                    bytes.begin() + kSettingsAt))
        return "was baked with other settings";
    if (!std::equal(key.head.begin() + kCountsAt, key.head.end(), bytes.begin() + kCountsAt))
        return "was baked from other triangles";
    const Hash payload = hashOf(bytes.data() + kLayerCountAt, bytes.size() - kLayerCountAt);
    if (!std::equal(payload.begin(), payload.end(), bytes.begin() + kPayloadHashAt)) return "is damaged";
    // The payload's hash matched, but its numbers are still checked before they are trusted.
    const std::uint64_t count = u32At(&bytes[kLayerCountAt]);
    if (count > kMostLayers) return "has more layers than a mesh can hold";
    const std::uint64_t tableEnd = kHeaderSize + 4 * count;
    if (tableEnd > bytes.size()) return "is shorter than its layer table";
    std::uint64_t at = tableEnd;
    out.layers.reserve(static_cast<size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t size = u32At(&bytes[kHeaderSize + 4 * i]);
        if (size > bytes.size() - at) return "is shorter than its layers";
        out.layers.push_back({static_cast<size_t>(at), static_cast<size_t>(size)});
        at += size;
    }
    if (at != bytes.size()) return "has bytes after its layers";
    out.bytes = std::move(bytes);
    return {};
}

}  // namespace

std::string NavLayerFile::fileName(const std::vector<float>& vertices, const std::vector<int>& triangles,
                                   const NavMeshSettings& settings) {
    return Key(vertices, triangles, settings).fileName();
}

bool NavLayerFile::isFileName(std::string_view name) {
    constexpr size_t kDigits = 2 * std::tuple_size_v<Hash>;
    if (name.size() != kDigits + std::strlen(kExtension) || name.substr(kDigits) != kExtension) return false;
    return std::all_of(name.begin(), name.begin() + kDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

NavLayerFile::ReadResult NavLayerFile::read(const std::filesystem::path& folder,
                                            const std::vector<float>& vertices,
                                            const std::vector<int>& triangles,
                                            const NavMeshSettings& settings) {
    const Key key(vertices, triangles, settings);
    ReadResult result;
    std::vector<unsigned char> bytes;
    if (!readWhole(folder / key.fileName(), bytes, result.problem)) return result;
    auto layers = std::make_shared<NavLayers>();
    result.problem = parse(key, std::move(bytes), *layers);
    if (result.problem.empty()) result.layers = std::move(layers);
    return result;
}

std::vector<unsigned char> NavLayerFile::encode(const std::vector<float>& vertices,
                                                const std::vector<int>& triangles,
                                                const NavMeshSettings& settings, const NavLayers& layers) {
    std::vector<unsigned char> payload;
    Writer p{payload};
    p.u32(static_cast<std::uint32_t>(layers.layers.size()));
    for (const NavLayers::Layer& layer : layers.layers) p.u32(static_cast<std::uint32_t>(layer.size));
    for (const NavLayers::Layer& layer : layers.layers) p.bytes(layers.data(layer), layer.size);
    std::vector<unsigned char> file = Key(vertices, triangles, settings).head;
    Writer w{file};
    const Hash payloadHash = hashOf(payload.data(), payload.size());
    w.bytes(payloadHash.data(), payloadHash.size());
    w.bytes(payload.data(), payload.size());
    return file;
}

}  // namespace engine

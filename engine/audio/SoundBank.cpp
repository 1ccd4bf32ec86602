/*
 * Turns JSON text into a map of sound recipes, checking keys, types and ranges on the way. load()
 * reads a file and hands its text to parse(), which walks the sounds and uses the helpers above it
 * for members, numbers and layers. The helpers throw at the first fault, and parse() turns that
 * into one message with the place and the reason. The new map replaces the bank's recipes only
 * after the whole text has passed, so a failed reload leaves the earlier ones in use.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/JsonReader.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Not derived from a standard exception. parse() catches it by this type, so the helpers that
// throw it have to be called inside its try block.
struct Fault {
    std::string place, reason;
};

// Where in the file a value sits: the root (""), "/sounds/I" or "/sounds/I/layers/K". Made
// into text only when a fault is reported, so a sound file without faults builds no strings for it.
struct Place {
    std::optional<size_t> sound;
    std::optional<size_t> layer;

    std::string text() const {
        if (!sound) return "";
        std::string t = "/sounds/" + std::to_string(*sound);
        if (layer) t += "/layers/" + std::to_string(*layer);
        return t;
    }
    // For sound 2, layer 0 and key "gain" this gives "/sounds/2/layers/0/gain"; for the root it
    // gives "/" and the key.
    std::string at(std::string_view key) const { return text() + "/" + std::string(key); }
};

// The keys a layer may have, in the order their values are checked, and those of a sound.
enum class LayerKey : size_t {
    Wave,
    Frequency,
    Sweep,
    Gain,
    Start,
    Duration,
    Attack,
    Decay,
    Repeat,
    Lowpass,
    Tremolo,
    Vibrato
};
constexpr std::array<std::string_view, 12> kLayerKeys{"wave",   "frequency", "sweep",   "gain",
                                                      "start",  "duration",  "attack",  "decay",
                                                      "repeat", "lowpass",   "tremolo", "vibrato"};
enum class SoundKey : size_t { Name, Length, Loops, Layers };
constexpr std::array<std::string_view, 4> kSoundKeys{"name", "length", "loops", "layers"};
constexpr std::array<std::string_view, 1> kRootKeys{"sounds"};

// The members of an object under each of keys (null where it has none), found in one walk
// over it; a member under any other key is a fault, the first one in the object's order.
template <size_t N>
std::array<const Json*, N> membersOf(const Json& o, const std::array<std::string_view, N>& keys,
                                     const Place& place) {
    if (!o.is_object()) throw Fault{place.text(), "expected an object"};
    std::array<const Json*, N> found{};
    for (const auto& [key, value] : o.get_ref<const Json::object_t&>()) {
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at == keys.end()) throw Fault{place.at(key), "unknown key"};
        // The position of the key in keys is also its slot in the result. The pointers refer into
        // the JSON value, which has to outlive them.
        found[static_cast<size_t>(at - keys.begin())] = &value;
    }
    return found;
}

float number(const Json* v, std::string_view key, float fallback, const Place& place, float least,
             float most) {
    // An absent member yields the fallback without a range check, so a fallback may lie outside
    // the permitted range.
    if (!v) return fallback;
    if (!v->is_number()) throw Fault{place.at(key), "expected a number"};
    const double d = v->get<double>();
    // Checked as a double, before narrowing could round a value just outside the range onto its
    // limit. Both limits are inclusive.
    if (!std::isfinite(d) || d < least || d > most)
        throw Fault{place.at(key), "out of range " + std::to_string(least) + " to " + std::to_string(most)};
    return static_cast<float>(d);
}

Wave wave(const Json* v, const Place& place) {
    if (!v) return Wave::Sine;
    // A wave that is not text is a type fault of the JSON, reported as get() words it.
    if (!v->is_string()) (void)v->get<std::string>();
    const std::string& w = v->get_ref<const std::string&>();
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    throw Fault{place.at("wave"), "expected sine, square, saw or noise, got \"" + w + "\""};
}

SoundLayer layer(const Json& o, const Place& place) {
    const auto members = membersOf(o, kLayerKeys, place);
    const auto member = [&](LayerKey k) { return members[static_cast<size_t>(k)]; };
    const auto checked = [&](LayerKey k, float fallback, float least, float most) {
        return number(member(k), kLayerKeys[static_cast<size_t>(k)], fallback, place, least, most);
    };
    // Starts from the defaults of SoundLayer; fields whose fallback is the member itself keep them
    // when the key is absent. Values are checked one after another, so with several bad ones the
    // first in this order is reported.
    SoundLayer l;
    l.wave = wave(member(LayerKey::Wave), place);
    // The lower limit is 1 here but 0 for the sweep, where 0 means that there is none.
    l.frequency = checked(LayerKey::Frequency, l.frequency, 1.f, 20000.f);
    l.sweep = checked(LayerKey::Sweep, 0.f, 0.f, 20000.f);
    l.gain = checked(LayerKey::Gain, l.gain, 0.f, 4.f);
    l.start = checked(LayerKey::Start, 0.f, 0.f, 600.f);
    l.duration = checked(LayerKey::Duration, 0.f, 0.f, 600.f);
    l.attack = checked(LayerKey::Attack, l.attack, 0.f, 60.f);
    l.decay = checked(LayerKey::Decay, 0.f, 0.f, 60.f);
    l.repeat = checked(LayerKey::Repeat, 0.f, 0.f, 60.f);
    l.lowpass = checked(LayerKey::Lowpass, 0.f, 0.f, 20000.f);
    l.tremolo = checked(LayerKey::Tremolo, 0.f, 0.f, 100.f);
    l.vibrato = checked(LayerKey::Vibrato, 0.f, 0.f, 1.f);
    return l;
}

}  // namespace

SoundBank& SoundBank::of(World& world) {
    if (SoundBank* b = world.system<SoundBank>()) return *b;
    return world.addSystem<SoundBank>();
}

bool SoundBank::load(const std::filesystem::path& file, std::string& error) {
    // Binary mode passes the bytes on unchanged, with no line-end translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the sound recipes";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

bool SoundBank::parse(std::string_view text, const std::string& shownName, std::string& error) {
    // Filled separately from recipes_, so that leaving through either catch block changes nothing
    // in the bank.
    std::map<std::string, SoundRecipe, std::less<>> parsed;
    try {
        const Json root = JsonReader::parse(text);
        (void)membersOf(root, kRootKeys, Place{});
        // A missing "sounds" makes at() throw a JSON exception, so it is reported through the
        // first catch block, as is a "loops" that is not a boolean.
        const Json& sounds = root.at("sounds");
        if (!sounds.is_array()) throw Fault{"/sounds", "expected a list"};
        for (size_t i = 0; i < sounds.size(); ++i) {
            const Place place{i, std::nullopt};
            const auto members = membersOf(sounds[i], kSoundKeys, place);
            const auto member = [&](SoundKey k) { return members[static_cast<size_t>(k)]; };
            SoundRecipe r;
            const Json* name = member(SoundKey::Name);
            if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
                throw Fault{place.at("name"), "expected a name"};
            r.name = name->get_ref<const std::string&>();
            const Json* length = member(SoundKey::Length);
            r.length = number(length, "length", 0.f, place, 0.01f, 600.f);
            // Tested separately because number() lets an absent length through as the fallback 0,
            // which its range of 0.01 to 600 would refuse if it were written in the file.
            if (!length) throw Fault{place.at("length"), "expected the clip's length"};
            const Json* loops = member(SoundKey::Loops);
            r.loops = loops ? loops->get<bool>() : false;
            if (const Json* layers = member(SoundKey::Layers)) {
                if (!layers->is_array()) throw Fault{place.at("layers"), "expected a list"};
                r.layers.reserve(layers->size());
                for (size_t k = 0; k < layers->size(); ++k)
                    r.layers.push_back(layer((*layers)[k], Place{i, k}));
            }
            // Without this test emplace() would silently keep the first recipe and drop the
            // second.
            if (parsed.count(r.name)) throw Fault{place.at("name"), "duplicate name \"" + r.name + "\""};
            parsed.emplace(r.name, std::move(r));
        }
    } catch (const Json::exception& e) {
        error = shownName + ": malformed JSON: " + e.what();
        return false;
    } catch (const Fault& f) {
        // The root's place is empty text, shown as "/". A sound without a length gives the file
        // name followed by ": /sounds/0/length: expected the clip's length".
        error = shownName + ": " + (f.place.empty() ? "/" : f.place) + ": " + f.reason;
        return false;
    }
    // Destroys the previous recipes, so pointers obtained from find() before a successful parse
    // must not be used after it.
    recipes_ = std::move(parsed);
    return true;
}

const SoundRecipe* SoundBank::find(std::string_view name) const {
    // The map's transparent comparison accepts a string_view directly, so a lookup builds no
    // string.
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second;
}

}  // namespace engine

#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/JsonMember.h"
#include "engine/core/JsonReader.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using Json = nlohmann::json;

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
    std::string at(std::string_view key) const { return text() + "/" + std::string(key); }
};

float number(const Json& o, const char* key, float fallback, const Place& place, float least, float most) {
    const Json* v = jsonMember(o, key);
    if (!v) return fallback;
    if (!v->is_number()) throw Fault{place.at(key), "expected a number"};
    const double d = v->get<double>();
    if (!std::isfinite(d) || d < least || d > most)
        throw Fault{place.at(key), "out of range " + std::to_string(least) + " to " + std::to_string(most)};
    return static_cast<float>(d);
}

Wave wave(const Json& o, const Place& place) {
    const Json* v = jsonMember(o, "wave");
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

void onlyKeys(const Json& o, std::initializer_list<std::string_view> keys, const Place& place) {
    if (!o.is_object()) throw Fault{place.text(), "expected an object"};
    for (const auto& [key, value] : o.items())
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) throw Fault{place.at(key), "unknown key"};
}

SoundLayer layer(const Json& o, const Place& place) {
    onlyKeys(o,
             {"wave", "frequency", "sweep", "gain", "start", "duration", "attack", "decay", "repeat",
              "lowpass", "tremolo", "vibrato"},
             place);
    SoundLayer l;
    l.wave = wave(o, place);
    l.frequency = number(o, "frequency", l.frequency, place, 1.f, 20000.f);
    l.sweep = number(o, "sweep", 0.f, place, 0.f, 20000.f);
    l.gain = number(o, "gain", l.gain, place, 0.f, 4.f);
    l.start = number(o, "start", 0.f, place, 0.f, 600.f);
    l.duration = number(o, "duration", 0.f, place, 0.f, 600.f);
    l.attack = number(o, "attack", l.attack, place, 0.f, 60.f);
    l.decay = number(o, "decay", 0.f, place, 0.f, 60.f);
    l.repeat = number(o, "repeat", 0.f, place, 0.f, 60.f);
    l.lowpass = number(o, "lowpass", 0.f, place, 0.f, 20000.f);
    l.tremolo = number(o, "tremolo", 0.f, place, 0.f, 100.f);
    l.vibrato = number(o, "vibrato", 0.f, place, 0.f, 1.f);
    return l;
}

}  // namespace

SoundBank& SoundBank::of(World& world) {
    if (SoundBank* b = world.system<SoundBank>()) return *b;
    return world.addSystem<SoundBank>();
}

bool SoundBank::load(const std::filesystem::path& file, std::string& error) {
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
    std::map<std::string, SoundRecipe, std::less<>> parsed;
    try {
        const Json root = JsonReader::parse(text);
        onlyKeys(root, {"sounds"}, Place{});
        const Json& sounds = root.at("sounds");
        if (!sounds.is_array()) throw Fault{"/sounds", "expected a list"};
        for (size_t i = 0; i < sounds.size(); ++i) {
            const Place place{i, std::nullopt};
            const Json& s = sounds[i];
            onlyKeys(s, {"name", "length", "loops", "layers"}, place);
            SoundRecipe r;
            const Json* name = jsonMember(s, "name");
            if (!name || !name->is_string() || name->get_ref<const std::string&>().empty())
                throw Fault{place.at("name"), "expected a name"};
            r.name = name->get_ref<const std::string&>();
            r.length = number(s, "length", 0.f, place, 0.01f, 600.f);
            if (!jsonMember(s, "length")) throw Fault{place.at("length"), "expected the clip's length"};
            r.loops = s.value("loops", false);
            if (const Json* layers = jsonMember(s, "layers")) {
                if (!layers->is_array()) throw Fault{place.at("layers"), "expected a list"};
                r.layers.reserve(layers->size());
                for (size_t k = 0; k < layers->size(); ++k)
                    r.layers.push_back(layer((*layers)[k], Place{i, k}));
            }
            if (parsed.count(r.name)) throw Fault{place.at("name"), "duplicate name \"" + r.name + "\""};
            parsed.emplace(r.name, std::move(r));
        }
    } catch (const Json::exception& e) {
        error = shownName + ": malformed JSON: " + e.what();
        return false;
    } catch (const Fault& f) {
        error = shownName + ": " + (f.place.empty() ? "/" : f.place) + ": " + f.reason;
        return false;
    }
    recipes_ = std::move(parsed);
    return true;
}

const SoundRecipe* SoundBank::find(std::string_view name) const {
    auto it = recipes_.find(name);
    return it == recipes_.end() ? nullptr : &it->second;
}

}  // namespace engine

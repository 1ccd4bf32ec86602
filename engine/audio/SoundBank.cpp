#include "engine/audio/SoundBank.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/World.h"

namespace engine {

namespace {

using Json = nlohmann::json;

struct Fault {
    std::string place, reason;
};

float number(const Json& o, const char* key, float fallback, const std::string& place, float least,
             float most) {
    if (!o.contains(key)) return fallback;
    const Json& v = o[key];
    if (!v.is_number()) throw Fault{place + "/" + key, "expected a number"};
    const double d = v.get<double>();
    if (!std::isfinite(d) || d < least || d > most)
        throw Fault{place + "/" + key,
                    "out of range " + std::to_string(least) + " to " + std::to_string(most)};
    return static_cast<float>(d);
}

Wave wave(const Json& o, const std::string& place) {
    const std::string w = o.value("wave", std::string("sine"));
    if (w == "sine") return Wave::Sine;
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    throw Fault{place + "/wave", "expected sine, square, saw or noise, got \"" + w + "\""};
}

void onlyKeys(const Json& o, std::initializer_list<const char*> keys, const std::string& place) {
    if (!o.is_object()) throw Fault{place, "expected an object"};
    for (const auto& [key, value] : o.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) throw Fault{place + "/" + key, "unknown key"};
    }
}

SoundLayer layer(const Json& o, const std::string& place) {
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
        const Json root = Json::parse(text);
        onlyKeys(root, {"sounds"}, "");
        const Json& sounds = root.at("sounds");
        if (!sounds.is_array()) throw Fault{"/sounds", "expected a list"};
        for (size_t i = 0; i < sounds.size(); ++i) {
            const std::string place = "/sounds/" + std::to_string(i);
            const Json& s = sounds[i];
            onlyKeys(s, {"name", "length", "loops", "layers"}, place);
            SoundRecipe r;
            if (!s.contains("name") || !s["name"].is_string() || s["name"].get<std::string>().empty())
                throw Fault{place + "/name", "expected a name"};
            r.name = s["name"].get<std::string>();
            r.length = number(s, "length", 0.f, place, 0.01f, 600.f);
            if (!s.contains("length")) throw Fault{place + "/length", "expected the clip's length"};
            r.loops = s.value("loops", false);
            if (s.contains("layers")) {
                if (!s["layers"].is_array()) throw Fault{place + "/layers", "expected a list"};
                for (size_t k = 0; k < s["layers"].size(); ++k)
                    r.layers.push_back(layer(s["layers"][k], place + "/layers/" + std::to_string(k)));
            }
            if (parsed.count(r.name)) throw Fault{place + "/name", "duplicate name \"" + r.name + "\""};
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

// Sound recipes: the shipped file loads, every recipe renders to exactly its length without
// clipping, a clip that names a recipe plays for the recipe's length, and faults are refused
// with the place and the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// Samples per second for the renderings here; a 0.2 s recipe gives 4410 samples.
constexpr int kRate = 22050;

TEST(SoundBank, ShippedRecipesRenderToTheirLengthAudiblyAndBelowFullScale) {
    World world;
    SoundBank& bank = SoundBank::of(world);
    std::string error;
    // An assertion, not an expectation: without a loaded bank the checks below would say nothing
    // useful, and the loop over its recipes could pass with nothing in it.
    ASSERT_TRUE(bank.load(std::string(NW_SOURCE_DIR) + "/content/sounds.json", error)) << error;
    // The loop further down covers just what the bank holds, so a recipe dropped from the file
    // would go unnoticed there. This list catches it by name.
    for (const char* needed :
         {"footstep-wood", "footstep-concrete", "door-creak",      "door-slam",      "switch-click",
          "lock-rattle",   "keypad-beep",       "heartbeat",       "breathing-calm", "breathing-frightened",
          "glitch-burst",  "ghost-whisper",     "ghost-scream",    "rain",           "drone",
          "menu-music",    "metal-gate",        "lock-open",       "wood-break",     "moan",
          "whisper",       "ghost-breath",      "fluorescent-hum", "water-drip",     "wind",
          "stone-throw",   "whispers"})
        EXPECT_NE(bank.find(needed), nullptr) << needed;
    for (const auto& [name, recipe] : bank.recipes()) {
        const std::vector<int16_t> samples = synthesize(recipe, kRate);
        // The count is rounded to the nearest sample, so a length whose product with the rate
        // falls between two samples must be rounded, not cut, by the synthesizer too.
        EXPECT_EQ(samples.size(), static_cast<size_t>(std::lround(recipe.length * kRate))) << name;
        int peak = 0;
        // The absolute value is taken as an int because 32768, the magnitude of the lowest 16-bit
        // sample, does not fit into int16_t.
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // 300 is about 1 % of the 16-bit range, so a rendering that holds nothing but tiny
        // rounding noise still counts as silent.
        EXPECT_GT(peak, 300) << name << " is silent";
        // A peak at the end of the range is taken as clipping, so a recipe must stay at least one
        // step below it.
        EXPECT_LT(peak, 32767) << name << " clips";
    }
}

// A clip written in a scene or prefab file: its name, its recipe ("" for none) and its place.
struct ShippedClip {
    std::string name, recipe, place;
};

// Walks the whole JSON tree depth first and appends each clip to found. The place grows by one key
// or index per level, so a clip may be reported at "house.json/objects/3/components/0", which
// leads straight to it in the file.
void collectClips(const nlohmann::json& value, const std::string& place, std::vector<ShippedClip>& found) {
    if (value.is_object()) {
        // The default covers objects without a class. A class that is present but not text makes
        // the library throw, which fails the test.
        if (value.value("class", "") == "AudioClip") {
            const nlohmann::json fields = value.value("fields", nlohmann::json::object());
            // A clip without a name is listed by its id, so the failure message can still point to
            // it.
            found.push_back({value.value("name", value.value("id", "")), fields.value("recipe", ""), place});
        }
        // The search also goes on inside an object that is itself a clip, so nested clips are
        // found as well.
        for (const auto& [key, item] : value.items()) collectClips(item, place + "/" + key, found);
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i)
            collectClips(value[i], place + "/" + std::to_string(i), found);
    }
}

// Every clip of the shipped scenes makes a sound from a recipe that exists; only the spoken
// lines (narration, the player's speech) have no recipe, as a voice cannot be synthesised.
TEST(SoundBank, EveryShippedClipNamesARecipeThatExists) {
    World world;
    SoundBank& bank = SoundBank::of(world);
    std::string error;
    ASSERT_TRUE(bank.load(std::string(NW_SOURCE_DIR) + "/content/sounds.json", error)) << error;
    std::vector<ShippedClip> found;
    const std::filesystem::path scenes = std::filesystem::path(NW_SOURCE_DIR) / "content/scenes";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        // Malformed JSON throws here and fails the test, so a broken scene file is not passed
        // over.
        std::ifstream in(entry.path());
        collectClips(nlohmann::json::parse(in), entry.path().filename().string(), found);
    }
    // Guards against an empty pass: if the folder or the clip format changed and nothing was
    // collected, the loop below would check nothing.
    EXPECT_GT(found.size(), 20u);
    for (const ShippedClip& clip : found) {
        if (clip.recipe.empty()) {
            // The two names allowed to stay without a recipe. A new spoken clip under another name
            // has to be added here, or it is reported as silent.
            EXPECT_TRUE(clip.name == "narrationClip" || clip.name == "speech")
                << clip.place << ": the clip \"" << clip.name << "\" names no recipe and stays silent";
            continue;
        }
        EXPECT_NE(bank.find(clip.recipe), nullptr)
            << clip.place << " names the unknown recipe \"" << clip.recipe << "\"";
    }
}

// Noise is the wave at risk: if it drew on a generator that runs on between calls, the second
// rendering would differ from the first. It has to start from the same state each time.
TEST(SoundBank, SameRecipeGivesTheSameSamples) {
    SoundRecipe r{"hiss", 0.2f, false, {SoundLayer{.wave = Wave::Noise, .gain = 0.5f, .lowpass = 2000.f}}};
    EXPECT_EQ(synthesize(r, kRate), synthesize(r, kRate));
}

TEST(SoundBank, ClipNamingARecipePlaysForTheRecipesLength) {
    World world;
    AudioSystem::of(world);
    std::string error;
    ASSERT_TRUE(
        SoundBank::of(world).parse(R"({"sounds": [{"name": "thud", "length": 0.5}]})", "t.json", error))
        << error;
    AudioSource& source = world.createObject("speaker").addComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>();
    // The clip's own length differs from the recipe's on purpose, so the checks after 0.33 s and
    // 0.67 s show which of the two is in force.
    source.clip->length = 3.f;  // what a scene without recipes would say
    source.clip->recipe = "thud";
    source.play();
    world.stepFrames(20);  // 0.33 s
    EXPECT_TRUE(source.isPlaying());
    world.stepFrames(20);  // 0.67 s
    EXPECT_FALSE(source.isPlaying()) << "the recipe's 0.5 s, not the scene's 3 s";
    source.clip->recipe = "missing";
    // The recipe is looked up by the clip's present name when the length is asked for, so changing
    // the name on the same clip is enough to reach the fallback.
    EXPECT_FLOAT_EQ(source.lengthOf(source.clip.get()), 3.f)
        << "an unknown recipe keeps the clip's own length";
}

struct RecipeFault {
    const char* label;
    const char* json;
    const char* message;  // the message after the file name
};

void PrintTo(const RecipeFault& c, std::ostream* os) {
    *os << c.label;
}

class SoundBankFault : public ::testing::TestWithParam<RecipeFault> {};

// Loads a good bank first and then a faulty text into the same bank. The second parse has to
// return false, describe the fault and leave the earlier recipe in place, so a bad file cannot
// empty a working bank.
TEST_P(SoundBankFault, IsRefusedWithPlaceAndReasonAndKeepsWhatWasLoaded) {
    World world;
    SoundBank& bank = SoundBank::of(world);
    std::string error;
    ASSERT_TRUE(bank.parse(R"({"sounds": [{"name": "kept", "length": 1}]})", "good.json", error));
    EXPECT_FALSE(bank.parse(GetParam().json, "bad.json", error));
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test. The
    // table can then leave out the tail of a message, such as the parser's own details after
    // "malformed JSON".
    EXPECT_EQ(error.rfind(std::string("bad.json: ") + GetParam().message, 0), 0u) << error;
    EXPECT_NE(bank.find("kept"), nullptr);
}

// Places are JSON pointers with indexes from 0. A duplicate is reported at the later entry,
// /sounds/1, and the fault in the second layer of the second sound checks that both indexes are
// counted and not fixed at 0. The WaveNotText message carries the JSON library's own exception
// text, so it depends on that library's wording.
const RecipeFault kFaults[] = {
    {"Malformed", R"({"sounds": [)", "malformed JSON"},
    {"UnknownKey", R"({"sounds": [{"name": "a", "length": 1, "lenght": 2}]})",
     "/sounds/0/lenght: unknown key"},
    {"NoLength", R"({"sounds": [{"name": "a"}]})", "/sounds/0/length: expected the clip's length"},
    {"BadWave", R"({"sounds": [{"name": "a", "length": 1, "layers": [{"wave": "triangle"}]}]})",
     "/sounds/0/layers/0/wave: expected sine, square, saw or noise"},
    {"OutOfRange", R"({"sounds": [{"name": "a", "length": 1, "layers": [{"frequency": -5}]}]})",
     "/sounds/0/layers/0/frequency: out of range"},
    {"Duplicate", R"({"sounds": [{"name": "a", "length": 1}, {"name": "a", "length": 2}]})",
     "/sounds/1/name: duplicate name \"a\""},
    {"LaterLayerOfLaterSound",
     R"({"sounds": [{"name": "a", "length": 1}, {"name": "b", "length": 1, "layers": [{}, {"gain": "loud"}]}]})",
     "/sounds/1/layers/1/gain: expected a number"},
    {"UnknownLayerKey", R"({"sounds": [{"name": "a", "length": 1, "layers": [{"pitch": 2}]}]})",
     "/sounds/0/layers/0/pitch: unknown key"},
    {"LayerNotObject", R"({"sounds": [{"name": "a", "length": 1, "layers": [3]}]})",
     "/sounds/0/layers/0: expected an object"},
    {"WaveNotText", R"({"sounds": [{"name": "a", "length": 1, "layers": [{"wave": 3}]}]})",
     "malformed JSON: [json.exception.type_error.302] type must be string, but is number"},
    {"NameNotText", R"({"sounds": [{"name": 7, "length": 1}]})", "/sounds/0/name: expected a name"},
    {"LayersNotList", R"({"sounds": [{"name": "a", "length": 1, "layers": {}}]})",
     "/sounds/0/layers: expected a list"},
    {"SoundNotObject", R"({"sounds": [{"name": "a", "length": 1}, []]})", "/sounds/1: expected an object"},
};

// The label becomes part of the test's name, so it must be unique in the table and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Kinds, SoundBankFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace

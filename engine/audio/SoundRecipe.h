#pragma once
// How a sound clip is made by the program: layers of tones and noise under envelopes,
// summed for the clip's length. Recipes live in content/sounds.json.

#include <string>
#include <vector>

namespace engine {

/// The waveform of a layer.
enum class Wave { Sine, Square, Saw, Noise };

/// One voice of a recipe, active from `start` for `duration` seconds (to the clip's end when 0).
struct SoundLayer {
    Wave wave = Wave::Sine;
    float frequency = 440.f;  ///< Hz at the layer's start
    float sweep = 0.f;        ///< Hz at the layer's end (0: no sweep)
    float gain = 0.5f;
    float start = 0.f;
    float duration = 0.f;
    float attack = 0.005f;  ///< seconds to full gain
    float decay = 0.f;      ///< exponential fall time constant after the attack (0: held)
    float repeat = 0.f;     ///< the envelope starts again every so many seconds (0: once)
    float lowpass = 0.f;    ///< one-pole low-pass cut-off in Hz (0: none)
    float tremolo = 0.f;    ///< Hz of a gain wobble (breathing, whispers)
    float vibrato = 0.f;    ///< frequency wobble depth as a fraction of the frequency
};

/// A named clip recipe.
struct SoundRecipe {
    std::string name;
    float length = 1.f;  ///< seconds at pitch 1; the headless game uses it too
    bool loops = false;  ///< made to be looped (ambience, music): no fade at the ends
    std::vector<SoundLayer> layers;
};

}  // namespace engine

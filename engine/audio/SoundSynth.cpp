/*
 * Mixes a recipe in floating point and turns it into 16-bit samples only at the end. synthesize
 * passes one shared buffer to addLayer for each layer in turn; addLayer runs wave, low-pass,
 * envelope and tremolo sample by sample and adds the result. Phase, filter and noise state live
 * within one addLayer call, so layers meet only in the sum. A single gain then scales the whole
 * mix, which keeps the balance between layers.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kEdgeFade = 0.008;  // seconds faded at the ends of a one-shot against clicks

// A small deterministic noise source (xorshift), seeded by the recipe's name.
struct Noise {
    // Must not be 0, since xorshift would then stay at 0; addLayer sets the lowest bit of the seed
    // for this.
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.f - 1.f;
    }
};

double envelope(const SoundLayer& l, double t) {
    // Restarts the envelope every repeat seconds: with repeat 0.5, t = 1.2 is read as 0.2, so the
    // attack is heard again.
    if (l.repeat > 0.f) t = std::fmod(t, static_cast<double>(l.repeat));
    const double rise = l.attack > 0.f ? std::min(1.0, t / l.attack) : 1.0;
    const double fall = l.decay > 0.f ? std::exp(-std::max(0.0, t - l.attack) / l.decay) : 1.0;
    return rise * fall;
}

void addLayer(const SoundLayer& l, double length, int rate, uint32_t seed, std::vector<float>& mix) {
    Noise noise{seed | 1u};
    double phase = 0.0, filtered = 0.0;
    const double end =
        l.duration > 0.f ? std::min(length, static_cast<double>(l.start + l.duration)) : length;
    // The lower bound keeps the sweep's division by span valid when a layer ends where it starts.
    const double span = std::max(1e-6, end - l.start);
    // Coefficient of a one-pole low-pass: 1000 Hz at rate 44100 gives about 0.13 a sample, while
    // 1.0 lets the wave through unchanged.
    const double smoothing = l.lowpass > 0.f ? 1.0 - std::exp(-kTwoPi * l.lowpass / rate) : 1.0;
    for (size_t i = static_cast<size_t>(l.start * rate);
         i < mix.size() && i < static_cast<size_t>(end * rate); ++i) {
        const double t = static_cast<double>(i) / rate - l.start;
        double f = l.sweep > 0.f ? l.frequency + (l.sweep - l.frequency) * (t / span) : l.frequency;
        if (l.vibrato > 0.f) f *= 1.0 + l.vibrato * std::sin(kTwoPi * 5.5 * t);
        // Phase is accumulated in turns rather than computed from f * t, so a sweep or vibrato
        // bends the pitch without a jump in the wave.
        phase += f / rate;
        phase -= std::floor(phase);
        double v = 0.0;
        switch (l.wave) {
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
            case Wave::Square:
                v = phase < 0.5 ? 1.0 : -1.0;
                break;
            case Wave::Saw:
                v = 2.0 * phase - 1.0;
                break;
            case Wave::Noise:
                v = noise.next();
                break;
        }
        filtered += smoothing * (v - filtered);
        double gain = l.gain * envelope(l, t);
        if (l.tremolo > 0.f) gain *= 0.5 + 0.5 * std::sin(kTwoPi * l.tremolo * t);
        mix[i] += static_cast<float>(filtered * gain);
    }
}

}  // namespace

std::vector<int16_t> synthesize(const SoundRecipe& recipe, int sampleRate) {
    const size_t count = static_cast<size_t>(std::lround(static_cast<double>(recipe.length) * sampleRate));
    std::vector<float> mix(count, 0.f);
    const uint32_t seed = static_cast<uint32_t>(std::hash<std::string>{}(recipe.name));
    // The index shifts the seed so that two noise layers of one recipe do not run in step.
    for (size_t k = 0; k < recipe.layers.size(); ++k)
        addLayer(recipe.layers[k], recipe.length, sampleRate, seed + static_cast<uint32_t>(k) * 7919u, mix);
    float peak = 0.f;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    const float scale = peak > 0.9f ? 0.9f / peak : 1.f;  // never clip
    // At 44100 this is 352 samples. A looping recipe gets no fade, which would be heard as a dip
    // at each seam.
    const size_t fade = recipe.loops ? 0 : static_cast<size_t>(kEdgeFade * sampleRate);
    std::vector<int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        float edge = 1.f;
        if (fade && i < fade) edge = static_cast<float>(i) / fade;
        // The minimum covers sounds so short that both fades overlap.
        if (fade && count - i <= fade) edge = std::min(edge, static_cast<float>(count - i) / fade);
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * scale * edge, -1.f, 1.f) * 32767.f));
    }
    return out;
}

}  // namespace engine

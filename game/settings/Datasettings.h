#pragma once
// The settings of the settings panels: loaded from the store when a panel's scene starts,
// applied, and stored as they change. Holder of "Lang" and "Graph".

#include <memory>

#include "engine/core/ClassField.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class AudioMixer;
class FirstPersonController;
class ColorAdjustments;
class Label;
class Slider;
class Volume;
}  // namespace engine

namespace game {

/// Loads, applies and stores sensitivity, volumes, gamma, graphics, language and the
/// comfort settings (flashing, subtitle size, handedness, frame cap, safe area).
class Datasettings : public engine::Component {
    NW_COMPONENT(Datasettings)
  public:
    /// Subtitle sizes, in the order the subtitle button cycles them.
    enum SubtitleSize { Small = 0, Medium = 1, Large = 2 };
    /// The two frame caps.
    static constexpr int kBatteryFrameCap = 30;
    static constexpr int kFullFrameCap = 60;

    /// The player's controller; its RotationSpeed is the look sensitivity. Left empty in a
    /// shared panel, it is the scene's first-person controller.
    engine::Ref<engine::FirstPersonController> Rotatecontrol;
    /// Graphics level: 0 high, 1 medium, 2 low ("Graph").
    static inline engine::ClassField<int> graphicsindex{0};
    /// Names the graphics level.
    engine::Ref<engine::Label> graphics;
    /// Language index: 0 English, 1 Japanese, 2 Chinese, 3 Korean, 4 Russian ("Lang").
    static inline engine::ClassField<int> Language{0};
    /// Mixer with the effects parameter "Sfx".
    std::shared_ptr<engine::AudioMixer> audioMixer;
    /// Mixer with the music parameter "Musics".
    std::shared_ptr<engine::AudioMixer> musicmixer;
    /// The colour adjustment of volume's profile, found at creation (null when it has none).
    std::shared_ptr<engine::ColorAdjustments> colorAdjustments;
    /// The post-processing volume whose exposure is the gamma.
    engine::Ref<engine::Volume> volume;
    engine::Ref<engine::Slider> sensitiveslider;
    engine::Ref<engine::Slider> musicslider;
    engine::Ref<engine::Slider> sfxslider;
    engine::Ref<engine::Slider> gammaSlider;

    /// Labels showing the comfort settings' values, and the safe-area slider (0 to 5 %).
    engine::Ref<engine::Label> flashinglabel;
    engine::Ref<engine::Label> subtitlelabel;
    engine::Ref<engine::Label> handlabel;
    engine::Ref<engine::Label> frameratelabel;
    engine::Ref<engine::Slider> safeareaslider;

    /// Glitch held off and shake scaled down ("Noflash", default off).
    static inline engine::ClassField<bool> reduceFlashing{false};
    /// Size of video subtitles and story panel texts ("Subsize", default medium).
    static inline engine::ClassField<int> subtitleSize{Medium};
    /// Stick, touch pad and action buttons mirrored ("Lefthand", default off).
    static inline engine::ClassField<bool> leftHanded{false};
    /// Frames per second the game aims at: 30 or 60 ("Fpscap", default 60).
    static inline engine::ClassField<int> frameCap{kFullFrameCap};
    /// Safe-area margin in percent of the screen, 0 to 5 ("Safearea", default 0).
    static inline engine::ClassField<float> safeArea{0.f};

    /// Loads every setting and applies it.
    void start() override;
    /// Stores "Lang" and "Graph", labels the graphics level and the comfort settings, wraps.
    void update() override;

    /// Effects volume: mixer parameter "Sfx", key "SFX".
    void Setvolume(float soundfx);
    /// Music volume: mixer parameter "Musics", key "musics".
    void SetMusic(float musiccon);
    /// Look sensitivity: key "Sense".
    void SetSensitivity(float Sense);
    /// Gamma: post exposure, key "Gamma", flushed at once.
    void SetExpose(float postprocess);
    /// Logs the graphics level, then moves to the next one.
    void MainGraphics();
    /// Moves to the next language.
    void Mainlanguage();

    /// Turns the reduction of flashing and shaking on or off.
    void Reduceflashing();
    /// Moves to the next subtitle size (small, medium, large, small...).
    void Subtitlesize();
    /// Turns the left-handed layout on or off.
    void Lefthanded();
    /// Switches the frame cap between 60 and 30.
    void Framerate();
    /// Sets the safe-area margin in percent (clamped to 0 to 5).
    void SetSafearea(float percent);

    /// The font scale of a subtitle size (medium 1; an unknown size reads as medium).
    static float subtitleScale(int size);

  private:
    void loadComfortSettings();
    void applyComfortSettings();
    void labelComfortSettings();
};

}  // namespace game

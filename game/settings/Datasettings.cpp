/*
 * Keeps the player's settings in step between the store, shared class fields, widgets and the
 * engine. start loads and applies them; later changes arrive through the registered operations,
 * most of which write to the store at once. Language and graphics level differ: their operations
 * only raise a counter, which update saves, acts on and wraps. The comfort settings, apart from
 * subtitle size, reach the engine through one common apply step, and update rewrites their labels
 * every frame.
 */
#include "game/settings/Datasettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/character/FirstPersonController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ColorAdjustments.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ScreenComfort.h"
#include "engine/render/Volume.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenLayout.h"
#include "engine/ui/Slider.h"
#include "game/Texts.h"
#include "game/state/HeldKeys.h"
#include "game/state/Keys.h"
#include "game/state/Store.h"

namespace game {

namespace {
// Only the two counters are saved in bulk by update; the other settings are stored at the moment
// they change.
const HeldKeys& heldKeys() {
    static const HeldKeys keys{{Keys::Lang, &Datasettings::Language},
                               {Keys::Graph, &Datasettings::graphicsindex}};
    return keys;
}

constexpr int kLanguages = 5;
// Sizes both tables below, so a new level needs an entry in each; a forgotten one would silently
// become quality level 0 or a null text.
constexpr int kGraphicsLevels = 3;
// Quality level of each graphics level, in the engine's list of levels.
constexpr std::array<int, kGraphicsLevels> kQualityLevel{5, 3, 0};
const std::array<const LocalizedText*, kGraphicsLevels> kGraphicsWord{
    &Texts::GraphicsHigh, &Texts::GraphicsMedium, &Texts::GraphicsLow};
const std::array<const LocalizedText*, 3> kSubtitleWord{&Texts::SubtitleSmall, &Texts::SubtitleMedium,
                                                        &Texts::SubtitleLarge};
// Indexed by SubtitleSize, as is the word table above, so the order of all three must match.
constexpr std::array<float, 3> kSubtitleScale{0.75f, 1.f, 1.35f};

const LocalizedText& onOff(bool on) {
    return on ? Texts::SettingOn : Texts::SettingOff;
}

// A slider set to a stored value fires its value-changed binding when the value changes.
void setFromStore(engine::World& world, engine::Slider* slider, const char* key, float def) {
    if (slider) slider->setValue(Store::getFloat(world, key, def));
}
}  // namespace

NW_REGISTER(Datasettings) {
    type.field("Rotatecontrol", &Datasettings::Rotatecontrol);
    type.field("graphics", &Datasettings::graphics);
    type.field("audioMixer", &Datasettings::audioMixer);
    type.field("musicmixer", &Datasettings::musicmixer);
    type.field("volume", &Datasettings::volume);
    type.field("sensitiveslider", &Datasettings::sensitiveslider);
    type.field("musicslider", &Datasettings::musicslider);
    type.field("sfxslider", &Datasettings::sfxslider);
    type.field("gammaSlider", &Datasettings::gammaSlider);
    type.field("flashinglabel", &Datasettings::flashinglabel);
    type.field("subtitlelabel", &Datasettings::subtitlelabel);
    type.field("handlabel", &Datasettings::handlabel);
    type.field("frameratelabel", &Datasettings::frameratelabel);
    type.field("safeareaslider", &Datasettings::safeareaslider);
    type.operation("Setvolume", &Datasettings::Setvolume);
    type.operation("SetMusic", &Datasettings::SetMusic);
    type.operation("SetSensitivity", &Datasettings::SetSensitivity);
    type.operation("SetExpose", &Datasettings::SetExpose);
    type.operation("MainGraphics", &Datasettings::MainGraphics);
    type.operation("Mainlanguage", &Datasettings::Mainlanguage);
    type.operation("Reduceflashing", &Datasettings::Reduceflashing);
    type.operation("Subtitlesize", &Datasettings::Subtitlesize);
    type.operation("Lefthanded", &Datasettings::Lefthanded);
    type.operation("Framerate", &Datasettings::Framerate);
    type.operation("SetSafearea", &Datasettings::SetSafearea);
}

void Datasettings::start() {
    // Comes before the sliders are set, because moving the sensitivity slider can call
    // SetSensitivity, which writes to this controller.
    if (!Rotatecontrol) Rotatecontrol = world().findFirst<engine::FirstPersonController>();
    setFromStore(world(), sensitiveslider.get(), Keys::Sense, 0.f);
    setFromStore(world(), musicslider.get(), Keys::musics, 0.f);
    setFromStore(world(), sfxslider.get(), Keys::SFX, 0.f);
    // Cleared first, so that a volume without a profile leaves null here, which SetExpose checks
    // for.
    colorAdjustments = nullptr;
    if (engine::Volume* v = volume.get(); v && v->profile) colorAdjustments = v->profile->colorAdjustments;
    if (colorAdjustments && gammaSlider) {
        // With no gamma stored, the slider's own scene value is the default, and the call below
        // stores it.
        gammaSlider->setValue(Store::getFloat(world(), Keys::Gamma, gammaSlider->value));
        // Called directly because the slider fires nothing when it already stands at the stored
        // value, and the exposure would then stay unset.
        SetExpose(gammaSlider->value);
    }
    heldKeys().load(world());
    loadComfortSettings();
    applyComfortSettings();
}

void Datasettings::update() {
    heldKeys().save(world());
    const int level = Store::getInt(world(), Keys::Graph);
    // A press at level 2 makes the counter 3: that frame stores 3 and skips this block, then wraps
    // to 0, which the next frame stores and applies as quality level 5.
    if (level >= 0 && level < kGraphicsLevels) {
        Texts::write(graphics.get(), *kGraphicsWord[static_cast<size_t>(level)], Language);
        engine::QualitySettings::of(world()).setQualityLevel(kQualityLevel[static_cast<size_t>(level)]);
    }
    // Wrap after storing: the wrapped value reaches the store next frame. A damaged store's
    // negative value wraps too, so that every text and quality level is set again.
    if (level >= kGraphicsLevels || level < 0) graphicsindex = 0;
    if (Language >= kLanguages || Language < 0) Language = 0;
    // Comes after the wrap, so these labels are written with a Language from 0 to 4.
    labelComfortSettings();
}

// The value is stored even when no mixer is set. SetMusic and SetSensitivity follow the same
// pattern.
void Datasettings::Setvolume(float soundfx) {
    if (audioMixer) audioMixer->setFloat("Sfx", soundfx);
    Store::setFloat(world(), Keys::SFX, soundfx);
}

void Datasettings::SetMusic(float musiccon) {
    if (musicmixer) musicmixer->setFloat("Musics", musiccon);
    Store::setFloat(world(), Keys::musics, musiccon);
}

void Datasettings::SetSensitivity(float Sense) {
    if (Rotatecontrol) Rotatecontrol->RotationSpeed = Sense;
    Store::setFloat(world(), Keys::Sense, Sense);
}

void Datasettings::SetExpose(float postprocess) {
    if (colorAdjustments) colorAdjustments->postExposure = postprocess;
    Store::setFloat(world(), Keys::Gamma, postprocess);
    if (engine::Prefs* prefs = world().prefs()) prefs->flush();
}

void Datasettings::MainGraphics() {
    engine::Log::write(std::to_string(graphicsindex));
    // Can stand at 3 until the next update wraps it, so code that reads it in between must allow
    // for that.
    ++graphicsindex;
}

void Datasettings::Mainlanguage() {
    ++Language;
}

void Datasettings::Reduceflashing() {
    reduceFlashing = !reduceFlashing;
    // Written as 1 or 0 because loadComfortSettings takes only 1 as on.
    Store::setInt(world(), Keys::Noflash, reduceFlashing ? 1 : 0);
    applyComfortSettings();
}

void Datasettings::Subtitlesize() {
    // Only 0 and 1 step up; 2 and any value out of range go to Small. No apply call follows, since
    // applyComfortSettings does not use the size.
    subtitleSize = subtitleSize >= Small && subtitleSize < Large ? subtitleSize + 1 : static_cast<int>(Small);
    Store::setInt(world(), Keys::Subsize, subtitleSize);
}

void Datasettings::Lefthanded() {
    leftHanded = !leftHanded;
    Store::setInt(world(), Keys::Lefthand, leftHanded ? 1 : 0);
    applyComfortSettings();
}

void Datasettings::Framerate() {
    // Any value other than 60 becomes 60, so one press also replaces an unexpected cap.
    frameCap = frameCap == kFullFrameCap ? kBatteryFrameCap : kFullFrameCap;
    Store::setInt(world(), Keys::Fpscap, frameCap);
    applyComfortSettings();
}

void Datasettings::SetSafearea(float percent) {
    // NaN compares false with both limits and would slip through the clamp, so non-finite input
    // becomes 0 first; even positive infinity gives 0, not the maximum. The limit is a fraction,
    // hence the factor of 100 to get percent.
    safeArea =
        std::clamp(std::isfinite(percent) ? percent : 0.f, 0.f, engine::ScreenLayout::kMaxSafeArea * 100.f);
    Store::setFloat(world(), Keys::Safearea, safeArea);
    applyComfortSettings();
}

float Datasettings::subtitleScale(int size) {
    return size >= 0 && size < static_cast<int>(kSubtitleScale.size())
               ? kSubtitleScale[static_cast<size_t>(size)]
               : kSubtitleScale[Medium];
}

void Datasettings::loadComfortSettings() {
    // Anything but the stored values the buttons write reads as the default.
    reduceFlashing = Store::getInt(world(), Keys::Noflash) == 1;
    const int size = Store::getInt(world(), Keys::Subsize, Medium);
    subtitleSize = size >= Small && size <= Large ? size : static_cast<int>(Medium);
    leftHanded = Store::getInt(world(), Keys::Lefthand) == 1;
    // Only a stored 30 selects the battery cap; a stored 45, for example, reads as 60.
    frameCap = Store::getInt(world(), Keys::Fpscap, kFullFrameCap) == kBatteryFrameCap ? kBatteryFrameCap
                                                                                       : kFullFrameCap;
    // Loaded last: moving the slider can call SetSafearea, which applies the other comfort
    // settings too, so they must already hold their stored values.
    safeArea = Store::getFloat(world(), Keys::Safearea);
    if (safeareaslider) safeareaslider->setValue(safeArea);
    // The slider clamps and, when it moved, has stored and applied through its binding; a
    // scene without the slider still keeps the margin inside its range.
    safeArea = std::clamp(std::isfinite(safeArea.get()) ? safeArea.get() : 0.f, 0.f,
                          engine::ScreenLayout::kMaxSafeArea * 100.f);
}

void Datasettings::applyComfortSettings() {
    // Every value is pushed on each call, whichever one changed, so repeated calls do no harm.
    engine::ScreenComfort::of(world()).reduceFlashing = reduceFlashing;
    engine::ScreenLayout& layout = engine::ScreenLayout::of(world());
    layout.mirrored = leftHanded;
    // Percent to fraction: a margin of 3 is passed on as 0.03.
    layout.setSafeArea(safeArea / 100.f);
    world().time().targetFrameRate = frameCap;
}

void Datasettings::labelComfortSettings() {
    Texts::write(flashinglabel.get(), onOff(reduceFlashing), Language);
    // Protects the table index; with a size out of range the label keeps its previous text.
    if (subtitleSize >= Small && subtitleSize <= Large)
        Texts::write(subtitlelabel.get(), *kSubtitleWord[static_cast<size_t>(subtitleSize.get())], Language);
    Texts::write(handlabel.get(), onOff(leftHanded), Language);
    if (engine::Label* label = frameratelabel.get())
        label->text = frameCap == kBatteryFrameCap ? "30 FPS" : "60 FPS";
}

}  // namespace game

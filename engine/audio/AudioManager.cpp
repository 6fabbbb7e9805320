/*
 * Keeps the books for music and sounds on one current component and hands the actual playing to a
 * process-wide back-end. The static calls look up Current(), change music_, sounds_, categories_
 * or the switches on it, and tell the back-end. Update then does what needs time: it counts down a
 * music delay, follows the position and forgets sounds that have finished. A loudness is worked
 * out afresh from the item's own volume, its category and the mute switches whenever something
 * starts or a setting changes.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Clock.h"

namespace engine {
namespace {

Ref<AudioManager>& CurrentManager() {
    static Ref<AudioManager> current;
    return current;
}

std::unique_ptr<AudioBackend>& Backend() {
    static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    return backend;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// Templates name it: the game's audio manager object is one.
STONETOWER_COMPONENT(AudioManager, c) {
    (void)c;
}

AudioManager* AudioManager::Current() {
    return CurrentManager().Get();
}

void AudioManager::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument puts the silent back-end in again, so GetBackend can dereference the pointer
    // without a check.
    Backend() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend& AudioManager::GetBackend() {
    return *Backend();
}

void AudioManager::Awake() {
    // The last component to wake takes over from any earlier one, and the static calls act on it
    // from then on.
    CurrentManager() = Ref<AudioManager>(this);
}

void AudioManager::OnDestroy() {
    // A manager that has been replaced must not stop the newer one's music or clear the reference
    // to it.
    if (Current() != this) return;
    StopMusicNow();
    for (const Sound& s : sounds_)
        GetBackend().StopSound(s.handle, 0.0f);
    sounds_.clear();
    CurrentManager().Reset();
}

void AudioManager::Update() {
    const float dt = Time::UnscaledDeltaTime();
    if (!music_.name.empty()) {
        if (!music_.started) {
            music_.delayLeft -= dt;
            if (music_.delayLeft <= 0.0f) {
                // delayLeft is zero or below here, and its overshoot moves the start on. With 0.01
                // s left and a frame of 0.03 s it reaches -0.02, so the track starts 0.02 s past
                // the requested position and stays in step with the clock.
                music_.position += -music_.delayLeft;
                StartMusic();
            }
        } else if (const auto position = GetBackend().MusicPosition()) {
            music_.position = *position;
        } else {
            // With no position from the back-end the time is counted here, so GetMusicPosition
            // still advances.
            music_.position += dt;
        }
    }
    std::erase_if(sounds_, [](const Sound& s) { return !GetBackend().IsSoundPlaying(s.handle); });
}

float AudioManager::MusicVolume() const {
    if (muted_ || !musicEnabled_) return 0.0f;
    const auto category = categories_.find(kMusicCategory);
    // A category nobody has set counts as 1. The product is clamped, not its factors: volume 2.0
    // in a category at 0.5 gives 1.0.
    return Clamp01(music_.volume * (category != categories_.end() ? category->second : 1.0f));
}

float AudioManager::SoundVolume(const Sound& sound) const {
    if (muted_) return 0.0f;
    const auto category = categories_.find(sound.category);
    return Clamp01(sound.volume * (category != categories_.end() ? category->second : 1.0f));
}

void AudioManager::ApplyVolumes() {
    // Music still waiting out its delay is left alone, since StartMusic works out the volume when
    // it begins.
    if (music_.started) GetBackend().SetMusicVolume(MusicVolume());
    for (const Sound& s : sounds_)
        GetBackend().SetSoundVolume(s.handle, SoundVolume(s));
}

void AudioManager::StartMusic() {
    music_.started = true;
    music_.delayLeft = 0.0f;
    GetBackend().PlayMusic(music_.name, music_.position, MusicVolume());
}

void AudioManager::StopMusicNow() {
    if (music_.started) GetBackend().StopMusic();
    // Clearing the record also cancels music that was only waiting for its delay.
    music_ = Music{};
}

void AudioManager::PlayMusic(const std::string& name, float volume, float delay, float position) {
    AudioManager* self = Current();
    if (self == nullptr) return;
    // Stopping comes before the check for an empty name, so playing an empty name just stops the
    // music.
    self->StopMusicNow();
    if (name.empty()) return;
    self->music_.name = name;
    self->music_.volume = volume;
    self->music_.position = std::max(0.0f, position);
    self->music_.delayLeft = std::max(0.0f, delay);
    if (self->music_.delayLeft <= 0.0f) self->StartMusic();
}

void AudioManager::StopMusic() {
    if (AudioManager* self = Current()) self->StopMusicNow();
}

std::string AudioManager::GetMusicName() {
    const AudioManager* self = Current();
    return self != nullptr ? self->music_.name : std::string();
}

float AudioManager::GetMusicPosition() {
    const AudioManager* self = Current();
    return self != nullptr ? self->music_.position : 0.0f;
}

void AudioManager::SetMusicEnabled(bool enabled) {
    if (AudioManager* self = Current()) {
        self->musicEnabled_ = enabled;
        self->ApplyVolumes();
    }
}

bool AudioManager::IsMusicEnabled() {
    const AudioManager* self = Current();
    return self != nullptr && self->musicEnabled_;
}

void AudioManager::SetMuteAll(bool muted) {
    if (AudioManager* self = Current()) {
        self->muted_ = muted;
        self->ApplyVolumes();
    }
}

bool AudioManager::IsMuteAll() {
    const AudioManager* self = Current();
    return self != nullptr && self->muted_;
}

void AudioManager::SetCategoryVolume(const std::string& category, float volume) {
    if (AudioManager* self = Current()) {
        self->categories_[category] = Clamp01(volume);
        self->ApplyVolumes();
    }
}

float AudioManager::GetCategoryVolume(const std::string& category) {
    const AudioManager* self = Current();
    if (self == nullptr) return 0.0f;
    const auto found = self->categories_.find(category);
    return found != self->categories_.end() ? found->second : 1.0f;
}

void AudioManager::StopCategory(const std::string& category, float fadeSeconds) {
    AudioManager* self = Current();
    if (self == nullptr) return;
    // The fade applies to sounds only; music in the category ends at once.
    if (category == kMusicCategory) self->StopMusicNow();
    std::erase_if(self->sounds_, [&](const Sound& s) {
        if (s.category != category) return false;
        // The sound leaves the list as its fade begins, so later volume changes no longer reach
        // it.
        GetBackend().StopSound(s.handle, fadeSeconds);
        return true;
    });
}

void AudioManager::PlaySound(const std::string& name, float volume, const std::string& category) {
    AudioManager* self = Current();
    if (self == nullptr || name.empty()) return;
    Sound sound{name, category, volume, 0};
    // The record is filled in first because SoundVolume reads its category and volume.
    sound.handle = GetBackend().PlaySound(name, self->SoundVolume(sound));
    // Only a handle above 0 is tracked; for any other result there is nothing to stop or adjust
    // later.
    if (sound.handle > 0) self->sounds_.push_back(std::move(sound));
}

void AudioManager::StopSound(const std::string& name, float fadeSeconds) {
    AudioManager* self = Current();
    if (self == nullptr) return;
    std::erase_if(self->sounds_, [&](const Sound& s) {
        if (s.name != name) return false;
        GetBackend().StopSound(s.handle, fadeSeconds);
        return true;
    });
}

}  // namespace engine

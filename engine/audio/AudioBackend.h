#pragma once

#include <optional>
#include <string>

namespace engine {

// What plays sound for the audio manager. The manager keeps every decision (what plays, volumes,
// mute, delays); a back-end only starts, stops and sets the loudness of what it is told. Volumes are
// the final ones, 0 to 1.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // Starts a music track at `position` seconds, replacing any other; false when the track cannot
    // be played (the manager then keeps counting it silently).
    virtual bool PlayMusic(const std::string& name, float position, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The playing track's position, when the back-end knows it better than the manager's count.
    virtual std::optional<float> MusicPosition() const { return std::nullopt; }

    // Starts a sound; returns a handle above 0, or 0 when the sound cannot be played.
    virtual int PlaySound(const std::string& name, float volume) = 0;
    virtual void StopSound(int handle, float fadeSeconds) = 0;
    virtual void SetSoundVolume(int handle, float volume) = 0;
    virtual bool IsSoundPlaying(int handle) const = 0;
};

// Plays nothing: every sound is missing. The default until a desktop back-end is installed.
class SilentAudioBackend final : public AudioBackend {
  public:
    bool PlayMusic(const std::string&, float, float) override { return false; }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlaySound(const std::string&, float) override { return 0; }
    void StopSound(int, float) override {}
    void SetSoundVolume(int, float) override {}
    bool IsSoundPlaying(int) const override { return false; }
};

}  // namespace engine

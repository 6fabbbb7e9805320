#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace backends {

// Sound through SDL2_mixer: music and sounds by name from the bytes the resolver gives (by default
// the Sounds asset of that name in the opened bundles). A name without a file is silent. Without a
// sound device Open() fails and the game stays on the silent back-end.
class SdlAudioBackend final : public engine::AudioBackend {
  public:
    using Resolver = std::function<std::optional<std::string>(const std::string& name)>;

    SdlAudioBackend();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open();
    void SetResolver(Resolver resolver) { resolver_ = std::move(resolver); }

    bool PlayMusic(const std::string& name, float position, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    std::optional<float> MusicPosition() const override;

    int PlaySound(const std::string& name, float volume) override;
    void StopSound(int handle, float fadeSeconds) override;
    void SetSoundVolume(int handle, float volume) override;
    bool IsSoundPlaying(int handle) const override;

  private:
    struct Track {
        std::shared_ptr<std::string> bytes;  // the music streams from these while it plays
        Mix_Music* music = nullptr;
    };
    struct Playing {
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* Chunk(const std::string& name);
    static int ToMixVolume(float volume);

    Resolver resolver_;
    struct Chunked {
        Mix_Chunk* chunk = nullptr;  // null: no file when last looked for
        std::size_t generation = 0;  // the content generation of that look
    };
    std::map<std::string, Chunked> chunks_;
    Track music_;
    std::map<int, Playing> playing_;
    int nextHandle_ = 1;
    bool open_ = false;
};

}  // namespace backends

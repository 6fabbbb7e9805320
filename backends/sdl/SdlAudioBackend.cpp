/*
 * Plays one looping music track and up to 32 sounds at once through SDL_mixer, with the file bytes
 * coming from a replaceable resolver. Nothing plays until Open() has succeeded. Music streams from
 * bytes held in music_, while sounds are decoded once into chunks_ and started on a free channel
 * under a new handle. The mixer reuses channels, so a handle remembers both its channel and its
 * chunk, and both are compared before the handle is acted on.
 */
#include "backends/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "backends/sdl/ContentGeneration.h"
#include "engine/content/Assets.h"
#include "engine/services/Log.h"

namespace backends {

SdlAudioBackend::SdlAudioBackend()
    : resolver_([](const std::string& name) -> std::optional<std::string> {
          // The bytes are returned as a copy, so playing does not depend on the bundle keeping
          // them.
          const auto bundle = engine::Assets::FindBundle(name, engine::AssetType::Sounds);
          if (!bundle) return std::nullopt;
          const engine::AssetFile* file = bundle->FindFile(name, engine::AssetType::Sounds);
          if (file == nullptr) return std::nullopt;
          return file->bytes;
      }) {}

SdlAudioBackend::~SdlAudioBackend() {
    // A failed Open() has already undone its own steps. After a successful one, channels and music
    // stop before their data is freed, and that happens before the mixer closes.
    if (!open_) return;
    Mix_HaltChannel(-1);
    StopMusic();
    for (auto& [name, entry] : chunks_)
        if (entry.chunk != nullptr) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(std::string("no sound device; the game is silent: ") + SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    // 44100 Hz in stereo with a buffer of 1024 sample frames, about 23 ms of sound.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::Log::Info(std::string("no sound device; the game is silent: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // With all 32 channels busy, a further sound gets no channel and PlaySound() returns 0.
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

// Maps 0 to 1 onto the mixer's 0 to 128: 0.5 gives 64, and 1.5 is clamped to 128.
int SdlAudioBackend::ToMixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool SdlAudioBackend::PlayMusic(const std::string& name, float position, float volume) {
    // The old track stops before the new one is looked up, so a name without a file leaves
    // silence.
    StopMusic();
    if (!open_ || !resolver_) return false;
    auto bytes = resolver_(name);
    if (!bytes) return false;
    Track track;
    // Held through a pointer so that the characters keep their address when the track moves into
    // music_; a short std::string stores them inside itself and they would move with it.
    track.bytes = std::make_shared<std::string>(std::move(*bytes));
    SDL_RWops* rw = SDL_RWFromConstMem(track.bytes->data(), static_cast<int>(track.bytes->size()));
    track.music = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (track.music == nullptr) {
        engine::Log::Warning("cannot play the music " + name + ": " + Mix_GetError());
        return false;
    }
    Mix_VolumeMusic(ToMixVolume(volume));
    if (Mix_PlayMusic(track.music, -1) != 0) {
        Mix_FreeMusic(track.music);
        return false;
    }
    // Seeking acts on the music that is playing, so it has to follow Mix_PlayMusic().
    if (position > 0.0f) Mix_SetMusicPosition(position);
    music_ = std::move(track);
    return true;
}

void SdlAudioBackend::StopMusic() {
    if (music_.music == nullptr) return;
    Mix_HaltMusic();
    // Freed before the track is reset, because the reset drops the bytes the music reads from.
    Mix_FreeMusic(music_.music);
    music_ = Track{};
}

void SdlAudioBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(ToMixVolume(volume));
}

std::optional<float> SdlAudioBackend::MusicPosition() const {
    if (music_.music == nullptr) return std::nullopt;
    const double position = Mix_GetMusicPosition(music_.music);
    // The mixer answers with a negative number when it cannot tell the position for this kind of
    // music.
    if (position < 0.0) return std::nullopt;
    return static_cast<float>(position);
}

Mix_Chunk* SdlAudioBackend::Chunk(const std::string& name) {
    const std::size_t generation = ContentGeneration();
    // A decoded sound is reused for good, but a miss holds only for its generation: one noted with
    // 3 bundles open is looked for again once there are 4.
    if (const auto it = chunks_.find(name);
        it != chunks_.end() && (it->second.chunk != nullptr || it->second.generation == generation))
        return it->second.chunk;
    Mix_Chunk* chunk = nullptr;
    if (resolver_) {
        if (const auto bytes = resolver_(name)) {
            SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
            if (rw != nullptr) chunk = Mix_LoadWAV_RW(rw, 1);  // decoded into its own memory
            if (chunk == nullptr)
                engine::Log::Warning("cannot play the sound " + name + ": " + Mix_GetError());
        }
    }
    // An entry replaced here held no chunk, so nothing is leaked.
    chunks_[name] = Chunked{chunk, generation};
    return chunk;
}

int SdlAudioBackend::PlaySound(const std::string& name, float volume) {
    if (!open_) return 0;
    Mix_Chunk* chunk = Chunk(name);
    if (chunk == nullptr) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) return 0;
    // The channel is known only once the sound has started, and it would otherwise keep the volume
    // of the sound it played before.
    Mix_Volume(channel, ToMixVolume(volume));
    // Forget handles whose sounds have ended, so the table stays small.
    std::erase_if(playing_, [](const auto& entry) {
        return Mix_Playing(entry.second.channel) == 0 ||
               Mix_GetChunk(entry.second.channel) != entry.second.chunk;
    });
    // Handles count up from 1, which leaves 0 to mean that nothing was played.
    const int handle = nextHandle_++;
    playing_[handle] = Playing{channel, chunk};
    return handle;
}

void SdlAudioBackend::StopSound(int handle, float fadeSeconds) {
    if (!IsSoundPlaying(handle)) return;
    const int channel = playing_[handle].channel;
    if (fadeSeconds > 0.0f) {
        Mix_FadeOutChannel(channel, static_cast<int>(fadeSeconds * 1000.0f));
    } else {
        Mix_HaltChannel(channel);
    }
    // The handle is dropped even while a fade is still running, so from here on it counts as not
    // playing and its volume can no longer be changed.
    playing_.erase(handle);
}

void SdlAudioBackend::SetSoundVolume(int handle, float volume) {
    if (IsSoundPlaying(handle)) Mix_Volume(playing_[handle].channel, ToMixVolume(volume));
}

bool SdlAudioBackend::IsSoundPlaying(int handle) const {
    const auto it = playing_.find(handle);
    if (it == playing_.end()) return false;
    // A channel that has since played another sound no longer belongs to this handle.
    return Mix_Playing(it->second.channel) != 0 && Mix_GetChunk(it->second.channel) == it->second.chunk;
}

}  // namespace backends

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

// Music and sounds by name. One component in the scene is the audio manager (the newest one made);
// until one exists every call below does nothing, and a name the back-end cannot play is silent.
// Music belongs to the category "Music", sounds to "SFX" unless told otherwise; a category has a
// volume and can be stopped as a whole. Delays and the music position count unscaled time.
class AudioManager : public Component {
  public:
    static constexpr const char* kMusicCategory = "Music";
    static constexpr const char* kSoundCategory = "SFX";

    static AudioManager* Current();
    // Process-wide; the silent back-end until a desktop one is installed.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& GetBackend();

    // Replaces the music: `name` at `volume`, starting `delay` seconds from now at `position`.
    static void PlayMusic(const std::string& name, float volume = 1.0f, float delay = 0.0f,
                          float position = 0.0f);
    static void StopMusic();
    // The music now playing (or waiting out its delay); empty when none.
    static std::string GetMusicName();
    static float GetMusicPosition();

    // Music off keeps the track going silently, so it is heard again where it would be.
    static void SetMusicEnabled(bool enabled);
    static bool IsMusicEnabled();
    static void SetMuteAll(bool muted);
    static bool IsMuteAll();

    static void SetCategoryVolume(const std::string& category, float volume);
    static float GetCategoryVolume(const std::string& category);
    static void StopCategory(const std::string& category, float fadeSeconds = 0.0f);

    static void PlaySound(const std::string& name, float volume = 1.0f,
                          const std::string& category = kSoundCategory);
    static void StopSound(const std::string& name, float fadeSeconds = 0.0f);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Music {
        std::string name;
        float volume = 1.0f;
        float delayLeft = 0.0f;
        float position = 0.0f;
        bool started = false;
    };
    struct Sound {
        std::string name;
        std::string category;
        float volume = 1.0f;
        int handle = 0;
    };

    float MusicVolume() const;
    float SoundVolume(const Sound& sound) const;
    void ApplyVolumes();
    void StartMusic();
    void StopMusicNow();

    Music music_;
    std::vector<Sound> sounds_;
    std::map<std::string, float> categories_{{kMusicCategory, 1.0f}, {kSoundCategory, 1.0f}};
    bool musicEnabled_ = true;
    bool muted_ = false;
};

}  // namespace engine

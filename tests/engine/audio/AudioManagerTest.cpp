/*
 * Checks how the audio manager turns its static calls into requests to a playback backend. A
 * recording backend, installed before each test and removed after it, plays nothing and keeps the
 * requested names, volumes and positions in a struct. The tests add a manager component to the
 * world, make calls, let game time run where a delay matters, and read the struct. Without the
 * component the calls do not reach the backend.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::AudioManager;

// Records what the manager asks of it; every name plays.
struct Recorded {
    std::string music;
    // Starting at -1 means that a request which never arrived cannot pass for a position or volume
    // of 0.
    float musicPosition = -1.0f;
    float musicVolume = -1.0f;
    std::map<int, float> sounds;  // playing handles and their volumes
    std::vector<std::string> calls;
};

class RecordingBackend final : public engine::AudioBackend {
  public:
    explicit RecordingBackend(Recorded& r) : r_(r) {}
    bool PlayMusic(const std::string& name, float position, float volume) override {
        r_.music = name;
        r_.musicPosition = position;
        r_.musicVolume = volume;
        r_.calls.push_back("PlayMusic " + name);
        return true;
    }
    void StopMusic() override {
        // Logged before the name is cleared, because the entry shows which track was stopped.
        r_.calls.push_back("StopMusic " + r_.music);
        r_.music.clear();
    }
    void SetMusicVolume(float volume) override { r_.musicVolume = volume; }
    int PlaySound(const std::string& name, float volume) override {
        // Handles count from 1 in the order the sounds start, so a test knows a sound's handle
        // from its place in the calls.
        r_.sounds[++next_] = volume;
        r_.calls.push_back("PlaySound " + name);
        return next_;
    }
    void StopSound(int handle, float fade) override {
        // The sound is gone at once whatever the fade, which shows only in the log entry.
        r_.sounds.erase(handle);
        r_.calls.push_back("StopSound " + std::to_string(handle) + " " + std::to_string(fade));
    }
    void SetSoundVolume(int handle, float volume) override { r_.sounds[handle] = volume; }
    bool IsSoundPlaying(int handle) const override { return r_.sounds.contains(handle); }

  private:
    Recorded& r_;
    int next_ = 0;
};

class AudioManagerTest : public testing_support::EngineFixture {
  protected:
    AudioManagerTest() { AudioManager::SetBackend(std::make_unique<RecordingBackend>(played_)); }
    // The backend holds a reference to played_, so it is removed here, while that member still
    // exists; members are destroyed after this body.
    ~AudioManagerTest() override { AudioManager::SetBackend(nullptr); }
    void Make() { World().CreateObject("AudioManager")->AddComponent<AudioManager>(); }
    Recorded played_;
};

TEST_F(AudioManagerTest, WithoutAManagerEveryCallIsSilent) {
    AudioManager::PlayMusic("theme");
    AudioManager::PlaySound("click");
    EXPECT_EQ(AudioManager::GetMusicName(), "");
    EXPECT_TRUE(played_.calls.empty());
}

TEST_F(AudioManagerTest, MusicStartsAfterItsDelayFromItsPositionAndCountsOn) {
    Make();
    // Volume 0.5, a delay of 1 second and a start position of 10 seconds.
    AudioManager::PlayMusic("theme", 0.5f, 1.0f, 10.0f);
    EXPECT_EQ(AudioManager::GetMusicName(), "theme");
    EXPECT_TRUE(played_.music.empty());
    Runtime().RunFor(1.1, 0.05f);
    EXPECT_EQ(played_.music, "theme");
    EXPECT_NEAR(played_.musicPosition, 10.0f, 0.06f);
    EXPECT_FLOAT_EQ(played_.musicVolume, 0.5f);
    Runtime().RunFor(2.0, 0.05f);
    // Of the 1.1 seconds run first, 1.0 was the delay, so the position is 10 + 0.1 + 2.0 = 12.1,
    // give or take about two frames of 0.05 seconds.
    EXPECT_NEAR(AudioManager::GetMusicPosition(), 12.1f, 0.11f);

    AudioManager::PlayMusic("other");
    EXPECT_EQ(played_.calls,
              (std::vector<std::string>{"PlayMusic theme", "StopMusic theme", "PlayMusic other"}));
    AudioManager::StopCategory(AudioManager::kMusicCategory);
    EXPECT_EQ(AudioManager::GetMusicName(), "");
}

TEST_F(AudioManagerTest, MusicOffMuteAndCategoryVolumesSetTheLoudness) {
    Make();
    AudioManager::PlayMusic("theme");
    AudioManager::PlaySound("click", 0.8f);
    AudioManager::SetMusicEnabled(false);
    EXPECT_FLOAT_EQ(played_.musicVolume, 0.0f);
    EXPECT_EQ(AudioManager::GetMusicName(), "theme");  // still going, silently
    AudioManager::SetMusicEnabled(true);
    AudioManager::SetCategoryVolume(AudioManager::kMusicCategory, 0.25f);
    EXPECT_FLOAT_EQ(played_.musicVolume, 0.25f);
    AudioManager::SetCategoryVolume(AudioManager::kSoundCategory, 0.5f);
    // The sound's own 0.8 times 0.5 for its category; unmuting below must bring back this same
    // product.
    EXPECT_FLOAT_EQ(played_.sounds.begin()->second, 0.4f);

    AudioManager::SetMuteAll(true);
    EXPECT_FLOAT_EQ(played_.musicVolume, 0.0f);
    EXPECT_FLOAT_EQ(played_.sounds.begin()->second, 0.0f);
    AudioManager::SetMuteAll(false);
    EXPECT_FLOAT_EQ(played_.sounds.begin()->second, 0.4f);
}

TEST_F(AudioManagerTest, SoundsStopByNameOrByCategory) {
    Make();
    AudioManager::PlaySound("portal_hum");
    AudioManager::PlaySound("click");
    AudioManager::PlaySound("voice", 1.0f, "Voice");
    AudioManager::StopSound("portal_hum", 0.1f);
    EXPECT_EQ(played_.calls.back(), "StopSound 1 0.100000");
    AudioManager::StopCategory(AudioManager::kSoundCategory);
    EXPECT_EQ(played_.sounds.size(), 1u);
    // Handles 1 and 2 were the hum and the click. The voice was started in a category of its own,
    // so it outlives the stop of the sound category.
    EXPECT_TRUE(played_.sounds.contains(3));
}

}  // namespace

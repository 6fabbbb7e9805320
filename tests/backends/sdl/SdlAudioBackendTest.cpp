/*
 * Opens the audio backend and plays a WAV built in memory, served by name through a resolver, both
 * as a sound and as music; a name the resolver doesn't know must fail quietly, with handle 0 or
 * false.
 */
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "backends/sdl/SdlAudioBackend.h"

namespace {

// A second of 16-bit mono silence as a WAV file.
std::string SilentWav() {
    const std::uint32_t rate = 22050;
    const std::uint32_t dataBytes = rate * 2;
    std::string wav;
    // Copies the number's bytes as memory holds them, which is WAV's little-endian order on a
    // little-endian machine.
    auto put32 = [&wav](std::uint32_t v) { wav.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [&wav](std::uint16_t v) { wav.append(reinterpret_cast<const char*>(&v), 2); };
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus 44100 of
    // data, gives 44136.
    put32(36 + dataBytes);
    wav += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    wav += "data";
    put32(dataBytes);
    wav.append(dataBytes, '\0');
    return wav;
}

TEST(SdlAudioBackendTest, PlaysKnownSoundsAndIsSilentForMissingOnes) {
    backends::SdlAudioBackend audio;
    ASSERT_TRUE(audio.Open()) << "the dummy audio driver should open";
    const std::string wav = SilentWav();
    audio.SetResolver([&wav](const std::string& name) -> std::optional<std::string> {
        if (name == "coin_pick") return wav;
        return std::nullopt;
    });
    const int handle = audio.PlaySound("coin_pick", 0.5f);
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(audio.IsSoundPlaying(handle));
    audio.SetSoundVolume(handle, 0.2f);
    audio.StopSound(handle, 0.0f);
    EXPECT_FALSE(audio.IsSoundPlaying(handle));
    EXPECT_EQ(audio.PlaySound("no_such_sound", 1.0f), 0);
    EXPECT_FALSE(audio.PlayMusic("no_such_music", 0.0f, 1.0f));
    EXPECT_TRUE(audio.PlayMusic("coin_pick", 0.0f, 1.0f));
    EXPECT_TRUE(audio.MusicPosition().has_value());
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPosition().has_value());
}

}  // namespace

/*
 * Keeps one track name and position between switching music off and on. Stop has to run while the
 * track can still be read, and Resume uses the record up.
 */
#include "screens/pause/SceneMusic.h"

#include <string>

#include "engine/audio/AudioManager.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

struct State {
    // Run: the track switched off and where.
    std::string name;
    float position = 0.0f;
};
RManagerState<State> state("SceneMusic");

}  // namespace

void SceneMusic::Stop() {
    state->name = engine::AudioManager::GetMusicName();
    state->position = engine::AudioManager::GetMusicPosition();
}

void SceneMusic::Resume() {
    const std::string current = engine::AudioManager::GetMusicName();
    // An empty record plays nothing, and a different track already playing is left alone.
    if (!state->name.empty() && (current.empty() || current == state->name))
        engine::AudioManager::PlayMusic(state->name, 1.0f, 0.0f, state->position);
    state->name.clear();
}

}  // namespace Ruvan

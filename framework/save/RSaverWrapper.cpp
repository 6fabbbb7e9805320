/*
 * Keeps one open save file in process-wide state and routes reads, changes and deletions of keys
 * to it; the integer table is read and written beside it. Until a file is open, reads fall back to
 * defaults and changes are dropped. Saving a value changes the cache and then calls FileSync,
 * which writes at once or leaves a timer to do it. HandleNetData can replace the whole open file
 * with a received one.
 */
#include "framework/save/RSaverWrapper.h"

#include <memory>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/services/DataFolder.h"
#include "framework/data/RDataSaver.h"
#include "framework/singletons/RManagerState.h"
#include "framework/timers/RTimerManager.h"
#include "framework/utils/RUtils.h"

namespace Ruvan {
namespace {

// Process-long: the store opens once, at (Loading, Enter).
struct State {
    // Empty until Init, LoadFromString or HandleNetData fills it; StoreFile reports the empty case
    // as null.
    std::optional<RCachedFile> _File;
    std::shared_ptr<RTimer> _SaveTimer;  // the deferred write
    float _SaveTS = 0.0f;                // real time of the last write
};
RManagerState<State> state("RSaverWrapper");

}  // namespace

RCachedFile* RSaverWrapper::StoreFile() {
    return state->_File ? &*state->_File : nullptr;
}

std::filesystem::path RSaverWrapper::PathOf(const char* fileName) {
    return engine::DataFolder::Path() / fileName;
}

bool RSaverWrapper::RequireOpen(const std::string& key) {
    if (state->_File) return true;
    engine::Log::Warning("save store: " + key + " is not saved, the store is not open yet");
    return false;
}

void RSaverWrapper::Init() {
    state->_File = RCachedFile::Open(PathOf(_FileName));
    LoadFile();
}

void RSaverWrapper::LoadFile() {
    RDataSaver::saveData() = RSaveData::ReadFile(PathOf(_FileNameNew));
}

void RSaverWrapper::SaveFile() {
    RDataSaver::saveData().WriteFile(PathOf(_FileNameNew));
}

void RSaverWrapper::FileSync() {
    if (!state->_File) return;
    const float now = engine::Time::RealtimeSinceStartup();
    // With a last write at 10.00, a request at 10.05 is inside the 0.1 s gap and sets a timer.
    // That timer's 0.15 s delay is longer than the gap, so its own call finds the gap passed
    // unless another write came in between.
    if (now - state->_SaveTS > kMinWriteGap) {
        state->_SaveTS = now;
        state->_File->Sync();
        // A deferred write already under way is left to run; it simply syncs once more.
        state->_SaveTimer = nullptr;
        return;
    }
    // One pending timer is enough: it writes the cache as it stands when it fires, later saves
    // included.
    if (state->_SaveTimer && !state->_SaveTimer->GetClearFlag()) return;
    state->_SaveTimer = RTimerManager::AddTimer(
        kDeferredWriteDelay, [] { FileSync(); }, nullptr, {}, 1, true);
}

void RSaverWrapper::Clear() {
    if (state->_File) state->_File->Clear();
}

void RSaverWrapper::DeleteKey(const std::string& key) {
    if (state->_File) state->_File->DeleteKey(key);
}

bool RSaverWrapper::KeyExists(const std::string& key) {
    return state->_File && state->_File->KeyExists(key);
}

std::string RSaverWrapper::GetString() {
    if (!state->_File) return {};
    const std::string bytes = state->_File->Bytes();
    return RUtils::Base64Encrypting(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void RSaverWrapper::LoadFromString(const std::string& str) {
    auto file = RCachedFile::FromBytes(str);
    if (!file) {
        engine::Log::Error("save store: the text is not a save record; the store is unchanged");
        return;
    }
    // A record built from bytes gets its path here, so that a later Sync goes to the store's own
    // file.
    file->SetPath(PathOf(_FileName));
    state->_File = std::move(*file);
}

bool RSaverWrapper::HandleNetData(const std::string& str, DataKeyEnum key, bool biggerIsNew) {
    const auto bytes = RUtils::Base64Decrypting(str);
    if (!bytes) return false;
    auto received =
        RCachedFile::FromBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!received) return false;
    const auto& types = RDataSaver::_DataTypeDic();
    if (!types) return false;
    const auto type = types->find(key);
    if (type == types->end()) return false;

    const std::string name = RDataKey::Name(key);
    // The comparison is strict, so a tie keeps the local store: with biggerIsNew, 12 received
    // against 10 replaces it and 10 against 10 does not.
    const auto isNewer = [biggerIsNew](auto theirs, auto ours) {
        return biggerIsNew ? theirs > ours : theirs < ours;
    };
    bool newer = false;
    switch (type->second) {
        case DataTypeEnum::Int:
            // A key absent from the received copy is compared as 0.
            newer = isNewer(received->Load<std::int32_t>(name, 0), RDataSaver::GetInt(key));
            break;
        case DataTypeEnum::Long:
            newer = isNewer(received->Load<std::int64_t>(name, 0), RDataSaver::GetLong(key));
            break;
        case DataTypeEnum::Float:
            newer = isNewer(received->Load<float>(name, 0.0f), RDataSaver::GetFloat(key));
            break;
        default:
            return false;
    }
    if (!newer) return false;
    received->SetPath(PathOf(_FileName));
    // The received file is taken whole, not merged: one number decides for every key in the store.
    state->_File = std::move(*received);
    FileSync();
    return true;
}

}  // namespace Ruvan

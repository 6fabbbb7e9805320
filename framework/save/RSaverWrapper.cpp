#include "framework/save/RSaverWrapper.h"

#include "engine/core/Clock.h"
#include "engine/services/DataFolder.h"
#include "framework/data/RDataSaver.h"
#include "framework/timers/RTimerManager.h"
#include "framework/utils/RUtils.h"

namespace Ruvan {

std::filesystem::path RSaverWrapper::PathOf(const char* fileName) {
    return engine::DataFolder::Path() / fileName;
}

bool RSaverWrapper::RequireOpen(const std::string& key) {
    if (_File) return true;
    engine::Log::Warning("save store: " + key + " is not saved, the store is not open yet");
    return false;
}

void RSaverWrapper::Init() {
    _File = RCachedFile::Open(PathOf(_FileName));
    LoadFile();
}

void RSaverWrapper::LoadFile() {
    RDataSaver::saveData = RSaveData::ReadFile(PathOf(_FileNameNew));
}

void RSaverWrapper::SaveFile() {
    RDataSaver::saveData.WriteFile(PathOf(_FileNameNew));
}

void RSaverWrapper::FileSync() {
    if (!_File) return;
    const float now = engine::Time::RealtimeSinceStartup();
    if (now - _SaveTS > kMinWriteGap) {
        _SaveTS = now;
        _File->Sync();
        // A deferred write already under way is left to run; it simply syncs once more.
        _SaveTimer = nullptr;
        return;
    }
    if (_SaveTimer && !_SaveTimer->GetClearFlag()) return;
    _SaveTimer = RTimerManager::AddTimer(
        kDeferredWriteDelay, [] { FileSync(); }, nullptr, {}, 1, true);
}

void RSaverWrapper::Clear() {
    if (_File) _File->Clear();
}

void RSaverWrapper::DeleteKey(const std::string& key) {
    if (_File) _File->DeleteKey(key);
}

bool RSaverWrapper::KeyExists(const std::string& key) {
    return _File && _File->KeyExists(key);
}

std::string RSaverWrapper::GetString() {
    if (!_File) return {};
    const std::string bytes = _File->Bytes();
    return RUtils::Base64Encrypting(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void RSaverWrapper::LoadFromString(const std::string& str) {
    auto file = RCachedFile::FromBytes(str);
    if (!file) {
        engine::Log::Error("save store: the text is not a save record; the store is unchanged");
        return;
    }
    file->SetPath(PathOf(_FileName));
    _File = std::move(*file);
}

bool RSaverWrapper::HandleNetData(const std::string& str, DataKeyEnum key, bool biggerIsNew) {
    const auto bytes = RUtils::Base64Decrypting(str);
    if (!bytes) return false;
    auto received =
        RCachedFile::FromBytes(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!received) return false;
    const auto& types = RDataSaver::_DataTypeDic;
    if (!types) return false;
    const auto type = types->find(key);
    if (type == types->end()) return false;

    const std::string name = RDataKey::Name(key);
    const auto isNewer = [biggerIsNew](auto theirs, auto ours) {
        return biggerIsNew ? theirs > ours : theirs < ours;
    };
    bool newer = false;
    switch (type->second) {
        case DataTypeEnum::Int:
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
    _File = std::move(*received);
    FileSync();
    return true;
}

void RSaverWrapper::ResetStatics() {
    _File.reset();
    _SaveTimer = nullptr;
    _SaveTS = 0.0f;
}

}  // namespace Ruvan

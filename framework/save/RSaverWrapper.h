#pragma once

#include <filesystem>
#include <string>

#include "engine/services/Log.h"
#include "framework/save/RCachedFile.h"
#include "framework/save/RDataKey.h"

namespace Ruvan {

// The save store's file: a cache of typed values by key, opened at (Loading, Enter) and written
// whole, at most once per 0.1 s of real time plus one deferred write; and the legacy integer table.
class RSaverWrapper {
  public:
    static constexpr const char* _FileName = "Data.dat";
    static constexpr const char* _FileNameNew = "NewData.dat";
    static constexpr float kMinWriteGap = 0.1f;
    static constexpr float kDeferredWriteDelay = 0.15f;

    // Opens "Data.dat" from the data folder into the cache, then reads the integer table.
    static void Init();
    // The integer table from "NewData.dat" (a missing or damaged file gives an empty one).
    static void LoadFile();
    static void SaveFile();

    static bool IsOpen() { return StoreFile() != nullptr; }

    // The default when no store is open or the key is absent.
    template <typename T>
    static T Load(const std::string& key, const T& defaultValue) {
        const RCachedFile* file = StoreFile();
        return file != nullptr ? file->Load<T>(key, defaultValue) : defaultValue;
    }
    // Into the cache, then a write is requested.
    template <typename T>
    static void Save(const std::string& key, const T& value) {
        if (!RequireOpen(key)) return;
        StoreFile()->Save<T>(key, value);
        FileSync();
    }
    static void Save() { FileSync(); }

    // Writes the cache at once when more than 0.1 s of real time has passed since the last write;
    // otherwise makes sure one deferred write is pending.
    static void FileSync();

    static void Clear();
    static void DeleteKey(const std::string& key);
    static bool KeyExists(const std::string& key);

    // The file's bytes as standard Base64; empty text when there are none.
    static std::string GetString();
    // The cache becomes the record in the text; nothing is written.
    static void LoadFromString(const std::string& str);
    static std::string SaveDataToJson() { return {}; }

    // Takes a received copy of the store (Base64) in place of the local one when its value of a
    // configured number is newer: greater with biggerIsNew, else smaller. False for anything it
    // cannot decode or compare.
    static bool HandleNetData(const std::string& str, DataKeyEnum key, bool biggerIsNew);

  private:
    static std::filesystem::path PathOf(const char* fileName);
    static bool RequireOpen(const std::string& key);
    // The open store's cache, or null before Init.
    static RCachedFile* StoreFile();
};

}  // namespace Ruvan

// The save store: "Data.dat" opened as the game opens it, written back and opened again; the same
// bytes as a text (LoadFromString) and as a received copy (HandleNetData); and the legacy integer
// table "NewData.dat".

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "framework/data/RDataSaver.h"
#include "framework/save/RCachedFile.h"
#include "framework/save/RDataConfig.h"
#include "framework/save/RSaveData.h"
#include "framework/save/RSaverWrapper.h"
#include "framework/singletons/RManagerRegistry.h"
#include "framework/timers/RTimerManager.h"
#include "framework/utils/RUtils.h"
#include "fuzz/FuzzTarget.h"

namespace {

void ReadEveryValue(const Ruvan::RCachedFile& file) {
    // Empty bytes stand for an empty object here, because json::parse throws on an empty string.
    // It also throws on anything else that is not JSON, so a file that opens must hold bytes that
    // parse.
    const nlohmann::json values = nlohmann::json::parse(file.Bytes().empty() ? "{}" : file.Bytes());
    for (const auto& [key, value] : values.items()) {
        // Each key is read as all six types, so that most reads ask for a type the stored value
        // does not have.
        file.Load<bool>(key, false);
        file.Load<std::int32_t>(key, 0);
        file.Load<std::int64_t>(key, 0);
        file.Load<float>(key, 0.0f);
        file.Load<std::string>(key, "");
        file.Load<Ruvan::RDateTime>(key, Ruvan::RDateTime{});
    }
}

// The comparison is with the bytes the opened store holds, not with the input, which opening may
// have changed. When Sync fails there is nothing written to compare, and the run goes on to the
// next part.
void OpenWriteAndOpenAgain(std::string_view input) {
    const auto path = fuzz::FuzzEnvironment::Get().WriteDataFile(Ruvan::RSaverWrapper::_FileName, input);
    const Ruvan::RCachedFile file = Ruvan::RCachedFile::Open(path);
    ReadEveryValue(file);
    if (!file.Sync()) return;
    const Ruvan::RCachedFile again = Ruvan::RCachedFile::Open(path);
    fuzz::FuzzEnvironment::Require(again.Bytes() == file.Bytes(), "a written store opens as it was");
}

void TakeAsTextAndCopy(std::string_view input) {
    engine::Runtime runtime;
    Ruvan::RManagerRegistry::ResetAll();
    auto config = std::make_shared<Ruvan::RDataConfig>();
    // The subscript alone adds a default entry for this key, the one both received copies below
    // are handed in under.
    config->intDataDic[Ruvan::DataKeyEnum::None];
    Ruvan::RDataSaver::UseDataConfig(config);
    Ruvan::RSaverWrapper::Init();
    Ruvan::RSaverWrapper::LoadFromString(std::string(input));
    Ruvan::RSaverWrapper::HandleNetData(std::string(input), Ruvan::DataKeyEnum::None, true);
    const std::vector<std::uint8_t> bytes(input.begin(), input.end());
    // The copy is sent twice: above as the raw input with the flag true, here as Base64 of the
    // same bytes with the flag false.
    Ruvan::RSaverWrapper::HandleNetData(Ruvan::RUtils::Base64Encrypting(bytes), Ruvan::DataKeyEnum::None,
                                        false);
    Ruvan::RSaverWrapper::GetString();
    Ruvan::RManagerRegistry::ResetAll();
}

// The table is read by two routes, from text and from a file. The file is read even when the text
// did not parse.
void ReadIntegerTable(std::string_view input) {
    const auto table = Ruvan::RSaveData::FromJson(input, Ruvan::RSaverWrapper::_FileNameNew);
    if (table) {
        const auto again = Ruvan::RSaveData::FromJson(table->ToJson(), Ruvan::RSaverWrapper::_FileNameNew);
        fuzz::FuzzEnvironment::Require(again && again->IntDic == table->IntDic,
                                       "a written integer table reads back as it was");
    }
    Ruvan::RSaveData::ReadFile(
        fuzz::FuzzEnvironment::Get().WriteDataFile(Ruvan::RSaverWrapper::_FileNameNew, input));
}

}  // namespace

STONETOWER_FUZZ_TARGET(input) {
    OpenWriteAndOpenAgain(input);
    TakeAsTextAndCopy(input);
    ReadIntegerTable(input);
}

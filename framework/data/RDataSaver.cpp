/*
 * Serves the game's data tables and its saved key-value pairs through static methods over one
 * shared state. A status change opens the store, then fills the dictionaries row by row from their
 * assets, and only then is passed on as handled. Typed getters and setters look a key up in the
 * configuration's map for that type and go straight to the store when it has no entry there.
 * UseDataConfig has to run before those lookups can find anything, since until then every key
 * counts as not configured.
 */
#include "framework/data/RDataSaver.h"

#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "framework/save/RDataConfig.h"
#include "framework/save/RLocalClock.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

// All of it is process-long: the tables are filled once, and the store stays open.
struct State {
    // Each dictionary gets the same asset name that FillTable later loads its rows by.
    RTableDictionary<RHitObjectDataData> RHitObjectDataDic{RHitObjectData::kAssetName};
    RTableDictionary<RUnitDataData> RUnitDataDic{RUnitData::kAssetName};
    RTableDictionary<RItemDataData> RItemDataDic{RItemData::kAssetName};
    RTableDictionary<RItemPoolDataData> RItemPoolDataDic{RItemPoolData::kAssetName};
    RTableDictionary<RLevelDataData> RLevelDataDic{RLevelData::kAssetName};
    RTableDictionary<RGameEventDataData> RGameEventDataDic{RGameEventData::kAssetName};
    engine::Event<> TablesLoadedAction;
    engine::Event<DataKeyEnum, bool> DataChangedAction;
    // Null until a configuration is put in use.
    std::shared_ptr<RDataConfig> DataConfig;
    // Has no value until a configuration is read; it then maps each key read so far to its type,
    // which is how a key configured twice is noticed.
    std::optional<std::map<DataKeyEnum, DataTypeEnum>> _DataTypeDic;
    RSaveData saveData;
};
RManagerState<State> state("RDataSaver");

template <typename Table>
void FillTable(RTableDictionary<typename Table::RowType>& dictionary) {
    // Clearing comes first, so a missing or empty asset leaves no rows from an earlier fill
    // behind.
    dictionary.Clear();
    const std::shared_ptr<Table> table = RAssetManager::LoadConfig<Table>(Table::kAssetName);
    if (!table || table->dataArray.empty()) return;
    // The file rows go along with the data so that messages can name the row an entry came from.
    dictionary.Fill(table->dataArray, table->sourceRows);
}

// The configured entry of the key in one of the configuration's maps, or null.
template <typename Data>
Data* Configured(std::map<DataKeyEnum, Data> RDataConfig::*map, DataKeyEnum key) {
    if (!state->DataConfig) return nullptr;
    // The member pointer selects the map, so one lookup serves every value type and the timers.
    auto& entries = (*state->DataConfig).*map;
    const auto it = entries.find(key);
    // The pointer leads into the configuration's own map, so it is good only while that
    // configuration is alive and the entry stays in it.
    return it == entries.end() ? nullptr : &it->second;
}

// Only the map of the requested type is searched. A key configured as a float but asked for as an
// integer therefore counts as not configured: it is logged and read from the store under its name.
template <typename T, typename Data>
T Get(std::map<DataKeyEnum, Data> RDataConfig::*map, DataKeyEnum key, const T& fallback) {
    if (const Data* data = Configured(map, key)) return data->currValue;
    RDataSaver::LogNotInConfig(key);
    return RSaverWrapper::Load<T>(RDataKey::Name(key), fallback);
}

// Mirrors Get: a configured entry does its own saving, while any other value is written under the
// key's name and no copy is kept in memory here.
template <typename T, typename Data>
void Set(std::map<DataKeyEnum, Data> RDataConfig::*map, DataKeyEnum key, const T& value) {
    if (Data* data = Configured(map, key)) {
        data->Save(value);
        return;
    }
    RDataSaver::LogNotInConfig(key);
    RSaverWrapper::Save<T>(RDataKey::Name(key), value);
}

}  // namespace

RTableDictionary<RHitObjectDataData>& RDataSaver::RHitObjectDataDic() {
    return state->RHitObjectDataDic;
}
RTableDictionary<RUnitDataData>& RDataSaver::RUnitDataDic() {
    return state->RUnitDataDic;
}
RTableDictionary<RItemDataData>& RDataSaver::RItemDataDic() {
    return state->RItemDataDic;
}
RTableDictionary<RItemPoolDataData>& RDataSaver::RItemPoolDataDic() {
    return state->RItemPoolDataDic;
}
RTableDictionary<RLevelDataData>& RDataSaver::RLevelDataDic() {
    return state->RLevelDataDic;
}
RTableDictionary<RGameEventDataData>& RDataSaver::RGameEventDataDic() {
    return state->RGameEventDataDic;
}
engine::Event<>& RDataSaver::TablesLoadedAction() {
    return state->TablesLoadedAction;
}
engine::Event<DataKeyEnum, bool>& RDataSaver::DataChangedAction() {
    return state->DataChangedAction;
}
// Hands out the pointer itself, so assigning through it swaps the configuration without reading
// any values; UseDataConfig does both.
std::shared_ptr<RDataConfig>& RDataSaver::DataConfig() {
    return state->DataConfig;
}
std::optional<std::map<DataKeyEnum, DataTypeEnum>>& RDataSaver::_DataTypeDic() {
    return state->_DataTypeDic;
}
RSaveData& RDataSaver::saveData() {
    return state->saveData;
}

void RDataSaver::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) RSaverWrapper::Init();
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Stay) FillTables();
    // Sent last, so whoever waits for this signal finds the store opened or the tables filled for
    // that phase.
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RDataSaver::FillTables() {
    FillTable<RHitObjectData>(state->RHitObjectDataDic);
    FillTable<RUnitData>(state->RUnitDataDic);
    FillTable<RItemData>(state->RItemDataDic);
    FillTable<RItemPoolData>(state->RItemPoolDataDic);
    FillTable<RLevelData>(state->RLevelDataDic);
    FillTable<RGameEventData>(state->RGameEventDataDic);
    // Logs each table's name with its row count; a count of 0 points to a missing or empty asset.
    engine::Log::Info(engine::Format(
        "RDataSaver: tables filled: {0} {1}, {2} {3}, {4} {5}, {6} {7}, {8} {9}, {10} {11}",
        state->RHitObjectDataDic.TableName(), state->RHitObjectDataDic.size(),
        state->RUnitDataDic.TableName(), state->RUnitDataDic.size(), state->RItemDataDic.TableName(),
        state->RItemDataDic.size(), state->RItemPoolDataDic.TableName(), state->RItemPoolDataDic.size(),
        state->RLevelDataDic.TableName(), state->RLevelDataDic.size(), state->RGameEventDataDic.TableName(),
        state->RGameEventDataDic.size()));
    // Raised after the last table, because listeners may read rows from any of the six.
    state->TablesLoadedAction.Invoke();
}

bool RDataSaver::GetBool(DataKeyEnum key) {
    return Get(&RDataConfig::boolDataDic, key, false);
}
std::int32_t RDataSaver::GetInt(DataKeyEnum key) {
    return Get(&RDataConfig::intDataDic, key, std::int32_t{0});
}
std::int64_t RDataSaver::GetLong(DataKeyEnum key) {
    // The type of the fallback decides the type read from the store, so a plain 0 would make this
    // a 32-bit read.
    return Get(&RDataConfig::longDataDic, key, std::int64_t{0});
}
float RDataSaver::GetFloat(DataKeyEnum key) {
    return Get(&RDataConfig::floatDataDic, key, 0.0f);
}
std::string RDataSaver::GetString(DataKeyEnum key) {
    return Get(&RDataConfig::stringDataDic, key, std::string());
}
RDateTime RDataSaver::GetDateTime(DataKeyEnum key) {
    // The clock is read on every call, even for a configured key, so an absent key can give a
    // different time on each read.
    return Get(&RDataConfig::dateTimeDataDic, key, RLocalClock::Now());
}

void RDataSaver::SetBool(DataKeyEnum key, bool value) {
    Set(&RDataConfig::boolDataDic, key, value);
}
void RDataSaver::SetInt(DataKeyEnum key, std::int32_t value) {
    Set(&RDataConfig::intDataDic, key, value);
}
void RDataSaver::SetLong(DataKeyEnum key, std::int64_t value) {
    Set(&RDataConfig::longDataDic, key, value);
}
void RDataSaver::SetFloat(DataKeyEnum key, float value) {
    Set(&RDataConfig::floatDataDic, key, value);
}
void RDataSaver::SetString(DataKeyEnum key, const std::string& value) {
    Set(&RDataConfig::stringDataDic, key, value);
}
void RDataSaver::SetDateTime(DataKeyEnum key, RDateTime value) {
    Set(&RDataConfig::dateTimeDataDic, key, value);
}

// The timer belongs to the configuration: callers must not delete it, nor keep it after another
// configuration is put in use.
RDataTimer* RDataSaver::GetDataTimer(DataKeyEnum key) {
    if (RDataTimer* timer = Configured(&RDataConfig::dataTimerDic, key)) return timer;
    LogNotInConfig(key);
    return nullptr;
}

void RDataSaver::LogNotInConfig(DataKeyEnum key) {
    engine::Log::Warning(RDataKey::Name(key) + "没有在RDataConfig中配置！");
}

void RDataSaver::LogDataString() {
    engine::Log::Warning(GetDataString());
}

bool RDataSaver::HandleNetData(const std::string& data, DataKeyEnum key, bool biggerIsNew) {
    // The wrapper decides whether the received copy wins; the notice below follows only when it
    // was taken.
    const bool taken = RSaverWrapper::HandleNetData(data, key, biggerIsNew);
    if (taken) NetDataIsNew();
    return taken;
}

void RDataSaver::ReadDataConfig(const std::string& fileName) {
    auto config = RAssetManager::LoadConfig<RDataConfig>(fileName);
    // A failed load keeps the configuration already in use, whereas passing null to UseDataConfig
    // drops it.
    if (!config) return;
    UseDataConfig(std::move(config));
}

void RDataSaver::UseDataConfig(std::shared_ptr<RDataConfig> config) {
    state->DataConfig = std::move(config);
    if (!state->DataConfig) return;
    // Starts from an empty map, so keys of an earlier configuration are not mistaken for
    // duplicates.
    state->_DataTypeDic.emplace();
    // Each value is read under the key its entry names, then answers to its map key.
    const auto readAll = [](auto& entries, DataTypeEnum type, auto&& beforeLoad, auto&& afterLoad) {
        for (auto& [key, data] : entries) {
            beforeLoad(data);
            data.Load(data.defaultValue);
            data.key = key;
            // Keys are unique within one map, so a refusal means that a map of another type
            // already holds this key. With a key in both the bool and the int map, the bool pass
            // records it and the int pass stops here, naming both types.
            if (!state->_DataTypeDic->emplace(key, type).second) {
                engine::Log::Error("save store configuration: the key " + RDataKey::Name(key) +
                                   " is configured as " +
                                   std::string(RDataKey::TypeName(state->_DataTypeDic->at(key))) +
                                   " and as " + std::string(RDataKey::TypeName(type)) + "; reading stopped");
                return false;
            }
            afterLoad(key, data);
        }
        return true;
    };
    const auto nothing = [](auto&&...) {};
    // Runs before Load, which receives defaultValue, so a default set in the asset for a date-time
    // has no effect.
    const auto dateDefault = [](RDateTimeData& data) { data.defaultValue = DefaultDateTime; };
    // Copies each integer into the legacy table as soon as it has been loaded.
    const auto keepInt = [](DataKeyEnum key, RIntData& data) {
        state->saveData.IntDic[key] = data.currValue;
    };
    // The chain stops at the first failed map: a conflict found among the integers leaves the long
    // and string values unread.
    const bool read =
        readAll(state->DataConfig->boolDataDic, DataTypeEnum::Bool, nothing, nothing) &&
        readAll(state->DataConfig->dateTimeDataDic, DataTypeEnum::Datetime, dateDefault, nothing) &&
        readAll(state->DataConfig->floatDataDic, DataTypeEnum::Float, nothing, nothing) &&
        readAll(state->DataConfig->intDataDic, DataTypeEnum::Int, nothing, keepInt) &&
        readAll(state->DataConfig->longDataDic, DataTypeEnum::Long, nothing, nothing) &&
        readAll(state->DataConfig->stringDataDic, DataTypeEnum::String, nothing, nothing);
    if (!read) return;
    // Timers are not loaded here and take no part in the duplicate check; they only learn the key
    // they are stored under.
    for (auto& [key, timer] : state->DataConfig->dataTimerDic)
        timer.executeTSKey = key;
}

}  // namespace Ruvan

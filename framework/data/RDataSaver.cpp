#include "framework/data/RDataSaver.h"

#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "framework/assets/RAssetManager.h"
#include "framework/save/RDataConfig.h"
#include "framework/save/RLocalClock.h"
#include "framework/signals/GameStatusHandleFinishSignal.h"
#include "framework/signals/Signals.h"

namespace Ruvan {
namespace {

template <typename Table>
void FillTable(RTableDictionary<typename Table::RowType>& dictionary) {
    dictionary.Clear();
    const std::shared_ptr<Table> table = RAssetManager::LoadConfig<Table>(Table::kAssetName);
    if (!table || table->dataArray.empty()) return;
    dictionary.Fill(table->dataArray, table->sourceRows);
}

// The configured entry of the key in one of the configuration's maps, or null.
template <typename Data>
Data* Configured(std::map<DataKeyEnum, Data> RDataConfig::*map, DataKeyEnum key) {
    if (!RDataSaver::DataConfig) return nullptr;
    auto& entries = (*RDataSaver::DataConfig).*map;
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

template <typename T, typename Data>
T Get(std::map<DataKeyEnum, Data> RDataConfig::*map, DataKeyEnum key, const T& fallback) {
    if (const Data* data = Configured(map, key)) return data->currValue;
    RDataSaver::LogNotInConfig(key);
    return RSaverWrapper::Load<T>(RDataKey::Name(key), fallback);
}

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

void RDataSaver::GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action) {
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Enter) RSaverWrapper::Init();
    if (status == GameStatusEnum::Loading && action == ActionStatusEnum::Stay) FillTables();
    Signals::Get<GameStatusHandleFinishSignal>().Dispatch(status, action);
}

void RDataSaver::FillTables() {
    FillTable<RHitObjectData>(RHitObjectDataDic);
    FillTable<RUnitData>(RUnitDataDic);
    FillTable<RItemData>(RItemDataDic);
    FillTable<RItemPoolData>(RItemPoolDataDic);
    FillTable<RLevelData>(RLevelDataDic);
    FillTable<RGameEventData>(RGameEventDataDic);
    engine::Log::Info(
        engine::Format("RDataSaver: tables filled: {0} {1}, {2} {3}, {4} {5}, {6} {7}, {8} {9}, {10} {11}",
                       RHitObjectDataDic.TableName(), RHitObjectDataDic.size(), RUnitDataDic.TableName(),
                       RUnitDataDic.size(), RItemDataDic.TableName(), RItemDataDic.size(),
                       RItemPoolDataDic.TableName(), RItemPoolDataDic.size(), RLevelDataDic.TableName(),
                       RLevelDataDic.size(), RGameEventDataDic.TableName(), RGameEventDataDic.size()));
    TablesLoadedAction.Invoke();
}

bool RDataSaver::GetBool(DataKeyEnum key) {
    return Get(&RDataConfig::boolDataDic, key, false);
}
std::int32_t RDataSaver::GetInt(DataKeyEnum key) {
    return Get(&RDataConfig::intDataDic, key, std::int32_t{0});
}
std::int64_t RDataSaver::GetLong(DataKeyEnum key) {
    return Get(&RDataConfig::longDataDic, key, std::int64_t{0});
}
float RDataSaver::GetFloat(DataKeyEnum key) {
    return Get(&RDataConfig::floatDataDic, key, 0.0f);
}
std::string RDataSaver::GetString(DataKeyEnum key) {
    return Get(&RDataConfig::stringDataDic, key, std::string());
}
RDateTime RDataSaver::GetDateTime(DataKeyEnum key) {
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
    const bool taken = RSaverWrapper::HandleNetData(data, key, biggerIsNew);
    if (taken) NetDataIsNew();
    return taken;
}

void RDataSaver::ReadDataConfig(const std::string& fileName) {
    auto config = RAssetManager::LoadConfig<RDataConfig>(fileName);
    if (!config) return;
    UseDataConfig(std::move(config));
}

void RDataSaver::UseDataConfig(std::shared_ptr<RDataConfig> config) {
    DataConfig = std::move(config);
    if (!DataConfig) return;
    _DataTypeDic.emplace();
    // Each value is read under the key its entry names, then answers to its map key.
    const auto readAll = [](auto& entries, DataTypeEnum type, auto&& beforeLoad, auto&& afterLoad) {
        for (auto& [key, data] : entries) {
            beforeLoad(data);
            data.Load(data.defaultValue);
            data.key = key;
            if (!_DataTypeDic->emplace(key, type).second) {
                engine::Log::Error("save store configuration: the key " + RDataKey::Name(key) +
                                   " is configured as " +
                                   std::string(RDataKey::TypeName(_DataTypeDic->at(key))) + " and as " +
                                   std::string(RDataKey::TypeName(type)) + "; reading stopped");
                return false;
            }
            afterLoad(key, data);
        }
        return true;
    };
    const auto nothing = [](auto&&...) {};
    const auto dateDefault = [](RDateTimeData& data) { data.defaultValue = DefaultDateTime; };
    const auto keepInt = [](DataKeyEnum key, RIntData& data) { saveData.IntDic[key] = data.currValue; };
    const bool read = readAll(DataConfig->boolDataDic, DataTypeEnum::Bool, nothing, nothing) &&
                      readAll(DataConfig->dateTimeDataDic, DataTypeEnum::Datetime, dateDefault, nothing) &&
                      readAll(DataConfig->floatDataDic, DataTypeEnum::Float, nothing, nothing) &&
                      readAll(DataConfig->intDataDic, DataTypeEnum::Int, nothing, keepInt) &&
                      readAll(DataConfig->longDataDic, DataTypeEnum::Long, nothing, nothing) &&
                      readAll(DataConfig->stringDataDic, DataTypeEnum::String, nothing, nothing);
    if (!read) return;
    for (auto& [key, timer] : DataConfig->dataTimerDic)
        timer.executeTSKey = key;
}

void RDataSaver::ResetStatics() {
    RHitObjectDataDic.Clear();
    RUnitDataDic.Clear();
    RItemDataDic.Clear();
    RItemPoolDataDic.Clear();
    RLevelDataDic.Clear();
    RGameEventDataDic.Clear();
    TablesLoadedAction.Clear();
    DataChangedAction.Clear();
    DataConfig.reset();
    _DataTypeDic.reset();
    saveData = {};
    RSaverWrapper::ResetStatics();
}

}  // namespace Ruvan

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/data/RDataTables.h"
#include "framework/data/RTableDictionary.h"
#include "framework/save/RDataKey.h"
#include "framework/save/RDateTime.h"
#include "framework/save/RSaveData.h"
#include "framework/save/RSaverWrapper.h"
#include "framework/singletons/RInstanceMono.h"
#include "framework/status/GameStatusEnum.h"

namespace Ruvan {

class RDataConfig;
class RDataTimer;

// The home of the six data tables and of the key-value save store. The tables are filled once, at
// (Loading, Stay), and read-only afterwards; every subsystem reads rows from them by key. The save
// store opens at (Loading, Enter).
class RDataSaver : public RInstanceMono<RDataSaver> {
  public:
    using RSaverWrapper = Ruvan::RSaverWrapper;
    using SaveData = RSaveData;

    // The six tables by key, in table order. Unit types are plain 32-bit values: the table holds
    // many more types than the unit manager names.
    static RTableDictionary<RHitObjectDataData>& RHitObjectDataDic();
    static RTableDictionary<RUnitDataData>& RUnitDataDic();
    static RTableDictionary<RItemDataData>& RItemDataDic();
    static RTableDictionary<RItemPoolDataData>& RItemPoolDataDic();
    static RTableDictionary<RLevelDataData>& RLevelDataDic();
    static RTableDictionary<RGameEventDataData>& RGameEventDataDic();

    // Raised at (Loading, Stay) once the six tables are filled, before the phase is acknowledged:
    // the game-event manager loads its states from it.
    static engine::Event<>& TablesLoadedAction();

    // The default of every configured date-time: 1 June 2020, midnight.
    inline static const RDateTime DefaultDateTime = RDateTimeText::Make(2020, 6, 1);
    // (key, increased): a configured value that announces its changes has changed.
    static engine::Event<DataKeyEnum, bool>& DataChangedAction();
    static std::shared_ptr<RDataConfig>& DataConfig();
    // The value type of every configured key, once a configuration has been read.
    static std::optional<std::map<DataKeyEnum, DataTypeEnum>>& _DataTypeDic();
    // The legacy integer table ("NewData.dat").
    static RSaveData& saveData();

    // The status listener: opens the save store at (Loading, Enter), fills the tables and loads the
    // game events at (Loading, Stay), and acknowledges every phase at once.
    static void GameStatusChangeHandler(GameStatusEnum status, ActionStatusEnum action);

    // The six tables from their assets, in table order; a table whose asset is missing or empty
    // stays empty. Then TablesLoadedAction.
    static void FillTables();

    // A configured key gives its value in memory; any other key is logged and read from the file
    // (default false, 0, 0, 0, empty, now).
    static bool GetBool(DataKeyEnum key);
    static std::int32_t GetInt(DataKeyEnum key);
    static std::int64_t GetLong(DataKeyEnum key);
    static float GetFloat(DataKeyEnum key);
    static std::string GetString(DataKeyEnum key);
    static RDateTime GetDateTime(DataKeyEnum key);
    // A configured key saves through its entry (bounds, change notice); any other key is logged and
    // written to the file as it is.
    static void SetBool(DataKeyEnum key, bool value);
    static void SetInt(DataKeyEnum key, std::int32_t value);
    static void SetLong(DataKeyEnum key, std::int64_t value);
    static void SetFloat(DataKeyEnum key, float value);
    static void SetString(DataKeyEnum key, const std::string& value);
    static void SetDateTime(DataKeyEnum key, RDateTime value);

    // The configured timer of the key, or null (logged).
    static RDataTimer* GetDataTimer(DataKeyEnum key);
    static void LogNotInConfig(DataKeyEnum key);

    static std::string GetDataString() { return RSaverWrapper::GetString(); }
    static void LogDataString();
    static bool HandleNetData(const std::string& data, DataKeyEnum key, bool biggerIsNew);
    // Called when a received copy has replaced the store.
    static void NetDataIsNew() {}

    // Loads the configuration asset of that name and reads every configured value from the store.
    static void ReadDataConfig(const std::string& fileName);
    // The same for a configuration at hand. A key configured under two value types stops the
    // reading with a logged error.
    static void UseDataConfig(std::shared_ptr<RDataConfig> config);
};

}  // namespace Ruvan

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/AssetFile.h"
#include "engine/content/AssetType.h"
#include "framework/save/RData.h"
#include "framework/save/RDataKey.h"
#include "framework/save/RDataTimer.h"

namespace Ruvan {

// The configured keys of the save store: a default, bounds and change notice per key, and the
// persisted timers, each map keyed by the save key.
//
// As a configuration asset (JSON):
//   {"intDataDic": {"None": {"key": "None", "defaultValue": 0, "boardcastChange": true,
//                            "minValue": 0, "maxValue": 100}},
//    "dataTimerDic": {"None": {"timerType": 0, "refreshInterval": 1, "executeInterval": 3600,
//                              "executeTimeList": [{"day": 0, "hours": 8, "minutes": 0}],
//                              "refreshReturnType": 0}}}
// Date-times are written as "2020-06-01T00:00:00". Every map and field may be left out.
class RDataConfig {
  public:
    std::map<DataKeyEnum, RBoolData> boolDataDic;
    std::map<DataKeyEnum, RDateTimeData> dateTimeDataDic;
    std::map<DataKeyEnum, RFloatData> floatDataDic;
    std::map<DataKeyEnum, RIntData> intDataDic;
    std::map<DataKeyEnum, RLongData> longDataDic;
    std::map<DataKeyEnum, RStringData> stringDataDic;
    std::map<DataKeyEnum, RDataTimer> dataTimerDic;

    static constexpr engine::AssetType kAssetType = engine::AssetType::Configs;

    // Null, with a logged error naming the source, when the text is not such a record.
    static std::shared_ptr<RDataConfig> FromJson(std::string_view text, const std::string& source);
    static std::shared_ptr<RDataConfig> FromFile(const engine::AssetFile& file) {
        return FromJson(file.bytes, file.Where());
    }
};

}  // namespace Ruvan

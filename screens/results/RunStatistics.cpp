/*
 * Turns the run's counters into the text table of the result pop-ups. One constant table drives
 * both directions: AddChildren lists the child names a screen needs, and Fill walks the same rows
 * to write a translated label and a value into each. Values are read from RUnitManager at the
 * moment of filling, and time and damage rate go through the public helpers here. A screen has to
 * pass the same withLastHit to both calls.
 */
#include "screens/results/RunStatistics.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "framework/ui/RUIBase.h"
#include "screens/hud/UIGamingMessageBar.h"
#include "units/manager/RUnitManager.h"

namespace Ruvan {
namespace {

// One line of the table: the label's child object, the translation term written into it, and the
// value's child object. The value name is also the key by which ValueOf picks what to show.
struct Row {
    const char* label;
    const char* term;
    const char* value;
};

// In the order the table shows them; the last-hit row is the lose pop-up's alone.
constexpr Row kRows[] = {
    {"LabelProgress", "LABEL_PROGRESS", "TextProgress"},
    {"LabelTime", "LABEL_TIME_USED", "TextTime"},
    {"LabelStartDifficulty", "LABEL_START_DIFFICULTY", "TextStartDifficulty"},
    {"LabelDifficulty", "LABEL_DIFFICULTY", "TextDifficulty"},
    {"LabelLoadCount", "LABEL_LOAD_RUN_COUNT", "TextLoadCount"},
    {"LabelLastHit", "LABEL_LAST_HIT", "TextLastHit"},
    {"LabelKillCount", "LABEL_KILL_COUNT", "TextKillCount"},
    {"LabelDamageAmount", "LABEL_DAMAGE_AMOUNT", "TextDamageAmount"},
    {"LabelCoinCount", "LABEL_GOLD_COUNT", "TextCoinCount"},
    {"LabelPurchaseCount", "LABEL_PURCHASE_COUNT", "TextPurchaseCount"},
};
// Compared with a row's label by content, through string_view, so it must be spelled exactly as in
// the table.
constexpr const char* kLastHitLabel = "LabelLastHit";

// A child that is absent or has no text mesh is passed over, so a screen may hold just part of the
// table.
void SetText(RUIBase& screen, const char* child, const std::string& text) {
    if (engine::SceneObject* object = screen.GetObject(child); object != nullptr)
        if (auto* mesh = object->GetComponent<engine::TextMesh>(); mesh != nullptr) mesh->SetText(text);
}

// The last return has no test of its own and serves the purchase row. A row added to the table
// without a branch here would show the purchase count too.
std::string ValueOf(const Row& row, std::int64_t seconds) {
    const std::string_view value = row.value;
    if (value == "TextProgress")
        return UIGamingMessageBar::GetLevelString(RUnitManager::NewGamePlusCount(),
                                                  RUnitManager::ThisLevelNum(), RUnitManager::ThisWaveNum());
    if (value == "TextTime") return RunStatistics::FormatRunTime(seconds);
    if (value == "TextStartDifficulty") return std::to_string(RUnitManager::StartDifficulty());
    if (value == "TextDifficulty") return std::to_string(RUnitManager::GetRawFlowLevel());
    if (value == "TextLoadCount") return std::to_string(RUnitManager::LoadRunCount());
    if (value == "TextLastHit") return RunStatistics::LastHitName(RUnitManager::KillerUnitType());
    if (value == "TextKillCount") return std::to_string(RUnitManager::KillCount());
    if (value == "TextDamageAmount")
        return std::to_string(RunStatistics::DamageRate(RUnitManager::DamageAmount(), seconds));
    if (value == "TextCoinCount") return std::to_string(RUnitManager::CoinCount());
    return std::to_string(RUnitManager::PurchaseCount());
}

}  // namespace

std::int64_t RunStatistics::RunSeconds() {
    const double elapsed = engine::Time::GetTimeAsDouble() - static_cast<double>(RUnitManager::runTimer());
    // Rounding up makes 61.2 s into 62, which is shown as "1m 2s". The lower bound of 0 covers a
    // start time later than the present clock.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(elapsed)));
}

std::string RunStatistics::FormatRunTime(std::int64_t s) {
    // For 3725 s: 3725 / 3600 is 1 hour, the remainder 125 / 60 is 2 minutes, and 3725 % 60 is 5
    // seconds, giving "1h 2m 5s".
    if (s >= 3600) return engine::Format("{0}h {1}m {2}s", s / 3600, s % 3600 / 60, s % 60);
    if (s >= 60) return engine::Format("{0}m {1}s", s / 60, s % 60);
    return std::to_string(s) + "s";
}

std::int64_t RunStatistics::DamageRate(double damage, std::int64_t seconds) {
    if (seconds <= 0) return 0;
    // The factor is applied before rounding, which keeps two decimals of the rate: 250 damage in 8
    // s is 31.25 per second and gives 3125.
    return static_cast<std::int64_t>(std::nearbyint(damage / static_cast<double>(seconds) * 100.0));
}

std::string RunStatistics::LastHitName(std::int32_t unitType) {
    if (unitType <= 0) return "?";
    const RUnitDataData* row = RDataSaver::RUnitDataDic().TryGet(unitType);
    if (row == nullptr) return "?";
    std::string name = row->Name;
    // Works on a copy, so the data table keeps its spelling; a unit named "Slime" asks for the
    // term "UNIT_NAME_SLIME". The unsigned char parameter matters because toupper is undefined for
    // negative values other than EOF.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return engine::Localization::GetTranslation("UNIT_NAME_" + name);
}

void RunStatistics::Fill(RUIBase& screen, bool withLastHit) {
    // Read once for the whole table, so the time shown and the time the damage is divided by
    // agree.
    const std::int64_t seconds = RunSeconds();
    for (const Row& row : kRows) {
        if (!withLastHit && std::string_view(row.label) == kLastHitLabel) continue;
        SetText(screen, row.label, engine::Localization::GetTranslation(row.term));
        SetText(screen, row.value, ValueOf(row, seconds));
    }
}

void RunStatistics::AddChildren(std::vector<std::string>& children, bool withLastHit) {
    for (const Row& row : kRows) {
        // The same test as in Fill, so the children listed are the ones written.
        if (!withLastHit && std::string_view(row.label) == kLastHitLabel) continue;
        children.emplace_back(row.label);
        children.emplace_back(row.value);
    }
}

}  // namespace Ruvan

/*
 * Sorts the device into a quality tier from its memory, processor frequency and shader level, and
 * keeps the tier in process-long state and in the preferences. Init takes the stored tier if there
 * is one and otherwise measures the device, so the thresholds matter only while the tier is
 * unknown. Either way listeners hear of the tier through the change event, so they must subscribe
 * before Init to catch that first call.
 */
#include "framework/quality/RQuality.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Preferences.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {

STONETOWER_COMPONENT(RQuality, c) {
    c.Field("androidHighMemory", &RQuality::androidHighMemory)
        .Field("androidLowMemory", &RQuality::androidLowMemory)
        .Field("androidHighFrequency", &RQuality::androidHighFrequency)
        .Field("androidLowFrequency", &RQuality::androidLowFrequency)
        .Field("androidHighShaderLevel", &RQuality::androidHighShaderLevel)
        .Field("androidLowShaderLevel", &RQuality::androidLowShaderLevel);
}

namespace {

constexpr const char* kPreference = "RQuality";

// Process-long: the tier is the device's, detected once.
struct State {
    RQuality::QualityEnum _Quality = RQuality::QualityEnum::UnKnown;
    engine::Event<RQuality::QualityEnum> _QualityChangeEvent;
};
RManagerState<State> state("RQuality");

}  // namespace

RQuality::QualityEnum RQuality::GetQuality() {
    return state->_Quality;
}

engine::Event<RQuality::QualityEnum>& RQuality::QualityChangeEvent() {
    return state->_QualityChangeEvent;
}

void RQuality::Init() {
    state->_Quality = static_cast<QualityEnum>(engine::Preferences::GetInt(kPreference, -1));
    if (state->_Quality == QualityEnum::UnKnown) {
        QualityInit();
    } else if (!state->_QualityChangeEvent.Empty()) {
        state->_QualityChangeEvent.Invoke(state->_Quality);
    }
}

// Setting the current tier again neither raises the event nor writes the preference. The state
// changes before the event, so a handler calling GetQuality already sees the new tier.
void RQuality::SetQuality(QualityEnum quality) {
    if (quality == state->_Quality) return;
    state->_Quality = quality;
    if (!state->_QualityChangeEvent.Empty()) state->_QualityChangeEvent.Invoke(quality);
    engine::Preferences::SetInt(kPreference, static_cast<int>(quality));
}

// High needs all three values at or above their high marks, Low all three at or below their low
// marks; any mixture is Mid. With memory marks of 2000 and 4000, m = 4000 and f under its high
// mark gives Mid. High is tested first, so it wins if the marks overlap.
RQuality::QualityEnum RQuality::Classify(int m, int f, int s) const {
    if (m >= androidHighMemory && f >= androidHighFrequency && s >= androidHighShaderLevel)
        return QualityEnum::High;
    if (f <= androidLowFrequency && m <= androidLowMemory && s <= androidLowShaderLevel)
        return QualityEnum::Low;
    return QualityEnum::Mid;
}

void RQuality::QualityInit() {
    const int m = engine::DeviceInfo::SystemMemorySize();
    const int f = engine::DeviceInfo::ProcessorFrequency();
    const int s = engine::DeviceInfo::GraphicsShaderLevel();
    engine::Log::Warning(engine::Format("{0} {1} {2}", m, f, s));
    // Classify never returns UnKnown, so when Init calls this the tier does change, and is
    // announced and stored.
    SetQuality(Instance()->Classify(m, f, s));
    engine::Log::Warning(std::string("QualityInit: ") + std::string(Name(state->_Quality)));
}

std::string_view RQuality::Name(QualityEnum quality) {
    switch (quality) {
        case QualityEnum::High:
            return "High";
        case QualityEnum::Low:
            return "Low";
        case QualityEnum::Mid:
            return "Mid";
        case QualityEnum::UnKnown:
            break;
    }
    return "UnKnown";
}

}  // namespace Ruvan

#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "framework/singletons/RInstanceMono.h"

namespace Ruvan {

// The device's quality tier, detected once per installation from memory, processor frequency and
// shader level, kept in the preference "RQuality" and announced to listeners.
class RQuality : public RInstanceMono<RQuality> {
  public:
    enum class QualityEnum { UnKnown = -1, High = 0, Low = 1, Mid = 2 };

    // Thresholds (memory in MB, frequency in MHz), set on the component in a scene.
    int androidHighMemory = 0;
    int androidLowMemory = 0;
    int androidHighFrequency = 0;
    int androidLowFrequency = 0;
    int androidHighShaderLevel = 30;
    int androidLowShaderLevel = 20;

    void Start() override { Init(); }

    static void Init();
    static QualityEnum GetQuality();
    // Stores, announces and writes the tier when it differs from the current one.
    static void SetQuality(QualityEnum quality);
    static void QualityInit();
    // The tier from the device facts and this component's thresholds.
    QualityEnum Classify(int memory, int frequency, int shaderLevel) const;

    static engine::Event<QualityEnum>& QualityChangeEvent();
    static std::string_view Name(QualityEnum quality);
};

}  // namespace Ruvan

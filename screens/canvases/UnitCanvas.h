#pragma once

#include <cstdint>
#include <memory>
#include <stack>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace Ruvan {

class RUnit;
class UnitHPBar;
class UnitIndicator;

// The canvas laid over the arena: a small health bar over every wounded unit that is not a boss
// (green for the player's side, red for the others) and an arrow at the top or bottom edge for
// every unit off screen above or below. Once a frame after every unit has moved it marks all bars
// and arrows spare, visits the units, and puts those still spare back into two pools; bars and
// arrows are its children, never destroyed. Nothing shows in a safe-house room.
class UnitCanvas : public engine::Component {
  public:
    static constexpr const char* kBarTemplate = "UnitHPBar";
    static constexpr const char* kIndicatorTemplate = "UnitIndicator";
    static constexpr engine::Vector3 kStorePosition{-1000.0f, 0.0f, 0.0f};
    static constexpr float kBarLift = 0.5f;
    static constexpr float kMinUnitHeight = 1.5f;

    // The canvas, once it has started; null before and once it is gone.
    static UnitCanvas* Instance();
    // Where the bars and arrows now stand, for whoever reads the picture (tests, the HUD check).
    static const std::unordered_map<std::int32_t, engine::Ref<UnitHPBar>>& HpBars();
    static const std::unordered_map<std::int32_t, engine::Ref<UnitIndicator>>& Indicators();
    static std::size_t SpareHpBars();
    static std::size_t SpareIndicators();

    void Start() override;
    void LateUpdate() override;

    void UpdateForUnitList(const std::vector<engine::Ref<RUnit>>& units);
    void UpdateHpBarForUnit(RUnit& u);
    void UpdateIndicatorForUnit(RUnit& u);
    UnitHPBar* FetchHPBar();
    UnitIndicator* FetchIndicator();
    void StoreHPBar(UnitHPBar& bar);
    void StoreIndicator(UnitIndicator& arrow);

  private:
    // The canvas-local point of a screen point; false when it cannot be converted.
    bool ScreenToLocal(engine::Vector2 screen, engine::Vector3& local) const;
};

}  // namespace Ruvan

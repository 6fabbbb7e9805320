#pragma once

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "hero/player/RPlayer.h"
#include "items/model/RActiveItem.h"
#include "tests/units/battle/BattleFixture.h"

namespace hud_test {

// The battle fixture's run (the game's content, the HUD open) with a main camera looking straight
// down on the arena: screen up is +z, the view 20 high from z 8 to z 28 (viewport y 0 at z 8).
class HudFixture : public unit_test::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        engine::SceneObject* cam = World().CreateObject("HudCamera");
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 20, 18});
        cam->GetTransform().SetEulerAngles({90, 0, 0});
        camera_ = cam->AddComponent<engine::Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 10.0f;
    }

    // An active item with that id and mana cost.
    static std::shared_ptr<Ruvan::RActiveItem> Item(std::int32_t id, float cost) {
        auto item = std::make_shared<Ruvan::RActiveItem>();
        item->itemType = id;
        item->data.RItemType = id;
        item->data.Name = "Item" + std::to_string(id);
        item->data.Cooldown = cost;
        return item;
    }

    engine::Camera* camera_ = nullptr;
};

}  // namespace hud_test

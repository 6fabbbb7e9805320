#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "framework/data/RDataSaver.h"
#include "framework/timers/RTimerManager.h"
#include "framework/ui/RUIManager.h"
#include "hero/hitobjects/RHitObject.h"
#include "items/drops/DropItemManager.h"
#include "items/model/RItemManager.h"
#include "tests/framework/support/ContentManifest.h"
#include "tests/framework/support/FrameworkFixture.h"
#include "units/manager/RUnitManager.h"
#include "units/unit/RUnit.h"

namespace unit_test {

using engine::Vector3;
using Clan = Ruvan::RUnitManager::ClanTypeEnum;
using MoveType = Ruvan::RHitObjectManager::MoveTypeEnum;

// Names of the sounds played, in order.
class SoundLog final : public engine::AudioBackend {
  public:
    explicit SoundLog(std::vector<std::string>& played) : played_(played) {}
    bool PlayMusic(const std::string&, float, float) override { return false; }
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    int PlaySound(const std::string& name, float) override {
        played_.push_back(name);
        return static_cast<int>(played_.size());
    }
    void StopSound(int, float) override {}
    void SetSoundVolume(int, float) override {}
    bool IsSoundPlaying(int) const override { return false; }

  private:
    std::vector<std::string>& played_;
};

// The game's content (effects, text styles, screens, terms) with the UI root and its layers built
// as at loading, and an audio manager that notes what it plays; every manager's state is that of a
// new process (the framework fixture).
class UnitFixture : public testing_support::FrameworkFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(testing_support::UseContentManifest());
        Ruvan::RTimerManager::Instance();
        Ruvan::RUnitManager::GameStatusChangeHandler(Ruvan::GameStatusEnum::Loading,
                                                     Ruvan::ActionStatusEnum::Enter);
        Ruvan::RUIManager::GameStatusChangeHandler(Ruvan::GameStatusEnum::Loading,
                                                   Ruvan::ActionStatusEnum::Enter);
        World().CreateObject("Audio")->AddComponent<engine::AudioManager>();
        engine::AudioManager::SetBackend(std::make_unique<SoundLog>(played_));
        log_.Clear();
    }

    // A unit's own look: a material taking emission and a second light (its own emission dark
    // grey), and a planar-shadow second material.
    static std::vector<std::shared_ptr<engine::Material>> UnitMaterials() {
        auto body = std::make_shared<engine::Material>("Unit", "Unit");
        body->SetColor("_EmissionColor", {0.1f, 0.1f, 0.1f, 1});
        for (const char* p : {"_EmissionColor", "_SecondLightDir", "_SecondLightBrightness",
                              "_SecondLightColor", "_MainLightBrightness"})
            body->AddProperty(p);
        auto shadow = std::make_shared<engine::Material>("PlanarShadow", "PlanarShadow");
        for (const char* p :
             {"_ShadowDirection", "_ShadowHeight", "_ShadowAlpha", "_ShadowRange", "_ShadowOffset"})
            shadow->AddProperty(p);
        return {body, shadow};
    }

    // A unit of weight 30 and health 100 on one mesh, initialised; with a rigid body and a capsule
    // unless `physical` is false.
    template <typename T = Ruvan::RUnit>
    T* MakeUnit(Vector3 at, Clan clan = Clan::Enemy, bool physical = true) {
        engine::SceneObject* o = World().CreateObject("Unit");
        o->GetTransform().SetPosition(at);
        auto* mesh = o->AddComponent<engine::MeshRenderer>();
        mesh->SetSharedMaterials(UnitMaterials());
        if (physical) {
            o->AddComponent<engine::Rigidbody>();
            o->AddComponent<engine::CapsuleCollider>();
        }
        T* unit = o->AddComponent<T>();
        unit->meshList = {mesh};
        unit->clanType = clan;
        unit->ID = Ruvan::RUnitManager::ID();
        unit->Initialize();
        unit->SetWeight(30.0f);
        unit->SetWeightMultiplier(1.0f);
        unit->SetMaxHP(100.0f);
        unit->SetHP(100.0f);
        return unit;
    }

    // A hit of `damage` from nowhere in particular, flying along +x.
    static Ruvan::RHitObject Hit(float damage, MoveType move = MoveType::Linear) {
        Ruvan::RHitObject hit;
        hit.attackDamage = damage;
        hit.colliderData.moveType = move;
        hit.colliderData.targetCount = 1;
        hit.speed = 10.0f;
        hit.dir = {1, 0, 0};
        return hit;
    }

    static engine::Color Emission(const Ruvan::RUnit& unit) {
        return unit.meshList.front()->GetMaterial(0)->GetColor("_EmissionColor");
    }

    // The world text pop-ups on screen, by text.
    std::vector<engine::SceneObject*> PopupsWithText(const std::string& text) {
        std::vector<engine::SceneObject*> found;
        for (engine::SceneObject* root : World().Roots()) {
            if (!root->ActiveSelf() || root->GetTransform().ChildCount() == 0) continue;
            const auto* mesh = root->GetTransform().GetChild(0)->GetObject().GetComponent<engine::TextMesh>();
            if (mesh != nullptr && mesh->GetText() == text) found.push_back(root);
        }
        return found;
    }
    int PopupCount() {
        int count = 0;
        for (engine::SceneObject* root : World().Roots()) {
            if (!root->ActiveSelf() || root->GetTransform().ChildCount() == 0) continue;
            if (root->GetTransform().GetChild(0)->GetObject().GetComponent<engine::TextMesh>() != nullptr &&
                (root->GetName() == "TextPopup" || root->GetName() == "TextPopupCritical"))
                ++count;
        }
        return count;
    }

    // Frames of `dt` for `seconds`, the unit's per-frame step after each.
    void Live(Ruvan::RUnit& unit, float seconds, float dt) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) {
            Runtime().Step(dt);
            unit.RUnitUpdate();
        }
    }

    std::vector<std::string> played_;
};

}  // namespace unit_test

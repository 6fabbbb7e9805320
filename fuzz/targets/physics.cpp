// The physics settings and physic materials from content, then a few steps of a body falling on
// the ground and a box under them, so that settings the reader lets through meet the simulation.

#include "engine/physics/Physics.h"
#include "engine/content/AssetFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/JsonText.h"
#include "fuzz/FuzzTarget.h"

STONETOWER_FUZZ_TARGET(input) {
    engine::Runtime runtime;
    const nlohmann::json settings = engine::JsonText::Parse(input);
    if (!settings.is_discarded()) engine::Physics::ApplySettings(settings, "physics.json");
    const auto material = engine::PhysicMaterial::FromFile(engine::AssetFile{
        "configs", "Fuzzed", engine::AssetType::Configs, "Fuzzed.json", std::string(input)});

    engine::World& world = runtime.GetWorld();
    engine::SceneObject* ball = world.CreateObject("Ball");
    ball->GetTransform().SetLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<engine::Rigidbody>();
    if (material) sphere->SetMaterial(*material);
    world.CreateObject("Floor")->AddComponent<engine::BoxCollider>();
    for (int frame = 0; frame < 10; ++frame)
        runtime.Step(0.02f);
}

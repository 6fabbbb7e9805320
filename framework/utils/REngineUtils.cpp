/*
 * Implements the non-template part of the engine helpers: finding or making the persistent host
 * object, adding a component by its registered name, and small wrappers over the engine's random,
 * application and data folder services. The functions keep no state of their own; the host is
 * looked up by name in the current runtime's world on every call. The authoring-tool operations at
 * the end are reduced to an immediate call, an empty result or nothing.
 */
#include "framework/utils/REngineUtils.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Format.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"
#include "framework/utils/TypeName.h"

namespace Ruvan {

engine::SceneObject* REngineUtils::GetRuvanInstanceGO() {
    engine::World& world = engine::Runtime::Current().GetWorld();
    engine::SceneObject* host = world.Find(InstanceGOName);
    if (host == nullptr) host = world.CreateObject(InstanceGOName);
    // Applied to a found host as well as a new one, so an object of that name created elsewhere is
    // also kept.
    world.DontDestroyOnLoad(host);
    return host;
}

engine::Component* REngineUtils::AddComponentByName(engine::SceneObject& object, std::string_view typeName,
                                                    const std::type_info& wanted,
                                                    bool (*isWanted)(const engine::Component&)) {
    const engine::ComponentClass* type = engine::ComponentRegistry::Find(typeName);
    // An unknown name and a registered class that cannot be created end in the same log message.
    if (type == nullptr || !type->CanCreate()) {
        engine::Log::Error(engine::Format("No component class is named {0}", typeName));
        return nullptr;
    }
    std::unique_ptr<engine::Component> component = type->Create();
    // The test needs an instance, so the component is built first and attached only if it passes.
    // A rejected one is destroyed with its unique_ptr and never reaches the object. The template
    // caller's static_cast to T relies on this test; `wanted` serves only the message.
    if (!isWanted(*component)) {
        engine::Log::Error(
            engine::Format("The component class {0} is not a {1}", typeName, TypeName(wanted)));
        return nullptr;
    }
    return object.AddComponent(std::move(component));
}

// Both bounds are inclusive. If min exceeds max, values below min give min and all others give
// max.
std::int64_t REngineUtils::Clamp(std::int64_t value, std::int64_t min, std::int64_t max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Null counts as not a template, so callers need no test of their own.
bool REngineUtils::IsPrefab(const engine::SceneObject* object) {
    return object != nullptr && object->GetWorld().IsInert();
}

engine::Gradient REngineUtils::ToGradient(const engine::Color& color, float startAlpha, float endAlpha) {
    return engine::Gradient({{color, 0.0f}, {color, 1.0f}}, {{startAlpha, 0.0f}, {endAlpha, 1.0f}});
}

float REngineUtils::RandomFloat01() {
    return engine::Random::Value();
}

int REngineUtils::RandomInt01() {
    // Depends on the integer Range leaving out its upper bound: with 2 excluded, the results are 0
    // and 1.
    return engine::Random::Range(0, 2);
}

std::string REngineUtils::GetPackageName() {
    return engine::Application::Identifier();
}

std::string REngineUtils::GetPersistentDataPathInternal() {
    return engine::DataFolder::PathText();
}

int REngineUtils::GetVersionCode() {
    return engine::Application::VersionCode();
}

// The callback runs before this returns, not later. An empty function is skipped, since calling it
// would throw.
void REngineUtils::EditorDelayCall(const std::function<void()>& callback) {
    if (callback) callback();
}

std::string REngineUtils::GetGUID(const engine::Object* /*object*/) {
    return {};
}

// Null for every guid, so the result has to be tested before use.
engine::Object* REngineUtils::GUIDToObject(const std::string& /*guid*/) {
    return nullptr;
}

engine::Object* REngineUtils::GetPrefabFromInstance(const engine::Object* /*instance*/) {
    return nullptr;
}

void REngineUtils::SelectInEditor(const engine::Object* /*object*/) {}

void REngineUtils::SetObjectDirty(const engine::Object* /*object*/) {}

}  // namespace Ruvan

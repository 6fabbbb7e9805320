#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Gradient.h"
#include "engine/ui/Color.h"

namespace Ruvan {

// Operations on engine objects: the null test that knows destroyed objects, component lookup and
// removal, the persistent host object of the singletons, and the device queries.
class REngineUtils {
  public:
    // The persistent object that carries the component singletons.
    static constexpr const char* InstanceGOName = "RuvanUtilsGO";

    // True for an empty reference and for a destroyed object; a component reads destroyed once its
    // scene object is gone.
    template <typename T>
    static bool IsNull(const engine::Ref<T>& ref) {
        return engine::IsNull(ref);
    }
    // For a pointer fetched this frame (pointers are never kept across frames).
    template <typename T>
    static bool IsNull(const T* object) {
        return object == nullptr;
    }

    // The object's T (its children's too with checkChild); when there is none, a new T on the
    // object itself. Null for a null object.
    template <typename T>
    static T* AddComponentIfNotHave(engine::SceneObject* object, bool checkChild = false) {
        if (object == nullptr) return nullptr;
        T* found = checkChild ? object->GetComponentInChildren<T>() : object->GetComponent<T>();
        return found != nullptr ? found : object->AddComponent<T>();
    }

    // The same, but what is added is the registered component class of that name, when it is a T;
    // null, with a logged error, for a name no class has or a class that is not a T.
    template <typename T>
    static T* AddComponentIfNotHave(engine::SceneObject* object, std::string_view typeName, bool checkChild) {
        if (object == nullptr) return nullptr;
        T* found = checkChild ? object->GetComponentInChildren<T>() : object->GetComponent<T>();
        if (found != nullptr) return found;
        return static_cast<T*>(AddComponentByName(
            *object, typeName, typeid(T),
            [](const engine::Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
    }

    // Destroys the object's T, if it has one, at the end of the frame.
    template <typename T>
    static void RemoveComponent(engine::SceneObject* object) {
        if (object == nullptr) return;
        if (T* component = object->GetComponent<T>(); component != nullptr) engine::Destroy(component);
    }

    // Every T below the object (active ones, depth first), without the object's own.
    template <typename T>
    static std::vector<T*> OnlyGetComponentsInChildren(engine::SceneObject* object) {
        std::vector<T*> out;
        if (object == nullptr) return out;
        for (engine::Transform* child : object->GetTransform().Children())
            for (T* t : child->GetObject().GetComponentsInChildren<T>())
                out.push_back(t);
        return out;
    }

    // The object named "RuvanUtilsGO", created empty when there is none; kept across scene loads.
    static engine::SceneObject* GetRuvanInstanceGO();

    static std::int64_t Clamp(std::int64_t value, std::int64_t min, std::int64_t max);

    // A template's prototype (it lives in an inert world of its own) rather than a placed object.
    static bool IsPrefab(const engine::SceneObject* object);

    // Two colour keys (the colour at 0 and 1) and two alpha keys (startAlpha at 0, endAlpha at 1).
    static engine::Gradient ToGradient(const engine::Color& color, float startAlpha, float endAlpha);

    // [0, 1], and 0 or 1.
    static float RandomFloat01();
    static int RandomInt01();

    // The device queries, answered for a desktop: the build's application id, the data folder and
    // the build's version number.
    static std::string GetPackageName();
    static std::string GetPersistentDataPathInternal();
    static int GetVersionCode();

    // Authoring-tool operations; in the game they call at once, return nothing or do nothing.
    static void EditorDelayCall(const std::function<void()>& callback);
    static std::string GetGUID(const engine::Object* object);
    static engine::Object* GUIDToObject(const std::string& guid);
    static engine::Object* GetPrefabFromInstance(const engine::Object* instance);
    static void SelectInEditor(const engine::Object* object);
    static void SetObjectDirty(const engine::Object* object);

  private:
    static engine::Component* AddComponentByName(engine::SceneObject& object, std::string_view typeName,
                                                 const std::type_info& wanted,
                                                 bool (*isWanted)(const engine::Component&));
};

}  // namespace Ruvan

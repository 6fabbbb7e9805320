#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/content/Instantiate.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/utils/REngineUtils.h"

namespace Ruvan {

// The one placement rule of every pooled or copied object, copying templates with it, layers down
// a hierarchy, and destroying children.
//
// Placement arguments: `parent` (or null), `linked` (stay attached to the parent afterwards), `pos`,
// `localPos`, `parentDirBased`, `rot` (Euler degrees), `localRot`, `scale` ((0, 0, 0) stands for
// (1, 1, 1)), `localScale`. With a parent, the position is
//   localPos false:                       `pos` in world space;
//   localPos true, parentDirBased false:  the parent's world position + `pos`, along the world axes;
//   localPos true, parentDirBased true:   `pos` in the parent's local space.
// Without a parent `pos` and `rot` are world values and the three flags and `linked` do not matter.
// The defaults place an object at its parent's origin (or the world's), unrotated, at scale 1.
class RTransform {
  public:
    using Vector3 = engine::Vector3;

    // A record of an object's local placement.
    struct SimpleTrans {
        explicit SimpleTrans(const engine::Transform& trans)
            : pos(trans.GetLocalPosition()), rot(trans.GetLocalEulerAngles()), scale(trans.GetLocalScale()) {}
        Vector3 pos;
        Vector3 rot;
        Vector3 scale;
    };

    static void ChangeTransform(engine::Transform* trans, engine::Transform* parent = nullptr,
                                bool linked = true, Vector3 pos = Vector3(0.0f), bool localPos = true,
                                bool parentDirBased = true, Vector3 rot = Vector3(0.0f), bool localRot = true,
                                Vector3 scale = Vector3(0.0f), bool localScale = true);

    // A copy of the template, deactivated, placed, then activated: its components run once, placed.
    static engine::SceneObject* Instantiate(const engine::SceneObject* prefab,
                                            engine::Transform* parent = nullptr, bool linked = true,
                                            Vector3 pos = Vector3(0.0f), bool localPos = true,
                                            bool parentDirBased = true, Vector3 rot = Vector3(0.0f),
                                            bool localRot = true, Vector3 scale = Vector3(0.0f),
                                            bool localScale = true);
    // The same for a component of a template: the copy's component of that class.
    template <typename T>
    requires std::is_base_of_v<engine::Component, T>
    static T* Instantiate(const T* prefab, engine::Transform* parent = nullptr, bool linked = true,
                          Vector3 pos = Vector3(0.0f), bool localPos = true, bool parentDirBased = true,
                          Vector3 rot = Vector3(0.0f), bool localRot = true, Vector3 scale = Vector3(0.0f),
                          bool localScale = true) {
        if (REngineUtils::IsNull(prefab)) return nullptr;
        engine::SceneObject* copy = Instantiate(&prefab->GetObject(), parent, linked, pos, localPos,
                                                parentDirBased, rot, localRot, scale, localScale);
        return copy != nullptr ? copy->GetComponent<T>() : nullptr;
    }
    // A copy at the template's own local position, Euler angles and scale.
    static engine::SceneObject* InstantiateByPrefab(const engine::SceneObject* prefab,
                                                    engine::Transform* parent = nullptr, bool linked = true,
                                                    bool localPos = true, bool parentDirBased = true,
                                                    bool localRot = true, bool localScale = true);

    // With `parent`, `linked` and `check`: the T on the parent's direct child of that name, when
    // there is one. Otherwise a new empty object of that name, placed, with a T (added unless it
    // has one).
    template <typename T>
    static T* Instantiate(const std::string& name, engine::Transform* parent = nullptr, bool linked = true,
                          bool check = true, Vector3 pos = Vector3(0.0f), bool localPos = true,
                          bool parentDirBased = true, Vector3 rot = Vector3(0.0f), bool localRot = true,
                          Vector3 scale = Vector3(0.0f), bool localScale = true) {
        if (parent != nullptr && linked && check) {
            for (engine::Transform* child : parent->Children())
                if (child->GetObject().GetName() == name)
                    if (T* found = child->GetObject().GetComponent<T>(); found != nullptr) return found;
        }
        engine::SceneObject* object = engine::SceneObject::Create(name);
        ChangeTransform(&object->GetTransform(), parent, linked, pos, localPos, parentDirBased, rot, localRot,
                        scale, localScale);
        return REngineUtils::AddComponentIfNotHave<T>(object);
    }

    // Nothing for a null object or a layer outside 0-31; else the object and all below it.
    static void SetLayer(engine::SceneObject* go, int layer);
    // Nothing for an empty or unknown name.
    static void SetLayer(engine::SceneObject* go, std::string_view layerName);
    static void SetLayerSameWithParent(engine::Transform* trans);
    static void SetLayerSameWithParent(engine::SceneObject* go);

    // Detaches every direct child at once, then destroys them (at the end of the frame).
    static void DestroyChildren(engine::Transform* t);
    static void SafeDestroy(engine::SceneObject* o);
    static void SafeDestroy(engine::Component* o);
    static void SafeDestroyGO(engine::Component* c);

    static void ResetTrans(engine::Transform* trans);
    // The names from the top ancestor down to the object, joined by `separator`; nothing for null.
    static std::optional<std::string> GetHierarchyString(const engine::Transform* trans,
                                                         std::string_view separator);
};

}  // namespace Ruvan

/*
 * Places, copies and destroys scene objects and sets their layers. Placement runs through
 * ChangeTransform: Instantiate makes an inactive copy, has it placed and only then activates it,
 * and InstantiateByPrefab feeds the template's own placement into Instantiate. The class keeps no
 * state of its own.
 */
#include "framework/placement/RTransform.h"

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace Ruvan {
namespace {

// Most spawns pass no rotation. For angles of +0 the Euler conversion gives exactly the identity,
// so it is skipped with its six trigonometric calls; -0 and anything else still go through it.
engine::Quaternion RotationFromEuler(const engine::Vector3& degrees) {
    // The comparison alone would let -0 through, since -0 == 0 holds; signbit tells the two apart.
    const bool none = degrees == engine::Vector3(0.0f) && !std::signbit(degrees.x) &&
                      !std::signbit(degrees.y) && !std::signbit(degrees.z);
    return none ? engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : engine::QuaternionFromEuler(degrees);
}

}  // namespace

// The order matters: leave the old parent, join the new one, place, copy its layer, and only then
// detach again if linked is false, so that an unlinked object is still measured from that parent.
void RTransform::ChangeTransform(engine::Transform* trans, engine::Transform* parent, bool linked,
                                 Vector3 pos, bool localPos, bool parentDirBased, Vector3 rot, bool localRot,
                                 Vector3 scale, bool localScale) {
    // Only three zeros stand for the default; (0, 1, 1) is used as given.
    if (scale == Vector3(0.0f)) scale = Vector3(1.0f);
    if (trans == nullptr) return;
    trans->SetParent(nullptr, true);
    if (!localScale) trans->SetLocalScale(scale);  // no parent now: a world scale
    if (parent == nullptr) {
        trans->SetPosition(pos);
        trans->SetRotation(RotationFromEuler(rot));
        trans->SetLocalScale(scale);
        return;
    }
    // A parent at (10, 0, 0) and pos (1, 0, 0) give (11, 0, 0) whichever way the parent is turned.
    if (localPos && !parentDirBased) trans->SetPosition(parent->GetPosition() + pos);
    trans->SetParent(parent, true);
    if (!localPos) {
        trans->SetPosition(pos);
    } else if (parentDirBased) {
        trans->SetLocalPosition(pos);
    }
    if (localRot) {
        trans->SetLocalRotation(RotationFromEuler(rot));
    } else {
        trans->SetRotation(RotationFromEuler(rot));
    }
    if (localScale) trans->SetLocalScale(scale);
    // Has to run while attached, since it does nothing without a parent. An unlinked object thus
    // keeps that parent's layer.
    SetLayerSameWithParent(trans);
    if (!linked) trans->SetParent(nullptr, true);
}

engine::SceneObject* RTransform::Instantiate(const engine::SceneObject* prefab, engine::Transform* parent,
                                             bool linked, Vector3 pos, bool localPos, bool parentDirBased,
                                             Vector3 rot, bool localRot, Vector3 scale, bool localScale) {
    if (REngineUtils::IsNull(prefab)) return nullptr;
    engine::SceneObject* copy = engine::InstantiateInactive(*prefab);
    ChangeTransform(&copy->GetTransform(), parent, linked, pos, localPos, parentDirBased, rot, localRot,
                    scale, localScale);
    copy->SetActive(true);
    return copy;
}

engine::SceneObject* RTransform::InstantiateByPrefab(const engine::SceneObject* prefab,
                                                     engine::Transform* parent, bool linked, bool localPos,
                                                     bool parentDirBased, bool localRot, bool localScale) {
    if (REngineUtils::IsNull(prefab)) return nullptr;
    // These are local values, yet with localPos false or no parent the position is taken as a
    // world one. A template scaled (0, 0, 0) comes out at scale 1.
    const SimpleTrans own(prefab->GetTransform());
    return Instantiate(prefab, parent, linked, own.pos, localPos, parentDirBased, own.rot, localRot,
                       own.scale, localScale);
}

void RTransform::SetLayer(engine::SceneObject* go, int layer) {
    if (go == nullptr || layer < 0 || layer >= engine::Layers::kCount) return;
    go->SetLayerRecursively(layer);
}

void RTransform::SetLayer(engine::SceneObject* go, std::string_view layerName) {
    if (go == nullptr || layerName.empty()) return;
    // An unknown name is stopped by the range check of the other overload, not here.
    SetLayer(go, engine::Layers::NameToLayer(layerName));
}

void RTransform::SetLayerSameWithParent(engine::Transform* trans) {
    if (trans == nullptr || trans->GetParent() == nullptr) return;
    SetLayer(&trans->GetObject(), trans->GetParent()->GetObject().GetLayer());
}

void RTransform::SetLayerSameWithParent(engine::SceneObject* go) {
    if (go != nullptr) SetLayerSameWithParent(&go->GetTransform());
}

void RTransform::DestroyChildren(engine::Transform* t) {
    if (t == nullptr || t->ChildCount() == 0) return;
    // A copy: detaching changes the list.
    const std::vector<engine::Transform*> children = t->Children();
    // All are detached before the first is destroyed, so t has no children left on return even
    // though destruction itself comes later.
    for (engine::Transform* child : children)
        child->SetParent(nullptr, true);
    for (engine::Transform* child : children)
        SafeDestroy(&child->GetObject());
}

void RTransform::SafeDestroy(engine::SceneObject* o) {
    engine::Destroy(o);
}

// Hands over the component itself, while SafeDestroyGO hands over the object that carries it.
void RTransform::SafeDestroy(engine::Component* o) {
    engine::Destroy(o);
}

void RTransform::SafeDestroyGO(engine::Component* c) {
    if (c != nullptr) SafeDestroy(&c->GetObject());
}

// Resets local values only: the object moves to its parent's origin and keeps its parent and
// layer.
void RTransform::ResetTrans(engine::Transform* trans) {
    if (trans == nullptr) return;
    trans->SetLocalPosition(Vector3(0.0f));
    trans->SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    trans->SetLocalScale(Vector3(1.0f));
}

std::optional<std::string> RTransform::GetHierarchyString(const engine::Transform* trans,
                                                          std::string_view separator) {
    if (trans == nullptr) return std::nullopt;
    std::string out = trans->GetObject().GetName();
    // Walks upwards and puts each ancestor in front: with "/" as separator, C under B under A
    // grows from "C" to "B/C" to "A/B/C".
    for (const engine::Transform* t = trans->GetParent(); t != nullptr; t = t->GetParent())
        out = t->GetObject().GetName() + std::string(separator) + out;
    return out;
}

}  // namespace Ruvan

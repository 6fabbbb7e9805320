/*
 * Stores the local placement of nodes in a parent-child tree and works out their world placement
 * on demand. Setters write local values and mark the subtree stale through MarkDirty; the next
 * LocalToWorld on a stale node rebuilds its matrix and world rotation, bringing its parents up to
 * date first. Two marks drive this: dirty_ means the cached matrix is stale, unread_ means the
 * placement was not read since it last changed, and an unread node is also dirty. World-space
 * setters convert their input into the parent's space and store it as local values.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// A zero divisor gives 0 instead of infinity or NaN, so a flattened axis does not spread bad
// values: (6, 5, 4) / (2, 0, 4) is (3, 0, 1).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto div = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {div(a.x, b.x), div(a.y, b.y), div(a.z, b.z)};
}

}  // namespace

// Reading a child also reads its parents, so nothing below an unread node has been read and the
// walk can stop there. Moving a parent twice without a read in between costs a full walk the first
// time and one check per direct child the second.
void Transform::MarkDirty() {
    if (unread_) return;  // children of an unread transform are unread already
    unread_ = true;
    dirty_ = true;
    if (watch_ != kUnwatched) watcher_->TransformChanged(watchSlot_);
    for (std::uint32_t i = 0; i < childCount_; ++i)
        children_[i]->MarkDirty();
}

void Transform::RotationChanged() {
    if (watch_ != kPositionWatch) {
        Changed();
        return;
    }
    // The world position stays, so the watch is not told; left read, the next move tells it.
    dirty_ = true;
    for (std::uint32_t i = 0; i < childCount_; ++i)
        children_[i]->MarkDirty();
}

// Replaces the earlier watcher without telling it. A null watcher maps to kUnwatched, which keeps
// MarkDirty from calling through a null pointer.
void Transform::SetWatcher(TransformWatcher* watcher, std::int32_t slot, Watch watch) {
    watcher_ = watcher;
    watchSlot_ = slot;
    watch_ = watcher == nullptr ? kUnwatched : watch == Watch::Position ? kPositionWatch : kPlacementWatch;
}

// `at` must not exceed childCount_. The array starts at 4 entries and doubles, so the fifth child
// moves it to 8; growing replaces the array and ends any ChildList taken before.
void Transform::InsertChild(std::uint32_t at, Transform* child) {
    if (childCount_ == childCapacity_) {
        const std::uint32_t capacity = childCapacity_ == 0 ? 4 : childCapacity_ * 2;
        auto** grown = new Transform*[capacity];
        std::copy(children_, children_ + childCount_, grown);
        delete[] children_;
        children_ = grown;
        childCapacity_ = capacity;
    }
    // The ranges overlap by all but one entry, so the copy runs from the back; a forward copy
    // would overwrite entries before moving them.
    std::copy_backward(children_ + at, children_ + childCount_, children_ + childCount_ + 1);
    children_[at] = child;
    ++childCount_;
}

// Keeps the order of the others and the capacity. A child that is not in the list leaves the count
// as it was.
void Transform::RemoveChild(const Transform* child) {
    childCount_ =
        static_cast<std::uint32_t>(std::remove(children_, children_ + childCount_, child) - children_);
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    Changed();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // The matrix and the inverse rotations rely on unit length, which repeated products slowly
    // lose.
    localRotation_ = glm::normalize(q);
    RotationChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    Changed();
}

const Matrix4& Transform::LocalToWorld() const {
    if (dirty_) {
        // Translation * rotation * scale, written out: the same matrix without two 4x4 products.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const Matrix4 local(Vector4(r[0] * localScale_.x, 0.0f), Vector4(r[1] * localScale_.y, 0.0f),
                            Vector4(r[2] * localScale_.z, 0.0f), Vector4(localPosition_, 1.0f));
        // The parent's LocalToWorld recurses up to the first node that is not dirty, so its
        // rotation is fresh too when the next line reads it. The world rotation is kept apart from
        // the matrix, whose axes also carry scale.
        if (parent_ != nullptr) {
            localToWorld_ = parent_->LocalToWorld() * local;
            worldRotation_ = glm::normalize(parent_->GetRotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        ++worldVersion_;
        dirty_ = false;
        unread_ = false;
    }
    return localToWorld_;
}

Matrix4 Transform::WorldToLocal() const {
    return glm::inverse(LocalToWorld());
}

Vector3 Transform::WorldPosition() const {
    return Vector3(LocalToWorld()[3]);
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetPositionAndLocalScale(const Vector3& position, const Vector3& scale) {
    // The parent's inverse does not depend on this transform's scale, so the order of the two
    // writes makes no difference to the values.
    localScale_ = scale;
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    // Already stale since the last read: the subtree is marked and the watcher was told (it may
    // miss a change made before it read again), so the walk is skipped.
    MarkDirty();
}

Quaternion Transform::WorldRotation() const {
    LocalToWorld();
    return worldRotation_;
}

// World rotation is parent * local, so the local one is inverse(parent) * q.
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->GetRotation()) * q : q);
}

Vector3 Transform::GetLossyScale() const {
    return parent_ != nullptr ? parent_->GetLossyScale() * localScale_ : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorld() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Without a matrix inverse: undo translation, rotation and scale in turn.
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    // The reverse order of LocalToWorld. For a root at (1, 0, 0), unrotated with scale 2, world
    // (5, 0, 0) becomes (4, 0, 0) and then (2, 0, 0). This reads local values up the chain, so it
    // neither rebuilds matrices nor clears unread marks.
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(GetRotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    // With w = 0 the translation drops out while rotation and scale stay; TransformDirection
    // applies the rotation alone.
    return Vector3(LocalToWorld() * Vector4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // In Self space the delta is turned but not scaled, so the distance moved is in world units.
    SetPosition(GetPosition() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = QuaternionFromEuler(eulerDegrees);
    // Multiplying on the right turns about the node's own axes, on the left about the world's.
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * GetRotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion q = glm::angleAxis(glm::radians(degrees), SafeNormalize(axis));
    // Turns the offset from the point, then the node itself by the same angle. With point (1, 0,
    // 0), position (2, 0, 0) and 90 degrees about +Y, the offset (1, 0, 0) becomes (0, 0, -1) and
    // the node lands at (1, 0, -1).
    SetPosition(point + q * (GetPosition() - point));
    SetRotation(q * GetRotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& up) {
    const Vector3 dir = worldPoint - GetPosition();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(LookRotation(dir, up));
}

void Transform::DetachFromParent() {
    if (parent_ == nullptr) return;
    parent_->RemoveChild(this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) return;  // no cycles
    // Activity and world values are taken before the link changes; afterwards they would describe
    // the new parent.
    const bool wasActive = owner_.ActiveInHierarchy();
    const Vector3 worldPos = GetPosition();
    const Quaternion worldRot = GetRotation();
    const Vector3 worldScale = GetLossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_ != nullptr) parent_->InsertChild(parent_->childCount_, this);
    if (worldPositionStays) {
        localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ =
            parent_ != nullptr ? glm::normalize(glm::inverse(parent_->GetRotation()) * worldRot) : worldRot;
        localScale_ = parent_ != nullptr ? SafeDivide(worldScale, parent_->GetLossyScale()) : worldScale;
    }
    // Needed even when the local values were kept, since the same values under another parent give
    // another world placement.
    Changed();
    owner_.HierarchyChanged(wasActive);
}

Transform& Transform::GetRoot() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const ChildList s = parent_->Children();
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    parent_->RemoveChild(this);
    // The clamp uses the count after removal, so the largest index means last: with three
    // siblings, INT32_MAX becomes 2, behind the two that remain.
    const auto at = static_cast<std::uint32_t>(std::clamp(index, 0, static_cast<int>(parent_->childCount_)));
    parent_->InsertChild(at, this);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty names are skipped, so "a//b" and "/a/b" read as "a/b".
        if (name.empty()) continue;
        // The first child with the name is taken and there is no going back: with two children
        // "a", a "b" under the second is not found.
        const Transform* next = nullptr;
        for (const Transform* child : current->Children()) {
            if (child->owner_.GetName() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        current = next;
    }
    // No name was matched, as with an empty path or one made of slashes.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

}  // namespace engine

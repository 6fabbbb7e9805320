#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TransformWatcher.h"

namespace engine {

class SceneObject;

enum class Space { World, Self };

// Placement of a scene object: local position, rotation and scale relative to its parent, the
// world placement derived from them, and the ordered children. Owned by its scene object.
class Transform {
  public:
    // The children in order: a view of the transform's own list, valid until the list changes.
    class ChildList : public std::span<Transform* const> {
      public:
        using std::span<Transform* const>::span;
        operator std::vector<Transform*>() const { return {begin(), end()}; }
    };

    explicit Transform(SceneObject& owner) : owner_(owner) {}
    ~Transform() { delete[] children_; }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetObject() const { return owner_; }

    const Vector3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    const Quaternion& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 GetLocalEulerAngles() const { return EulerFromQuaternion(localRotation_); }
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(QuaternionFromEuler(degrees)); }
    const Vector3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    // A root's world placement is its local one, bit for bit: a root answers without working out
    // the matrix, which waits for a reader of the matrix itself.
    Vector3 GetPosition() const {
        if (parent_ != nullptr) return WorldPosition();
        unread_ = false;
        return localPosition_;
    }
    void SetPosition(const Vector3& p);
    // SetLocalScale(scale) then SetPosition(position), with at most one walk down the subtree (none
    // when the placement is stale already): the same placement, for an object that moves and
    // resizes every frame.
    void SetPositionAndLocalScale(const Vector3& position, const Vector3& scale);
    Quaternion GetRotation() const {
        if (parent_ != nullptr) return WorldRotation();
        unread_ = false;
        return localRotation_;
    }
    void SetRotation(const Quaternion& q);
    Vector3 GetEulerAngles() const { return EulerFromQuaternion(GetRotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(QuaternionFromEuler(degrees)); }
    // World scale, ignoring the skew a rotated parent with non-uniform scale gives.
    Vector3 GetLossyScale() const;

    Vector3 GetForward() const { return GetRotation() * kForward; }
    Vector3 GetRight() const { return GetRotation() * kRight; }
    Vector3 GetUp() const { return GetRotation() * kUp; }
    void SetForward(const Vector3& forward) { SetRotation(LookRotation(forward)); }

    const Matrix4& LocalToWorld() const;
    // Grows each time the world placement is worked out again, which it is after any change to
    // this transform or a parent: a reader that kept the version knows when to read again.
    std::uint64_t GetWorldVersion() const {
        LocalToWorld();
        return worldVersion_;
    }
    Matrix4 WorldToLocal() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return GetRotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const;
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& up = kUp);

    Transform* GetParent() const { return parent_; }
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& GetRoot();
    bool IsChildOf(const Transform& other) const;

    int ChildCount() const { return static_cast<int>(childCount_); }
    Transform* GetChild(int index) const;
    ChildList Children() const { return ChildList(children_, childCount_); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }
    // A direct child by name, or a path "a/b/c" of names below this one; null when absent.
    Transform* Find(std::string_view path) const;

    // What a watcher is told of. A position watch is not told when only this transform's own
    // rotation was set, which leaves its world position as it was (a change above it, or of its
    // position, scale or parent, is told as to any watcher).
    enum class Watch : std::uint8_t { Placement, Position };
    // One watcher at a time (null stops watching); copies of the object are not watched.
    void SetWatcher(TransformWatcher* watcher, std::int32_t slot = 0, Watch watch = Watch::Placement);
    TransformWatcher* GetWatcher() const { return watcher_; }

  private:
    friend class World;
    void MarkDirty();
    // A write of this transform's own values: the subtree is marked and the watcher told even when
    // this one was not read since its last change.
    void Changed() {
        unread_ = false;
        MarkDirty();
    }
    void DetachFromParent();
    Vector3 WorldPosition() const;
    Quaternion WorldRotation() const;

    // A write of this transform's own rotation: as Changed, except that a position watch is not
    // told and this transform is not marked unread, so its next change of position tells it.
    void RotationChanged();
    void InsertChild(std::uint32_t at, Transform* child);
    void RemoveChild(const Transform* child);

    // How it is watched, beside the marks.
    enum : std::uint8_t { kUnwatched, kPlacementWatch, kPositionWatch };

    // One cache line (the owner places the transform at the start of one): what a move or a turn
    // writes (the local values and the two marks), what it reads to learn whom to tell (the
    // children and whether it is watched) and what an activation change walks (parent and
    // children), so a write of an unwatched transform without children touches no other line. The
    // watcher, the world values and the owner come after.
    Transform* parent_ = nullptr;
    Transform** children_ = nullptr;  // childCount_ of childCapacity_ used
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localPosition_{0.0f};
    Vector3 localScale_{1.0f};
    std::uint32_t childCount_ = 0;
    // The matrix is to be worked out again.
    mutable bool dirty_ = true;
    // Changed since the placement was last read (a root's read leaves the matrix stale): a further
    // change of an ancestor walks no further and tells no watcher, whose copy is stale already.
    mutable bool unread_ = true;
    std::uint8_t watch_ = kUnwatched;
    std::uint32_t childCapacity_ = 0;
    std::int32_t watchSlot_ = 0;
    TransformWatcher* watcher_ = nullptr;
    SceneObject& owner_;
    mutable Matrix4 localToWorld_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace engine

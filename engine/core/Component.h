#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
template <typename T>
class ComponentCast;
struct Collision;

// The engine calls a component class overrides, as flags. The world lists a component for the frame
// calls its class overrides only, and the physics sends contact calls only to classes that take
// them, so thousands of components without an Update cost nothing per frame. A class whose
// declarations cannot be told apart (an overloaded or hidden name) counts as overriding.
enum ComponentCalls : std::uint8_t {
    kCallsFixedUpdate = 1u << 0,
    kCallsUpdate = 1u << 1,
    kCallsLateUpdate = 1u << 2,
    kCallsTrigger = 1u << 3,    // OnTriggerEnter, Stay or Exit
    kCallsCollision = 1u << 4,  // OnCollisionEnter, Stay or Exit
    kCallsAll = 0x1Fu,
};

// A piece of behaviour on a scene object. The engine calls, in this order over a life:
// Awake (once, when the object is first active), OnEnable (each time it becomes active and
// enabled), Start (once, before its first FixedUpdate or Update), then each frame FixedUpdate
// per physics step, Update and LateUpdate while active and enabled; OnDisable when it stops
// being active and enabled; OnDestroy (once, if it was awoken) when destroyed.
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Contact calls, made by the physics with the other collider.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    SceneObject& GetObject() const { return *object_; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;

    // A new component of class T that knows which engine calls T overrides. AddComponent<T> and the
    // template loader make components this way; one made otherwise receives every call.
    template <typename T, typename... Args>
    static std::unique_ptr<T> Create(Args&&... args);
    template <typename T>
    static constexpr std::uint8_t OverriddenCalls();
    std::uint8_t GetCalls() const { return calls_; }

    // Runs `routine` up to its first wait, then resumes it once a frame after Update. It stops
    // when this object is deactivated or this component destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

    // The class name, for logs.
    std::string TypeName() const;

    // A small number for this component's class, the same for every component of the class (from
    // 1, given on first use): what ComponentCast files its answers under.
    std::uint32_t ClassIndex() const { return classIndex_ != 0 ? classIndex_ : FindClassIndex(); }

  protected:
    // While idle the world passes over this component in its FixedUpdate, Update and LateUpdate
    // passes without touching it: for a component that knows those calls would do nothing now.
    void SetFrameCallsIdle(bool idle);

  private:
    friend class SceneObject;
    friend class World;

    std::uint32_t FindClassIndex() const;

    // The flags and the object first, next to the class's table of calls: an activation change
    // reads all three for every component it goes through, mostly from one cache line.
    std::uint8_t calls_ = kCallsAll;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool pendingDestroy_ = false;
    bool idle_ = false;
    mutable std::uint32_t classIndex_ = 0;
    std::uint32_t updateIndex_ = 0;
    SceneObject* object_ = nullptr;
    // Where the component stands in the world's lists of FixedUpdate, Update and LateUpdate.
    std::uint32_t phaseIndex_[3] = {kNotListed, kNotListed, kNotListed};
    static constexpr std::uint32_t kNotListed = 0xFFFFFFFFu;
};

template <typename Signature>
using ComponentMember = Signature Component::*;

// True when the name `call` found in T is still Component's own, so T does not override it.
#define STONETOWER_INHERITS_CALL(T, call, Signature)                             \
    requires {                                                                   \
        requires std::is_same_v<decltype(&T::call), ComponentMember<Signature>>; \
    }

template <typename T>
constexpr std::uint8_t Component::OverriddenCalls() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint8_t calls = 0;
    if constexpr (!STONETOWER_INHERITS_CALL(T, FixedUpdate, void())) calls |= kCallsFixedUpdate;
    if constexpr (!STONETOWER_INHERITS_CALL(T, Update, void())) calls |= kCallsUpdate;
    if constexpr (!STONETOWER_INHERITS_CALL(T, LateUpdate, void())) calls |= kCallsLateUpdate;
    if constexpr (!STONETOWER_INHERITS_CALL(T, OnTriggerEnter, void(Collider&)) ||
                  !STONETOWER_INHERITS_CALL(T, OnTriggerStay, void(Collider&)) ||
                  !STONETOWER_INHERITS_CALL(T, OnTriggerExit, void(Collider&)))
        calls |= kCallsTrigger;
    if constexpr (!STONETOWER_INHERITS_CALL(T, OnCollisionEnter, void(const Collision&)) ||
                  !STONETOWER_INHERITS_CALL(T, OnCollisionStay, void(const Collision&)) ||
                  !STONETOWER_INHERITS_CALL(T, OnCollisionExit, void(const Collision&)))
        calls |= kCallsCollision;
    return calls;
}

#undef STONETOWER_INHERITS_CALL

template <typename T, typename... Args>
std::unique_ptr<T> Component::Create(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    static_cast<Component&>(*component).calls_ = OverriddenCalls<T>();
    return component;
}

}  // namespace engine

// Component::GetComponent is defined there, once SceneObject is complete.
#include "engine/core/SceneObject.h"

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "framework/gestures/WCallback.h"
#include "framework/gestures/WGestureData.h"
#include "framework/gestures/WInputController.h"
#include "framework/gestures/WRecognizerUTS.h"

namespace Ruvan {

// A recognizer of one gesture made with `inputCount` fingers, calling its callbacks with a T.
// With `rayFlag`, a finger that comes down is ray-tested against the scene from the recognizer's
// camera, and the object under it becomes the finger's selection.
template <typename T>
class WRecognizer : public WRecognizerUTS {
  public:
    engine::Event<const T&> EventCallback;
    bool active = true;
    bool rayFlag = false;

    // Adds the callback, sets the finger count and the ray test, and joins the controller's list.
    // The recognizer must be owned by a shared pointer (its Register makes it so).
    void Init(WCallback<T> callback, int inputCount, bool withRay) {
        AddCallback(std::move(callback));
        SetInputCount(inputCount);
        rayFlag = withRay;
        if (rayFlag) SetCamera(engine::Camera::Main());
        if (auto self = weak_from_this().lock(); self != nullptr) {
            WInputController::AddRecognizer(self);
        } else {
            engine::Log::Error("A gesture recognizer must be made by its Register");
        }
    }
    void AddCallback(WCallback<T> callback) {
        const engine::ListenerId id = callback.id.value_or(engine::ListenerId::Keyed(this, nextKey_++));
        EventCallback.Add(id, std::move(callback.handler), callback.watch);
    }

    void Destory() override { EventCallback.Clear(); }

    bool Recognize() override {
        if (!active) return false;
        if (!rayFlag) return true;
        for (int id = 0; id < GetInputCount(); ++id) {
            WInputData* input = WInputController::GetInputById(id);
            if (input == nullptr || input->statu != engine::TouchPhase::Began) continue;
            SelectUnder(*input);
        }
        return true;
    }

    virtual int GetInputCount() const { return _inputCount; }
    virtual void SetInputCount(int count) { SetInputCountAtLeast(count, 1); }

    virtual void InvokeCallback() {
        if (!EventCallback.Empty()) EventCallback.Invoke(GetT());
    }
    void Callback(const T& data) {
        if (!EventCallback.Empty()) EventCallback.Invoke(data);
    }
    virtual T GetT() {
        T data;
        data.inputDataDic = WInputController::GetDataDic();
        return data;
    }
    std::type_index GetTType() const { return std::type_index(typeid(T)); }

    void SetCamera(engine::Camera* camera) { _camera = engine::Ref<engine::Camera>(camera); }

  protected:
    // What each recognizer's Register does: a new R, initialised, in the controller's list.
    template <typename R, typename... Args>
    static std::shared_ptr<R> Create(Args&&... args) {
        auto recognizer = std::make_shared<R>();
        recognizer->Init(std::forward<Args>(args)...);
        return recognizer;
    }
    void SetInputCountAtLeast(int count, int least) {
        if (count < least) {
            engine::Log::Warning("inputCount can't smaller than " + std::to_string(least));
            return;
        }
        _inputCount = count;
    }

    int _inputCount = 1;
    engine::Ref<engine::Camera> _camera;

  private:
    void SelectUnder(WInputData& input) {
        input.hit = engine::RaycastHit{};
        input.selection.Reset();
        const engine::Camera* camera = _camera.Get();
        if (camera == nullptr) return;
        const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(input.pos, 0.0f));
        if (!engine::Physics::Raycast(ray.origin, ray.direction, input.hit)) return;
        if (engine::Collider* collider = input.hit.GetCollider(); collider != nullptr)
            input.selection = engine::Ref<engine::SceneObject>(&collider->GetObject());
    }

    std::uintptr_t nextKey_ = 1;
};

}  // namespace Ruvan

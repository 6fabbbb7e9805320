/*
 * Forwards each static call to the InputSystem that belongs to the current Runtime, so game code
 * needs no handle to it. No state is kept here: reads return what the last Input stage left, and
 * Report or Enqueue change nothing readable until the next one. The runtime is looked up on every
 * call, so a different current runtime means different input.
 */
#include "engine/input/Input.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem& Input::System() {
    return Runtime::Current().Local<InputSystem>();
}

int Input::TouchCount() {
    return static_cast<int>(System().Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = System().Touches();
    // The sign is tested before the cast to size_t, where -1 would turn into a huge index. With
    // two touches, index 2 gives a default Touch, whose phase is Began and fingerId 0.
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

bool Input::MultiTouchEnabled() {
    return System().MultiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool on) {
    System().SetMultiTouchEnabled(on);
}
bool Input::SimulateMouseWithTouches() {
    return System().SimulateMouseWithTouches();
}
void Input::SetSimulateMouseWithTouches(bool on) {
    System().SetSimulateMouseWithTouches(on);
}
bool Input::MousePresent() {
    return System().MousePresent();
}
void Input::SetMousePresent(bool present) {
    System().SetMousePresent(present);
}
Vector2 Input::MousePosition() {
    return System().MousePosition();
}
Vector2 Input::MouseDelta() {
    return System().MouseDelta();
}
bool Input::GetMouseButton(int button) {
    return System().MouseHeld(button);
}
bool Input::GetMouseButtonDown(int button) {
    return System().MousePressed(button);
}
bool Input::GetMouseButtonUp(int button) {
    return System().MouseReleased(button);
}
bool Input::GetKey(KeyCode key) {
    return System().KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return System().KeyPressed(key);
}
std::string Input::InputString() {
    return System().InputString();
}

bool Input::GetKeyUp(KeyCode key) {
    return System().KeyReleased(key);
}
void Input::Report(const InputFrame& frame) {
    System().Report(frame);
}
void Input::Enqueue(InputFrame frame) {
    System().Enqueue(std::move(frame));
}
void Input::Reset() {
    System().Reset();
}

}  // namespace engine

/*
 * Turns touches or mouse buttons into one record per finger each frame and lets the registered
 * recognizers read them. A frame has a fixed order: sampling writes the finger count and the
 * records, the recognizers run in the order they were added, and then the records of lifted
 * fingers are dropped. The count, the distance limits and the direction sectors sit in `state`,
 * which the static functions read directly, while the records and the recognizer list belong to
 * the controller instance. The limits and sectors are filled on waking, so the stay, swipe and
 * direction tests depend on that having happened.
 */
#include "framework/gestures/WInputController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "framework/singletons/RManagerState.h"

namespace Ruvan {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

template <std::size_t N>
void CopySectors(std::array<float, N>& table, const std::vector<float>& angles) {
    // A list of another length, such as the empty one for a refused `divide`, leaves the table as
    // it was.
    if (angles.size() == N) std::copy(angles.begin(), angles.end(), table.begin());
}

// The low bound belongs to the sector and the high one to the next, so an angle on a shared bound
// matches just one.
bool InSector(float angle, float low, float high) {
    return angle >= low && angle < high;
}

// Process-long: set from the screen when the controller wakes; the hand mode by the settings.
struct State {
    float _SwipeSqrDistance = 0.0f;
    float _StaySqrDistance = 0.0f;
    std::array<float, 4> _Dir4AngleArray{};
    std::array<float, 8> _Dir8AngleArray{};
    InputModeEnum _InputMode = InputModeEnum::Normal;
    int InputCount = 0;  // this frame's
};
RManagerState<State> state("WInputController");

}  // namespace

int WInputController::GetInputCount() {
    return state->InputCount;
}
// Lasts until the next Sample, which overwrites the count.
void WInputController::SetInputCount(int count) {
    state->InputCount = count;
}
InputModeEnum WInputController::GetInputMode() {
    return state->_InputMode;
}
const std::array<float, 4>& WInputController::Dir4AngleArray() {
    return state->_Dir4AngleArray;
}
const std::array<float, 8>& WInputController::Dir8AngleArray() {
    return state->_Dir8AngleArray;
}
float WInputController::StaySqrDistance() {
    return state->_StaySqrDistance;
}
float WInputController::SwipeSqrDistance() {
    return state->_SwipeSqrDistance;
}

// Limits are stored squared, so the tests need no square root. At 160 dpi a finger stays within 8
// pixels (64) and swipes beyond 48 (2304); between the two it does neither. Waking also resets the
// mode to Normal, so another mode must be set afterwards to last.
void WInputController::Awake() {
    const float dpi = engine::Screen::Dpi();
    state->_StaySqrDistance = (dpi * 0.05f) * (dpi * 0.05f);
    state->_SwipeSqrDistance = (dpi * 0.3f) * (dpi * 0.3f);
    state->InputCount = 0;
    SetInputMode(InputModeEnum::Normal);
}

void WInputController::SetInputMode(InputModeEnum mode) {
    state->_InputMode = mode;
    float angle = 0.0f;
    switch (mode) {
        case InputModeEnum::Normal:
            angle = 0.0f;
            break;
        case InputModeEnum::LeftHand:
        case InputModeEnum::RightHand:
            angle = _INPUT_MODE_ANGLE;
            break;
        default:
            return;
    }
    CopySectors(state->_Dir4AngleArray, CalSectorAngles(angle, 4));
    CopySectors(state->_Dir8AngleArray, CalSectorAngles(angle, 8));
}

std::vector<float> WInputController::CalSectorAngles(float modeAngle, int divide) {
    if (divide <= 0) {
        engine::Log::Warning("divide can't small than 1");
        return {};
    }
    const float d = static_cast<float>(divide);
    const float base = (modeAngle + 180.0f) / d;
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(divide));
    for (int i = 0; i < divide; ++i) {
        const float fi = static_cast<float>(i);
        if (2 * i < divide) {
            out.push_back(base * (2.0f * fi + 1.0f));
        } else {
            // The second half counts its `base` steps back from the far end. With four sectors
            // tilted by 30, i = 2 gives 90 * 1 + 52.5 * 3 = 247.5.
            out.push_back((360.0f / d) * (2.0f * fi + 1.0f - d) + base * (2.0f * d - 1.0f - 2.0f * fi));
        }
    }
    return out;
}

// Null and repeated recognizers are ignored, so one recognizer runs at most once a frame.
void WInputController::AddRecognizer(const std::shared_ptr<WRecognizerUTS>& recognizer) {
    if (recognizer == nullptr) return;
    auto& list = Instance()->_recognizerList;
    if (std::find(list.begin(), list.end(), recognizer) == list.end()) list.push_back(recognizer);
}

void WInputController::RemoveRecognizer(const std::shared_ptr<WRecognizerUTS>& recognizer) {
    auto& list = Instance()->_recognizerList;
    const auto it = std::find(list.begin(), list.end(), recognizer);
    if (it == list.end()) return;
    // Taken off the list before Destory runs; removing it a second time finds nothing and returns.
    list.erase(it);
    recognizer->Destory();
}

WInputData* WInputController::GetInputById(int id) {
    return Instance()->GetInputById(id, false);
}

// The pointer leads into the map, and CleanUp may erase its record at the end of the frame, so
// look it up again in each frame.
WInputData* WInputController::GetInputById(int id, bool create) {
    const auto it = _inputDataDic->find(id);
    if (it != _inputDataDic->end()) return &it->second;
    if (!create) return nullptr;
    return &(*_inputDataDic)[id];
}

const std::shared_ptr<WInputDataDic>& WInputController::GetDataDic() {
    return Instance()->_inputDataDic;
}

bool WInputController::IsStay(int id) {
    const WInputData* input = GetInputById(id);
    return input != nullptr && IsStay(input->startPos, input->pos);
}

// Only the straight distance between the points counts: a finger that wandered off and came back
// still stays.
bool WInputController::IsStay(engine::Vector2 p1, engine::Vector2 p2) {
    const engine::Vector2 d = p2 - p1;
    return glm::dot(d, d) < state->_StaySqrDistance;
}

bool WInputController::IsSwipe(int id) {
    const WInputData* input = GetInputById(id);
    if (input == nullptr) return false;
    const engine::Vector2 d = input->pos - input->startPos;
    return glm::dot(d, d) > state->_SwipeSqrDistance;
}

float WInputController::CalAngle(engine::Vector2 p1, engine::Vector2 p2) {
    // Equal x would divide by zero below. Straight up gives 180; straight down, or no movement,
    // gives 0.
    if (p1.x == p2.x) return p2.y > p1.y ? 180.0f : 0.0f;
    const float angle = std::atan((p2.y - p1.y) / (p2.x - p1.x)) * kDegreesPerRadian;
    // The arctangent covers only -90 to 90, so the side is added back: down-right is -45 + 90 =
    // 45, and up-left is -45 + 270 = 225.
    return angle + (p2.x > p1.x ? 90.0f : 270.0f);
}

Direction4Enum WInputController::CalDirection4(engine::Vector2 p1, engine::Vector2 p2) {
    const float a = CalAngle(p1, p2);
    if (a == 0.0f) return Direction4Enum::NONE;
    const auto& e = state->_Dir4AngleArray;
    if (InSector(a, e[0], e[1])) return Direction4Enum::RIGHT;
    if (InSector(a, e[1], e[2])) return Direction4Enum::UP;
    if (InSector(a, e[2], e[3])) return Direction4Enum::LEFT;
    // The down sector runs across the 360 to 0 wrap, which a low-high test cannot express, so it
    // takes what the other three leave.
    return Direction4Enum::DOWN;
}

Direction8Enum WInputController::CalDirection8(engine::Vector2 p1, engine::Vector2 p2) {
    const float a = CalAngle(p1, p2);
    if (a == 0.0f) return Direction8Enum::NONE;
    // Entry i covers the bounds e[i] to e[i + 1], so the order must follow the rising angles. In
    // Normal mode 100 lies between 67.5 and 112.5, entry 1, RIGHT.
    static constexpr std::array<Direction8Enum, 7> kSectors{
        Direction8Enum::DOWNRIGHT, Direction8Enum::RIGHT, Direction8Enum::UPRIGHT, Direction8Enum::UP,
        Direction8Enum::UPLEFT,    Direction8Enum::LEFT,  Direction8Enum::DOWNLEFT};
    const auto& e = state->_Dir8AngleArray;
    for (std::size_t i = 0; i < kSectors.size(); ++i)
        if (InSector(a, e[i], e[i + 1])) return kSectors[i];
    return Direction8Enum::DOWN;
}

engine::Vector3 WInputController::GetWorldPos(engine::Vector2 screenPos) {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return engine::Vector3(0.0f);
    const engine::Ray ray = camera->ScreenPointToRay(engine::Vector3(screenPos, 0.0f));
    if (ray.direction.z == 0.0f) return engine::Vector3(0.0f);
    // The distance that brings z to 0: from z = -10 with a direction z of 0.5 it is 20.
    return ray.GetPoint(-ray.origin.z / ray.direction.z);
}

void WInputController::Update() {
    Sample();
    // Recognizers may register or remove recognizers from their callbacks.
    const auto recognizers = _recognizerList;
    // The loop runs over a copy, which also keeps a recognizer alive if its own callback removes
    // it. One removed earlier in this pass is skipped; one added now first runs in the next frame.
    for (const auto& recognizer : recognizers) {
        if (std::find(_recognizerList.begin(), _recognizerList.end(), recognizer) == _recognizerList.end())
            continue;
        recognizer->Recognize();
    }
    // Last, so that recognizers still see a finger in the frame where it is lifted.
    CleanUp();
}

void WInputController::Sample() {
    const float now = engine::Time::RealtimeSinceStartup();
    _desktopMouse = engine::Input::MousePresent();
    if (!_desktopMouse) {
        SampleTouches(now);
        return;
    }
    // A button also counts in the frame it is released, so its Ended record gets sampled. The
    // right button alone gives no finger.
    const auto active = [](int button) {
        return engine::Input::GetMouseButton(button) || engine::Input::GetMouseButtonDown(button) ||
               engine::Input::GetMouseButtonUp(button);
    };
    if (!active(0)) {
        state->InputCount = 0;
        return;
    }
    const engine::Vector2 pointer = engine::Input::MousePosition();
    state->InputCount = active(1) ? 2 : 1;
    SampleMouse(0, 0, pointer, now);
    // The right button adds a second finger, mirrored through the screen centre.
    if (state->InputCount == 2) SampleMouse(1, 1, engine::Screen::Size() - pointer, now);
}

void WInputController::SampleMouse(int id, int button, engine::Vector2 position, float now) {
    WInputData& input = *GetInputById(id, true);
    input.duration = now - input.startTime;
    if (engine::Input::GetMouseButtonDown(button)) {
        input.startPos = position;
        input.startTime = now;
        input.statu = engine::TouchPhase::Began;
        input.deltaPos = engine::Vector2(0.0f);
    } else {
        input.statu =
            engine::Input::GetMouseButtonUp(button) ? engine::TouchPhase::Ended : engine::TouchPhase::Moved;
        // Needs the previous frame's `pos`, so it comes before the overwrite below.
        input.deltaPos = position - input.pos;
    }
    input.pos = position;
}

void WInputController::SampleTouches(float now) {
    state->InputCount = engine::Input::TouchCount();
    // The count keeps the true number of touches while records stop at `_MAX_INPUT`: with six
    // fingers down, a five-finger gesture does not match.
    const int sampled = std::min(state->InputCount, _MAX_INPUT);
    for (int i = 0; i < sampled; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        WInputData& input = *GetInputById(i, true);
        input.statu = touch.phase;
        input.pos = touch.position;
        input.deltaPos = touch.deltaPosition;
        if (touch.phase == engine::TouchPhase::Began) {
            input.startPos = touch.position;
            input.startTime = now;
        }
        // After the start time is set, so a touch that has just begun has a duration of 0.
        input.duration = now - input.startTime;
    }
}

// Lifted fingers are erased from the shared map itself, so holders of that map see them go.
// Records can remain at a count of 0: if the left button is released while the right is held,
// record 1 is still Moved, and the next frame replaces the map.
void WInputController::CleanUp() {
    for (int id = 0; id < _MAX_INPUT; ++id) {
        const auto it = _inputDataDic->find(id);
        if (it == _inputDataDic->end()) continue;
        const engine::TouchPhase phase = it->second.statu;
        if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled)
            _inputDataDic->erase(it);
    }
    // Records handed out with the old map keep it; the controller starts a new one.
    if (state->InputCount == 0 && !_inputDataDic->empty()) _inputDataDic = std::make_shared<WInputDataDic>();
}

}  // namespace Ruvan

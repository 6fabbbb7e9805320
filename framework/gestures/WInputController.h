#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "framework/gestures/WInputData.h"
#include "framework/gestures/WInputEnums.h"
#include "framework/gestures/WRecognizerUTS.h"
#include "framework/singletons/RInstanceMono.h"

namespace Ruvan {

// Samples up to five touches (or, where the pointer is a desktop mouse, the mouse's left and right
// buttons) into input records every frame and runs the registered recognizers over them. It is
// made by the first registration.
class WInputController : public RInstanceMono<WInputController> {
  public:
    static constexpr int _MAX_INPUT = 5;
    static constexpr float _INPUT_MODE_ANGLE = 30.0f;

    void Awake() override;
    void Update() override;

    // Fingers down this frame (may exceed the records kept).
    static int GetInputCount();
    static void SetInputCount(int count);
    static InputModeEnum GetInputMode();
    // Also recomputes the direction sectors for the hand.
    static void SetInputMode(InputModeEnum mode);

    static void AddRecognizer(const std::shared_ptr<WRecognizerUTS>& recognizer);
    static void RemoveRecognizer(const std::shared_ptr<WRecognizerUTS>& recognizer);
    const std::vector<std::shared_ptr<WRecognizerUTS>>& Recognizers() const { return _recognizerList; }

    // The record of an input, or null.
    static WInputData* GetInputById(int id);
    // With `create`, an empty record is made and kept when there is none.
    WInputData* GetInputById(int id, bool create);
    static const std::shared_ptr<WInputDataDic>& GetDataDic();

    static bool IsStay(int id);
    static bool IsStay(engine::Vector2 p1, engine::Vector2 p2);
    static bool IsSwipe(int id);

    // Degrees from straight down, through right (90), up (180) and left (270).
    static float CalAngle(engine::Vector2 p1, engine::Vector2 p2);
    static Direction4Enum CalDirection4(engine::Vector2 p1, engine::Vector2 p2);
    static Direction8Enum CalDirection8(engine::Vector2 p1, engine::Vector2 p2);
    // The sector bounds for `divide` sectors tilted by `modeAngle`; empty (with a warning) for
    // fewer than one sector.
    static std::vector<float> CalSectorAngles(float modeAngle, int divide);
    static const std::array<float, 4>& Dir4AngleArray();
    static const std::array<float, 8>& Dir8AngleArray();
    static float StaySqrDistance();
    static float SwipeSqrDistance();

    // Where the main camera's ray through the screen point meets the plane z = 0; the origin when
    // there is no main camera or the ray runs along the plane.
    static engine::Vector3 GetWorldPos(engine::Vector2 screenPos);

    static bool IsSameSign(float a, float b) { return (a < 0) == (b < 0); }
    static bool IsSameRatio(float a, float b) { return (a < 1) == (b < 1); }

  private:
    void Sample();
    void SampleMouse(int id, int button, engine::Vector2 position, float now);
    void SampleTouches(float now);
    void CleanUp();

    std::vector<std::shared_ptr<WRecognizerUTS>> _recognizerList;
    std::shared_ptr<WInputDataDic> _inputDataDic = std::make_shared<WInputDataDic>();
    // Read each frame: the pointer is a desktop mouse, so the mouse stands in for touches.
    bool _desktopMouse = false;
};

}  // namespace Ruvan

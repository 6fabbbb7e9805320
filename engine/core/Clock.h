#pragma once

namespace engine {

// The clocks of one runtime. Scaled game time advances by the real frame time times the time
// scale; unscaled time by the real frame time. Physics steps are fixedDeltaTime of game time.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    // A real frame longer than this counts as this long (0: no cap).
    float maximumDeltaTime = 0.0f;
    double fixedAccumulator = 0.0;
    int frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

// Read access to the current runtime's clock, as game code asks for it.
class Time {
  public:
    // Inside FixedUpdate these give the physics step's values.
    static float DeltaTime();
    static float GetTime();
    static double GetTimeAsDouble();

    static float UnscaledDeltaTime();
    static float UnscaledTime();
    static double UnscaledTimeAsDouble();
    static float RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int FrameCount();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool InFixedStep();
};

}  // namespace engine

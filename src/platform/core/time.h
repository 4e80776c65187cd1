#pragma once

#include <cstdint>

namespace pomki {

// Game time of the running world. Scaled time stops at time scale 0; physics
// steps are a fixed 1/60 s of scaled time. Inside a physics step deltaTime is
// the fixed step, as game code computing per-step amounts expects.
class Time {
  public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static double time();  // scaled seconds since the world started
    static double unscaledTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static int64_t frameCount();
};

// Process-wide settings the game asks for.
class Application {
  public:
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    static void Quit();
    static bool quitRequested();
    static const char* persistentDataPath();
    static const char* temporaryCachePath();
};

}  // namespace pomki

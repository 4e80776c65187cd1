/*
 * Forwards every static call to the current world, so game code needs no world pointer; a world
 * must exist before any of these is called, since World::Get asserts one.
 */
#include "platform/core/time.h"

#include "platform/core/world.h"

namespace pomki {

float Time::deltaTime() {
    return World::Get().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Get().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return World::Get().fixedDeltaTime();
}
double Time::time() {
    return World::Get().time();
}
double Time::unscaledTime() {
    return World::Get().unscaledTime();
}
float Time::timeScale() {
    return World::Get().timeScale();
}
void Time::SetTimeScale(float scale) {
    World::Get().SetTimeScale(scale);
}
int64_t Time::frameCount() {
    return World::Get().frameCount();
}

void Application::SetTargetFrameRate(int fps) {
    World::Get().SetTargetFrameRate(fps);
}
int Application::targetFrameRate() {
    return World::Get().targetFrameRate();
}
// Only records the request, which quitRequested then reports.
void Application::Quit() {
    World::Get().RequestQuit();
}
bool Application::quitRequested() {
    return World::Get().quitRequested();
}
// The pointer refers to the path held in the world's settings, so it must not be kept beyond that
// world.
const char* Application::persistentDataPath() {
    return World::Get().settings().dataDir.c_str();
}
const char* Application::temporaryCachePath() {
    return World::Get().settings().cacheDir.c_str();
}

}  // namespace pomki

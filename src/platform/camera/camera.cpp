/*
 * Ties cameras to the render system of their world and converts between world units and screen
 * pixels. A camera is registered while enabled and taken out when disabled. The point conversions
 * read the camera's position and the current screen size on each call, so a resize or move takes
 * effect at once. Screen keeps nothing itself: it forwards to the current World.
 */
#include "platform/camera/camera.h"

#include "platform/core/registry.h"

#include "platform/core/world.h"
#include "platform/graphics/render_system.h"

namespace pomki {

POMKI_REGISTER(Camera);

void Camera::Describe(ClassBuilder<Camera>& c) {
    c.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("cullingMask", &Camera::cullingMask);
}

void Camera::OnEnable() {
    if (RenderSystem* system = RenderSystem::Of(gameObject()->world())) system->Register(this);
}

void Camera::OnDisable() {
    if (RenderSystem* system = RenderSystem::Of(gameObject()->world())) system->Unregister(this);
}

Affine Camera::WorldToPixels(int width, int height, int left, int top) const {
    // The offset is in target pixels, so it is applied on top of the finished camera mapping and
    // is not scaled by orthographicSize.
    const Vector3 p = transform().position();
    return Affine::Translate({static_cast<float>(left), static_cast<float>(top)}) *
           Affine::Camera({p.x, p.y}, orthographicSize, width, height);
}

Camera* Camera::main() {
    // Searched afresh on each call; a tagged object without an enabled camera is passed over.
    for (GameObject* o : World::Get().FindAllWithTag("MainCamera")) {
        if (Camera* cam = o->GetComponent<Camera>(); cam && cam->enabled()) return cam;
    }
    return nullptr;
}

float Camera::aspect() const {
    return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 p = transform().position();
    float h = static_cast<float>(Screen::height());
    float w = static_cast<float>(Screen::width());
    float x = (screen.x / w - 0.5f) * 2 * orthographicSize * aspect();
    float y = (screen.y / h - 0.5f) * 2 * orthographicSize;
    return {p.x + x, p.y + y, p.z + screen.z};
}

// Undoes the x and y steps of ScreenToWorldPoint in reverse order, so a change to one needs the
// same change in the other.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 p = transform().position();
    float h = static_cast<float>(Screen::height());
    float w = static_cast<float>(Screen::width());
    float x = ((world.x - p.x) / (2 * orthographicSize * aspect()) + 0.5f) * w;
    float y = ((world.y - p.y) / (2 * orthographicSize) + 0.5f) * h;
    return {x, y, world.z - p.z};
}

int Screen::width() {
    return World::Get().screenWidth();
}
int Screen::height() {
    return World::Get().screenHeight();
}
void Screen::SetResolution(int width, int height) {
    World::Get().SetScreenSize(width, height);
}
void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    World::Get().SetScreenSize(width, height);
    World::Get().SetScreenMode(fullScreen, preferredRefreshRate);
}
bool Screen::fullScreen() {
    return World::Get().fullScreen();
}
int Screen::preferredRefreshRate() {
    return World::Get().preferredRefreshRate();
}

}  // namespace pomki

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/frame_cost.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/run_state.h"
#include "platform/core/scene.h"
#include "platform/core/staged.h"
#include "platform/core/system.h"
#include "platform/core/timer.h"
#include "platform/core/window_state.h"
#include "platform/input/input.h"

namespace pomki {

class Content;
class KvStore;

struct WorldSettings {
    std::filesystem::path contentDir;  // empty: scenes cannot be loaded by name
    std::filesystem::path dataDir;     // persistent data (store, log, screenshots)
    std::filesystem::path cacheDir;    // temporary cache
    int screenWidth = 360;
    int screenHeight = 640;
};

// The running game: the loaded scenes, the frame loop, game time, routines,
// timers, input and the platform systems. One world exists at a time; the
// engine's static facades (GameObject::Find, Time, SceneManager, ...) reach it
// through World::current().
class World {
  public:
    explicit World(WorldSettings settings = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();
    static World& Get();  // current(), which must exist

    // --- frame loop ---------------------------------------------------------
    // Runs one frame of `unscaledDt` seconds in the documented order.
    void Frame(double unscaledDt);
    // The world owns its systems: they run in the order added and are destroyed
    // after the scenes (whose components may still reach them), newest first.
    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        AddOwnedSystem(std::move(system));
        return raw;
    }
    // Takes a system out of the frame and hands it back (empty when it was not
    // registered), so a test can run without it or destroy it early.
    std::unique_ptr<System> RemoveSystem(System* system);
    // Measure where each frame's time goes (off by default: no clock is read).
    void SetMeasureFrameCost(bool on) { measureFrameCost_ = on; }
    // The last frame's cost; zeros unless measured.
    const FrameCost& lastFrameCost() const { return frameCost_; }
    // The registered system of type T, or nullptr (components reach their service this way).
    template <class T>
    T* GetSystem() const {
        for (System* s : systems_) {
            if (auto* t = dynamic_cast<T*>(s)) return t;
        }
        return nullptr;
    }

    // --- time -----------------------------------------------------------------
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    int64_t frameCount() const { return frame_; }
    int64_t physicsStepCount() const { return physicsStep_; }
    // Grows whenever a component whose class has contact or trigger hooks
    // joins the world, so that what the physics remembers of who may hear a
    // collider's contacts is worked out again only then.
    uint64_t contactHooksVersion() const { return contactHooksVersion_; }
    bool inEndOfFramePhase() const { return inEndOfFrame_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    bool quitRequested() const { return quit_; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int width, int height) {
        screenWidth_ = width;
        screenHeight_ = height;
        input_.SetScreenSize(static_cast<float>(width), static_cast<float>(height));
    }
    // How the window is asked to show the screen: full screen or not, and the
    // preferred refresh rate in Hz (0: the display's own).
    bool fullScreen() const { return fullScreen_; }
    int preferredRefreshRate() const { return preferredRefreshRate_; }
    void SetScreenMode(bool fullScreen, int preferredRefreshRate) {
        fullScreen_ = fullScreen;
        preferredRefreshRate_ = preferredRefreshRate;
    }
    void RequestQuit() { quit_ = true; }
    // The window the game is shown in (platform/input/window_events.h changes it). While it is
    // suspended, frames run at time scale 0 whatever timeScale() says.
    const WindowState& window() const { return window_; }
    WindowState& window() { return window_; }

    // --- scenes ---------------------------------------------------------------
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Replaces the active scene at the end of this frame. An unknown name or a
    // file that does not load is refused with a log line; the scene stays.
    void RequestSceneLoad(std::string name);
    // Loads now; returns false (and logs why) when the scene cannot be loaded,
    // leaving the current scene as it was.
    bool LoadSceneNow(const std::string& name, std::string* error = nullptr);
    // While a load tears the old scene down: the name of the scene coming in
    // (a reload shows its own name); empty at every other time.
    const std::string& sceneBeingLoaded() const { return sceneBeingLoaded_; }
    // An empty active scene with this name (tests, tools).
    void ResetActiveScene(std::string name);
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Makes built objects live in the active scene (under `parent` when given)
    // and wakes them; returns the first root.
    GameObject* AdoptStaged(StagedObjects staged, GameObject* parent = nullptr);

    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    // The first enabled component of type T on an active object, in hierarchy order.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Visits every object of the loaded scenes depth first (active scene first).
    void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) const;

    // --- lifetime -------------------------------------------------------------
    void Destroy(GameObject* object, float delaySeconds);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // --- routines and timers ---------------------------------------------------
    void StartRoutine(Component& owner, const std::shared_ptr<RoutineState>& routine);
    void StopRoutine(const std::shared_ptr<RoutineState>& routine);
    void StopRoutinesOf(const Component& owner);
    Timer::Id AddTimer(GameObject* owner, float seconds, std::function<void()> callback);
    void CancelTimer(Timer::Id id);

    // --- services -------------------------------------------------------------
    const WorldSettings& settings() const { return settings_; }
    Input& input() { return input_; }
    Content* content() { return content_.get(); }
    // The persistent store in the data folder, opened on first use. When no
    // store file can be used (a locked-out, read-only or full data folder, a
    // folder in the file's place) the game plays on with a store in memory
    // that starts with whatever of the save could still be read and is gone
    // at exit: saveKept() is then false. Never fails.
    KvStore& store();
    bool saveKept();
    // The damaged save this run's store moved aside to start afresh (the player's progress is
    // gone: the game says so); empty when the save it opened was sound or new.
    const std::filesystem::path& damagedSave();
    // State that outlives scenes but not this world (see run_state.h).
    RunState& runState() { return runState_; }

    // Called by GameObject/Component internals.
    void OnComponentAdded(Component& component);
    void OnActiveChanged(GameObject& object);
    void OnComponentEnabledChanged(Component& component);

  private:
    struct TimerEntry {
        Timer::Id id;
        Ref<GameObject> owner;
        double due;
        int64_t frame;
        std::function<void()> callback;
    };

    void AddOwnedSystem(std::unique_ptr<System> system);
    void RunPendingStarts();
    void RunPhysicsStep();
    void RunFrameWaits();
    void RunEndOfFrameWaits();
    void ResumeRoutine(const std::shared_ptr<RoutineState>& routine);
    void RunDeferredDestruction();
    void FreeGraveyard();
    void CompactLists();
    void Wake(GameObject& object);
    void Sleep(GameObject& object);
    void QueueStart(Component& component);
    void Register(Component& component);
    void Retire(Component& component);
    void UnloadScene(Scene& scene);
    void MoveTree(GameObject& object, Scene& to);

    WorldSettings settings_;
    std::unique_ptr<Content> content_;
    std::unique_ptr<KvStore> store_;
    bool saveKept_ = false;
    Input input_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<System*> systems_;  // frame order
    std::vector<std::unique_ptr<System>> ownedSystems_;
    RunState runState_;

    std::vector<Component*> components_;  // update order: creation order
    bool componentsDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<TimerEntry> timers_;
    Timer::Id nextTimerId_ = 1;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Ref<GameObject>> retiredHolders_;  // live objects holding destroyed components
    std::string pendingScene_;
    std::string sceneBeingLoaded_;
    bool scenePending_ = false;

    double time_ = 0;
    double unscaledTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float fixedDeltaTime_ = 1.0f / 60.0f;
    double physicsAccumulator_ = 0;
    float timeScale_ = 1;
    double fixedStep_ = 1.0 / 60.0;
    bool inPhysicsStep_ = false;
    bool measureFrameCost_ = false;
    FrameCost frameCost_;
    bool inEndOfFrame_ = false;
    int64_t frame_ = 0;
    int64_t physicsStep_ = 0;
    uint64_t contactHooksVersion_ = 0;
    int targetFrameRate_ = 60;
    bool quit_ = false;
    int screenWidth_ = 360;
    int screenHeight_ = 640;
    bool fullScreen_ = false;
    int preferredRefreshRate_ = 0;
    WindowState window_;

    World* previous_ = nullptr;
};

template <class T>
T* World::FindObjectOfType() const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (found) return;
            for (T* c : o.GetComponents<T>()) {
                if (c->enabled()) {
                    found = c;
                    return;
                }
            }
        },
        false);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject& o) {
            for (T* c : o.GetComponents<T>()) {
                if (c->enabled()) out.push_back(c);
            }
        },
        false);
    return out;
}

// Scene loading by name, as game code calls it.
class SceneManager {
  public:
    static void LoadScene(std::string name);
    // Parses `name` ahead on a worker, for a scene that code (not an authored call) may open
    // next, so the frame that opens it does not wait for its file. Nothing else changes.
    static void PrefetchScene(std::string_view name);
    static const std::string& activeSceneName();
};

}  // namespace pomki

/*
 * Runs the game one frame at a time and owns its scenes, systems, routines and timers. Frame moves
 * the clocks, then goes through starts, physics steps, updates, waits, rendering and end-of-frame
 * work, and only then carries out queued destruction and a requested scene load. Hooks may create
 * or destroy things while lists are being walked, so removal mostly means clearing a slot or a
 * flag, and the lists are compacted when the frame is over. Destroyed objects sit in a graveyard
 * until then, so raw pointers on the call stack stay readable.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "platform/content/content.h"
#include "platform/content/load_error.h"
#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/log/log.h"
#include "platform/store/kv_store.h"

namespace pomki {
namespace {

World* g_current = nullptr;
constexpr int kMaxPhysicsStepsPerFrame = 5;
// Scaled time is a sum of frame deltas; a wait of 0.5 s at 60 frames per
// second must end on frame 30, not 31, whatever the rounding.
constexpr double kTimeEpsilon = 1e-6;

// Lists parents before their children. Callers walk this snapshot because hooks may change the
// child lists meanwhile.
void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.children()) CollectTree(*child, out);
}

}  // namespace

World::World(WorldSettings settings)
    : settings_(std::move(settings)),
      screenWidth_(settings_.screenWidth),
      screenHeight_(settings_.screenHeight) {
    // Worlds nest like a stack: the destructor puts the previous one back, so they must be
    // destroyed in the reverse order of their creation.
    previous_ = g_current;
    g_current = this;
    input_.SetScreenSize(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    content_ = std::make_unique<Content>(settings_.contentDir);
    active_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

// Scenes go first, while systems and the current-world pointer still work, because OnDisable and
// OnDestroy hooks may use both.
World::~World() {
    UnloadScene(*active_);
    UnloadScene(*persistent_);
    for (auto& r : routines_) r->Kill();
    routines_.clear();
    timers_.clear();
    FreeGraveyard();
    // Systems go after everything that could call them, newest first; a
    // system's destructor may still look itself up and remove itself.
    while (!ownedSystems_.empty()) {
        // Taken off both lists before it is destroyed, so a RemoveSystem call from its own
        // destructor finds nothing and returns null instead of a second owner.
        std::unique_ptr<System> last = std::move(ownedSystems_.back());
        ownedSystems_.pop_back();
        std::erase(systems_, last.get());
        last.reset();
    }
    runState_.Clear();
    g_current = previous_;
}

World* World::current() {
    return g_current;
}

// For code that needs a running world; current() is the one that may return null.
World& World::Get() {
    assert(g_current && "no world is running");
    return *g_current;
}

// Kept twice: the plain pointer gives the run order, the owning one decides the lifetime.
void World::AddOwnedSystem(std::unique_ptr<System> system) {
    if (!system) return;
    systems_.push_back(system.get());
    ownedSystems_.push_back(std::move(system));
}

// Ownership passes to the caller. A system the world runs but does not own leaves the run list
// too, and the result is null.
std::unique_ptr<System> World::RemoveSystem(System* system) {
    std::erase(systems_, system);
    for (auto it = ownedSystems_.begin(); it != ownedSystems_.end(); ++it) {
        if (it->get() != system) continue;
        std::unique_ptr<System> out = std::move(*it);
        ownedSystems_.erase(it);
        return out;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// The frame

void World::Frame(double unscaledDt) {
    std::optional<FrameStopwatch> whole;
    if (measureFrameCost_) {
        whole.emplace();
        frameCost_ = {};
    }
    ++frame_;
    unscaledDeltaTime_ = static_cast<float>(unscaledDt);
    unscaledTime_ += unscaledDt;
    // A suspended game (its window out of focus or minimised) stands still; its own time
    // scale is kept for when the player comes back.
    double scaled = window_.suspended() ? 0.0 : unscaledDt * timeScale_;
    deltaTime_ = static_cast<float>(scaled);
    time_ += scaled;

    for (System* s : systems_) s->BeginFrame();
    RunPendingStarts();

    physicsAccumulator_ += scaled;
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum a hair short. At a step of 1/60
    // s, a 0.2 s frame owes 12 steps: 5 run, and the clamp below cuts the remaining 7 to one, so
    // the next frame starts with a single step owed.
    while (physicsAccumulator_ + kTimeEpsilon * fixedStep_ >= fixedStep_ &&
           steps < kMaxPhysicsStepsPerFrame) {
        RunPhysicsStep();
        physicsAccumulator_ -= fixedStep_;
        ++steps;
    }
    // A very long frame drops the steps it cannot catch up on.
    physicsAccumulator_ = std::clamp(physicsAccumulator_, 0.0, fixedStep_);

    // Components added during the physics steps get their Start before this frame's updates.
    RunPendingStarts();
    // The count is taken up front, so components added by an Update wait for a later pass.
    // Destroyed ones leave a null slot, which keeps the indices steady.
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->Update();
    }
    // Sits between Update and LateUpdate, so LateUpdate sees what resumed routines and fired
    // timers have changed.
    RunFrameWaits();
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    {
        std::optional<FrameStopwatch> watch;
        if (whole) watch.emplace();
        for (System* s : systems_) s->Render();
        if (watch) frameCost_.renderMs = watch->ElapsedMs();
    }
    RunEndOfFrameWaits();
    {
        std::optional<FrameStopwatch> watch;
        if (whole) watch.emplace();
        for (System* s : systems_) s->EndOfFrame();
        if (watch) frameCost_.endOfFrameMs = watch->ElapsedMs();
    }
    // Comes before the scene load, so objects already queued for destruction go while their own
    // scene is still active.
    RunDeferredDestruction();
    if (scenePending_) {
        // Flag and name are taken before loading, so a load requested by a hook of the old or new
        // scene is kept for the next frame instead of being wiped.
        scenePending_ = false;
        std::string name = std::move(pendingScene_);
        LoadSceneNow(name);
    }
    // Left until now because the passes above walk these lists by index.
    CompactLists();
    FreeGraveyard();
    input_.EndFrame();
    if (whole) frameCost_.totalMs = whole->ElapsedMs();
}

void World::RunPendingStarts() {
    // Start hooks may add components, which queue their own Start: run them too.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // Cleared before the test: a component skipped here for being inactive can be queued again
        // when it is switched on.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
        // Set before the hook, so disabling and enabling itself inside Start does not queue a
        // second one.
        c->started_ = true;
        c->Start();
    }
    startQueue_.clear();
}

void World::RunPhysicsStep() {
    ++physicsStep_;
    inPhysicsStep_ = true;
    for (size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
    }
    {
        std::optional<FrameStopwatch> watch;
        if (measureFrameCost_) watch.emplace();
        for (System* s : systems_) s->PhysicsStep(fixedDeltaTime_);
        // Added up, since one frame may run several steps.
        if (watch) frameCost_.physicsMs += watch->ElapsedMs();
    }
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        // The copy keeps the routine's state alive and in place, as resuming it may start others
        // and reallocate the list.
        std::shared_ptr<RoutineState> r = routines_[i];
        // For this kind of wait the stored number counts physics steps, not frames: a wait stamped
        // 7 resumes in step 8.
        if (r->scheduled && r->wait.kind == WaitKind::PhysicsStep && physicsStep_ > r->wait.frame) {
            ResumeRoutine(r);
        }
    }
    inPhysicsStep_ = false;
}

void World::RunFrameWaits() {
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        // A wait stamped with the current frame is left for a later one, so a routine that loops
        // on NextFrame moves on once per frame.
        if (!r->scheduled || frame_ <= r->wait.frame) continue;
        const RoutineWait& w = r->wait;
        bool due = false;
        switch (w.kind) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::Seconds:
                due = time_ + kTimeEpsilon >= w.until;
                break;
            case WaitKind::Until:
                // A wait without a condition counts as met, so it cannot hang.
                due = !w.condition || w.condition();
                break;
            // Physics-step and end-of-frame waits are resumed by their own passes.
            default:
                break;
        }
        if (due) ResumeRoutine(r);
    }
    for (size_t i = 0, n = timers_.size(); i < n && i < timers_.size(); ++i) {
        TimerEntry& t = timers_[i];
        if (!t.callback) continue;
        if (!t.owner) {
            t.callback = nullptr;  // its object is gone: cancelled
            continue;
        }
        // The frame test holds even for a delay of 0, which therefore fires in the next frame at
        // the earliest.
        if (frame_ <= t.frame || time_ + kTimeEpsilon < t.due) continue;
        // Moved out before the call, because the callback may add a timer and reallocate the list,
        // leaving `t` dangling. The emptied entry is what the erase below looks for.
        std::function<void()> fire = std::move(t.callback);
        t.callback = nullptr;
        fire();
    }
    std::erase_if(timers_, [](const TimerEntry& t) { return !t.callback; });
}

void World::RunEndOfFrameWaits() {
    inEndOfFrame_ = true;
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        std::shared_ptr<RoutineState> r = routines_[i];
        // Unlike the other waits, one stamped with the current frame is already due here.
        if (r->scheduled && r->wait.kind == WaitKind::EndOfFrame && frame_ >= r->wait.frame) {
            ResumeRoutine(r);
        }
    }
    inEndOfFrame_ = false;
}

// ---------------------------------------------------------------------------
// Routines and timers

void World::StartRoutine(Component& owner, const std::shared_ptr<RoutineState>& routine) {
    // Finished, empty and already scheduled routines are ignored, so starting one twice does not
    // run it twice.
    if (routine->finished || !routine->root || routine->scheduled) return;
    if (!owner.gameObject() || !owner.gameObject()->activeInHierarchy()) {
        Log::Error("a routine cannot start on the inactive object \"" +
                   (owner.gameObject() ? owner.gameObject()->path() : std::string("?")) + "\"");
        return;
    }
    routine->owner = &owner;
    routine->scheduled = true;
    routines_.push_back(routine);
    // Runs the routine up to its first wait before returning to the caller.
    ResumeRoutine(routine);
}

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& routine) {
    if (!routine->owner) {  // its component is gone
        routine->Kill();
        return;
    }
    std::coroutine_handle<> h = routine->current ? routine->current : routine->root;
    // Reset before resuming, not after, so the next wait the coroutine sets while it runs is not
    // lost.
    routine->wait = RoutineWait{};
    routine->resuming = true;
    h.resume();
    routine->resuming = false;
    // A coroutine frame may only be destroyed while suspended, so a kill flagged during the run is
    // carried out once control is back here.
    if (routine->killAfterResume) {
        routine->killAfterResume = false;
        routine->Kill();
    }
    if (routine->finished) routine->scheduled = false;
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& routine) {
    // Dropped from the list at the end of the frame; the state keeps its place.
    routine->scheduled = false;
}

void World::StopRoutinesOf(const Component& owner) {
    for (auto& r : routines_) {
        // Only the flag changes, as a pass over the routines may be under way; each pass checks it
        // before resuming.
        if (r->owner == &owner) r->scheduled = false;
    }
}

Timer::Id World::AddTimer(GameObject* owner, float seconds, std::function<void()> callback) {
    Timer::Id id = nextTimerId_++;
    // The due time is in scaled seconds, so the timer stands still with the game. The frame number
    // keeps it from firing in the frame it was set.
    timers_.push_back({id, owner, time_ + seconds, frame_, std::move(callback)});
    return id;
}

// Empties the callback and leaves the entry for RunFrameWaits to erase. The id of a timer that has
// fired matches nothing live, so cancelling it does nothing.
void World::CancelTimer(Timer::Id id) {
    for (TimerEntry& t : timers_) {
        if (t.id == id) t.callback = nullptr;
    }
}

Timer::Id Timer::After(GameObject* owner, float seconds, std::function<void()> callback) {
    return World::Get().AddTimer(owner, seconds, std::move(callback));
}

void Timer::Cancel(Id id) {
    World::Get().CancelTimer(id);
}

// ---------------------------------------------------------------------------
// Components and activation

void World::Register(Component& c) {
    // The remembered slot lets Retire clear the entry without a search; CompactLists must renumber
    // it whenever entries move.
    c.worldIndex_ = components_.size();
    components_.push_back(&c);
    if (c.classInfo().contactHooks() != 0) ++contactHooksVersion_;
}

// The two flags give a component one Start in its life and one place in the queue at a time.
void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// On an inactive object the component is only registered; Wake calls its Awake when the object is
// first switched on.
void World::OnComponentAdded(Component& c) {
    Register(c);
    GameObject& o = *c.gameObject();
    if (!o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    // Everything is tested again because Awake may have disabled or destroyed the component,
    // switched the object off, or already caused OnEnable.
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy() && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
    }
    if (!c.destroyed_) QueueStart(c);
}

// `onEnableCalled_` pairs the hooks: no OnDisable without an earlier OnEnable, and no two in a
// row. A component not yet awake is left to Wake, which keeps Awake ahead of OnEnable.
void World::OnComponentEnabledChanged(Component& c) {
    GameObject& o = *c.gameObject();
    if (c.enabled_ && o.activeInHierarchy() && c.awoken_ && !c.onEnableCalled_) {
        c.onEnableCalled_ = true;
        c.OnEnable();
        QueueStart(c);
    } else if (!c.enabled_ && c.onEnableCalled_) {
        c.onEnableCalled_ = false;
        c.OnDisable();
    }
}

void World::Wake(GameObject& o) {
    // Walked by index with the size read each time, as a hook may add components; the flags stop
    // those from getting their hooks twice.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        if (!o.activeInHierarchy()) return;  // a hook switched it off again
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && !c->destroyed_ && !c->onEnableCalled_ && o.activeInHierarchy()) {
            c->onEnableCalled_ = true;
            c->OnEnable();
        }
        if (!c->destroyed_ && c->enabled_) QueueStart(*c);
    }
}

void World::Sleep(GameObject& o) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->destroyed_) continue;
        // Done for disabled components as well. Wake does not bring the routines back, so the game
        // must start them again.
        StopRoutinesOf(*c);
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            c->OnDisable();
        }
    }
}

void World::OnActiveChanged(GameObject& o) {
    std::vector<GameObject*> tree;
    CollectTree(o, tree);
    std::vector<bool> before;
    before.reserve(tree.size());
    // The old states are noted and the whole tree refreshed before any hook runs, so hooks see the
    // final state. A child that was switched off by itself reads inactive both times and gets no
    // hook.
    for (GameObject* g : tree) before.push_back(g->activeInHierarchy_);
    o.RefreshActiveInHierarchy(o.parent_ ? o.parent_->activeInHierarchy_ : true);
    for (size_t i = 0; i < tree.size(); ++i) {
        GameObject* g = tree[i];
        if (g->destroyed() || g->activeInHierarchy_ == before[i]) continue;
        if (g->activeInHierarchy_) {
            Wake(*g);
        } else {
            Sleep(*g);
        }
    }
}

// ---------------------------------------------------------------------------
// Scenes and objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    // Goes through the staging path, so a single object is adopted, registered and woken just as a
    // loaded scene is.
    StagedObjects staged;
    staged.Create(std::move(name), nullptr);
    return AdoptStaged(std::move(staged), parent);
}

GameObject* World::AdoptStaged(StagedObjects staged, GameObject* parent) {
    if (parent && parent->destroyed()) {
        // Its children are being torn down with it: a new child would be left
        // in a tree that is going, or freed under its new owner.
        Log::Error("cannot make objects under \"" + parent->path() +
                   "\": it is being destroyed; nothing was made");
        return nullptr;
    }
    // New objects join their parent's scene, which may be the persistent one; without a parent
    // they join the active scene.
    Scene& scene = parent && parent->scene() ? *parent->scene() : *active_;
    for (auto& owned : staged.owned) scene.Adopt(std::move(owned));
    std::vector<GameObject*> order;
    for (GameObject* root : staged.roots) {
        if (parent) {
            root->parent_ = parent;
            parent->children_.push_back(root);
        } else {
            scene.AddRoot(root);
        }
        CollectTree(*root, order);
    }
    // Every object is linked and registered before the first Awake below, so that hook can find
    // the others of its batch whatever their order.
    for (GameObject* g : order) {
        for (auto& c : g->components_) Register(*c);
    }
    bool parentActive = parent ? parent->activeInHierarchy_ : true;
    for (GameObject* root : staged.roots) root->RefreshActiveInHierarchy(parentActive);
    for (GameObject* g : order) {
        // An earlier Awake in this batch may have destroyed this object or switched it off.
        if (!g->destroyed() && g->activeInHierarchy_) Wake(*g);
    }
    // Only the first root is returned, or null for an empty batch; further roots must be looked
    // up.
    return staged.roots.empty() ? nullptr : staged.roots.front();
}

void World::ResetActiveScene(std::string name) {
    for (System* s : systems_) s->SceneUnloading();
    UnloadScene(*active_);
    active_ = std::make_unique<Scene>(std::move(name));
}

// Takes effect at the end of the frame; a later request in the same frame replaces this one.
void World::RequestSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
    scenePending_ = true;
}

bool World::LoadSceneNow(const std::string& name, std::string* error) {
    StagedObjects staged;
    try {
        // Built before anything is torn down, so a failed load leaves the current scene running
        // untouched.
        staged = content_->BuildScene(name);
    } catch (const LoadError& e) {
        Log::Error(std::string("scene \"") + name + "\" not loaded: " + e.what());
        if (error) *error = e.what();
        return false;
    }
    for (System* s : systems_) s->SceneUnloading();
    // Set only while the old scene is torn down, so its destruction hooks can tell which scene
    // comes next.
    sceneBeingLoaded_ = name;
    UnloadScene(*active_);
    sceneBeingLoaded_.clear();
    active_ = std::make_unique<Scene>(name);
    // Must follow the new active scene, because roots without a parent are adopted into it. Awake
    // and OnEnable run inside this call.
    AdoptStaged(std::move(staged));
    return true;
}

void World::UnloadScene(Scene& scene) {
    // A copy, since each DestroyImmediate removes its root from the scene's own list.
    std::vector<GameObject*> roots = scene.roots();
    for (GameObject* root : roots) DestroyImmediate(root);
}

void World::MoveTree(GameObject& object, Scene& to) {
    std::vector<GameObject*> tree;
    CollectTree(object, tree);
    for (GameObject* g : tree) {
        Scene* from = g->scene_;
        // Hands each object's ownership from its scene to the new one; those already there are
        // left alone.
        if (from && from != &to) to.Adopt(from->Release(g));
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    // The whole tree moves, not just the given object: keeping a child keeps its root and all its
    // siblings.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == persistent_.get() || root->destroyed()) return;
    if (root->scene_) root->scene_->RemoveRoot(root);
    MoveTree(*root, *persistent_);
    persistent_->AddRoot(root);
}

GameObject* World::Find(std::string_view nameOrPath) const {
    // A slash makes it a path. An inactive match in the active scene does not end the search: the
    // persistent scene is tried next.
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (Scene* scene : {active_.get(), persistent_.get()}) {
            GameObject* o = scene->FindPath(nameOrPath);
            if (o && o->activeInHierarchy()) return o;
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            // Keeps the first match, parents before children and the active scene before the
            // persistent one; the walk itself still runs to its end.
            if (!found && o.name() == nameOrPath) found = &o;
        },
        false);
    return found;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject(
        [&](GameObject& o) {
            if (!found && o.tag() == tag) found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject(
        [&](GameObject& o) {
            if (o.tag() == tag) out.push_back(&o);
        },
        false);
    return out;
}

void World::ForEachObject(const std::function<void(GameObject&)>& visit,
                          bool includeInactive) const {
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        // Returning here skips the whole subtree, so nothing below a destroyed or inactive object
        // is visited.
        if (o.destroyed() || (!includeInactive && !o.activeInHierarchy())) return;
        visit(o);
        // The size is read on every turn, because `visit` may add children.
        for (size_t i = 0; i < o.children().size(); ++i) walk(*o.children()[i]);
    };
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (size_t i = 0; i < scene->roots().size(); ++i) walk(*scene->roots()[i]);
    }
}

// ---------------------------------------------------------------------------
// Destruction

void World::Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed()) return;
    if (delaySeconds > 0) {
        Ref<GameObject> ref = object;
        // The timer belongs to the object itself, so it lapses if the object is destroyed sooner.
        // A delay of 0 or less skips the timer and is queued below.
        AddTimer(object, delaySeconds, [this, ref] { Destroy(ref.get(), 0); });
        return;
    }
    // Keeps a second request in the same frame from queueing the object twice.
    if (object->destroyState_ == GameObject::DestroyState::Pending) return;
    object->destroyState_ = GameObject::DestroyState::Pending;
    pendingDestroy_.push_back(object);
}

void World::Destroy(Component* component) {
    // May queue the same component twice; DestroyImmediate ignores the second request.
    if (component && !component->destroyed_) pendingComponentDestroy_.push_back(component);
}

void World::Retire(Component& c) {
    c.destroyed_ = true;
    for (auto& r : routines_) {
        if (r->owner == &c) r->Kill();
    }
    // Taken out of the queue so RunPendingStarts does not reach a component that is gone.
    if (c.startQueued_) {
        std::erase(startQueue_, &c);
        c.startQueued_ = false;
    }
    // The slot is emptied, not erased, because a pass may be walking the list by index. The check
    // leaves other entries alone if this component was never registered.
    if (c.worldIndex_ < components_.size() && components_[c.worldIndex_] == &c) {
        components_[c.worldIndex_] = nullptr;
        componentsDirty_ = true;
    }
    // From here each Ref to the component reads as null, although its memory lasts until
    // FreeGraveyard.
    c.Retire();
}

void World::DestroyImmediate(Component* c) {
    if (!c || c->destroyed_) return;
    if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
    // A component that was never awake gets no OnDestroy.
    if (c->awoken_) c->OnDestroy();
    Retire(*c);
    GameObject* o = c->gameObject();
    // The memory stays with the object for now, since the caller may be a hook of this very
    // component. The flag lists each holder once.
    if (o && !o->hasRetiredComponents_) {
        o->hasRetiredComponents_ = true;
        retiredHolders_.push_back(o);
    }
}

void World::DestroyImmediate(GameObject* object) {
    using State = GameObject::DestroyState;
    // A merely pending object still goes ahead; one already being torn down returns.
    if (!object || object->destroyState_ >= State::Destroying) return;
    std::vector<GameObject*> tree;
    CollectTree(*object, tree);
    // The whole tree is marked before any hook runs, so a hook that destroys a member of it
    // returns at once instead of tearing it down twice.
    for (GameObject* g : tree) g->destroyState_ = State::Destroying;

    // OnDisable runs across the whole tree before the first OnDestroy, and both run while the tree
    // is still linked and its Refs still resolve.
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->destroyed_ && c->onEnableCalled_) {
                c->onEnableCalled_ = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* g : tree) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (!c->destroyed_ && c->awoken_) c->OnDestroy();
        }
    }
    // Only the top object is unlinked; those below stay attached to each other until they are
    // freed together.
    if (object->parent_) {
        std::erase(object->parent_->children_, object);
        object->parent_ = nullptr;
    } else if (object->scene_) {
        object->scene_->RemoveRoot(object);
    }
    for (GameObject* g : tree) {
        for (auto& c : g->components_) {
            if (!c->destroyed_) Retire(*c);
        }
        g->destroyState_ = State::Destroyed;
        g->activeInHierarchy_ = false;
        g->Retire();
        // Ownership moves from the scene to the graveyard, which keeps the memory until
        // FreeGraveyard.
        if (g->scene_) graveyard_.push_back(g->scene_->Release(g));
        g->scene_ = nullptr;
    }
}

void World::RunDeferredDestruction() {
    // Destruction hooks may ask for more destruction: drain until quiet.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // The batch is moved out first, so requests made by its hooks land in a fresh list and are
        // handled by the next turn of the loop.
        auto components = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (auto& c : components) DestroyImmediate(c.get());
        auto objects = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& o : objects) DestroyImmediate(o.get());
    }
}

void World::CompactLists() {
    if (componentsDirty_) {
        std::erase(components_, nullptr);
        // Closing the gaps moves entries: with slots A, null, C, the index of C goes from 2 to 1.
        // A stale index would make Retire miss its slot.
        for (size_t i = 0; i < components_.size(); ++i) components_[i]->worldIndex_ = i;
        componentsDirty_ = false;
    }
    std::erase_if(routines_, [](const auto& r) { return !r->scheduled; });
}

void World::FreeGraveyard() {
    graveyard_.clear();
    // Drop destroyed components from the objects that live on.
    for (Ref<GameObject>& ref : retiredHolders_) {
        // The object may itself have been destroyed since it was listed; its Ref then reads as
        // null and there is nothing to tidy.
        if (GameObject* o = ref.get()) {
            std::erase_if(o->components_, [](const auto& c) { return c->destroyed_; });
            o->hasRetiredComponents_ = false;
        }
    }
    retiredHolders_.clear();
}

// ---------------------------------------------------------------------------
// Services

KvStore& World::store() {
    // Opened on first use and kept for the life of the world.
    if (store_) return *store_;
    std::filesystem::path file;
    if (!settings_.dataDir.empty()) {
        file = settings_.dataDir / "store.sqlite";
        store_ = KvStore::Open(file);
    }
    // Noted before the in-memory store takes the empty place, after which the pointer could no
    // longer tell the two apart.
    saveKept_ = store_ != nullptr;
    if (!store_) {
        // Never another run's scratch file: the stand-in lives in memory only.
        store_ = KvStore::OpenScratch(file);
        Log::Warning("progress cannot be saved this run" +
                     (file.empty() ? std::string(" (no data folder)")
                                   : ": " + file.string() + " cannot be used"));
    }
    return *store_;
}

bool World::saveKept() {
    // Called for its side effect: the flag means nothing until the store has been opened.
    store();
    return saveKept_;
}

const std::filesystem::path& World::damagedSave() {
    return store().damagedCopy();
}

void SceneManager::LoadScene(std::string name) {
    // The current scene stays until the end of the frame, so code after this call still runs in
    // it.
    World::Get().RequestSceneLoad(std::move(name));
}

void SceneManager::PrefetchScene(std::string_view name) {
    if (Content* content = World::Get().content()) content->PrefetchScene(name);
}

const std::string& SceneManager::activeSceneName() {
    return World::Get().activeScene().name();
}

}  // namespace pomki

#pragma once

namespace pomki {

// A platform service that takes part in the frame (physics, rendering, audio,
// recording). Systems are registered with the world in the order they run;
// each hook is called once per frame or physics step at the point the frame
// order names.
class System {
  public:
    virtual ~System() = default;
    // After input, before anything else of the frame.
    virtual void BeginFrame() {}
    // One fixed physics step, after the per-step hooks: advance and deliver
    // contact callbacks.
    virtual void PhysicsStep(float /*dt*/) {}
    // After the after-frame hooks.
    virtual void Render() {}
    // After the routines waiting for the end of the frame (screenshots).
    virtual void EndOfFrame() {}
    // Just before the objects of the active scene are destroyed for a load.
    virtual void SceneUnloading() {}
};

}  // namespace pomki

#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/registry.h"
#include "platform/core/world.h"
#include "support/temp_dir.h"

namespace pomki::test {

// Everything the engine tests' components did, in order ("A.Awake", ...).
std::vector<std::string>& Journal();
// Journal lines that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

// Writes each lifecycle hook it receives to the journal as "NAME.Hook".
class Recorder : public Component {
    POMKI_COMPONENT(Recorder, Component)
  public:
    std::string label;  // defaults to the object's name
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& what);
    static void Describe(ClassBuilder<Recorder>& c);
};

// A component with a field of every engine type and some scene-callable operations.
class Gadget : public Component {
    POMKI_COMPONENT(Gadget, Component)
  public:
    enum class Mode { Idle = 0, Spin = 1, Fly = 2 };
    bool flag = false;
    int count = 3;
    float speed = 1.5f;
    std::string label = "gadget";
    Mode mode = Mode::Idle;
    Vector2 offset{0, 0};
    Vector3 where{0, 0, 0};
    Color tint{1, 1, 1, 1};
    std::vector<int> numbers;
    Ref<GameObject> buddy;
    Ref<Gadget> other;
    EventList onFire;

    void Fire() { onFire.Invoke(); }
    void SetFlag(bool v) { flag = v; }
    void Add(int n) { count += n; }
    void SetSpeed(float s) { speed = s; }
    void SetLabel(const std::string& s) { label = s; }
    static void Describe(ClassBuilder<Gadget>& c);
};

// A world with its own data folder, over the test content folder.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    // Runs n frames of 1/60 s.
    void Frames(int n = 1);
    GameObject* Make(const std::string& name, GameObject* parent = nullptr);
    template <class T>
    T* MakeWith(const std::string& name, GameObject* parent = nullptr) {
        return Make(name, parent)->AddComponent<T>();
    }

    TempDir dir_;
    std::unique_ptr<World> world_;
};

}  // namespace pomki::test

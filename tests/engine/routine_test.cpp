/*
 * Starts coroutines on a component, runs the world frame by frame and compares what they left
 * behind. Routines and the component's update hooks write "tag@frame" lines to one shared journal,
 * so the order of its lines shows in which phase of a frame a routine resumed. The fixture uses up
 * frame 1 to start its runner and then clears the journal, so a routine started first in a test
 * notes "begin@1". Other tests use counters for the steps taken and a flag for the moment a
 * routine's frame is freed.
 */
#include <gmock/gmock.h>

#include "engine/engine_fixture.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/log/log.h"

namespace pomki::test {
namespace {

using ::testing::ElementsAre;

// Notes "tag@frame" whenever it passes a point, so tests see where a routine resumed.
class Runner : public Component {
    POMKI_COMPONENT(Runner, Component)
  public:
    void Note(const std::string& tag) {
        Journal().push_back(tag + "@" + std::to_string(Time::frameCount()));
    }
    void Update() override { Journal().push_back("Update@" + std::to_string(Time::frameCount())); }
    void LateUpdate() override {
        Journal().push_back("Late@" + std::to_string(Time::frameCount()));
    }
    void FixedUpdate() override {
        Journal().push_back("Fixed@" + std::to_string(Time::frameCount()));
    }

    // Takes the wait as a plain function, so that a table of cases can run the same routine with
    // different waits.
    Routine Waiting(WaitAwaiter (*wait)()) {
        Note("begin");
        co_await wait();
        Note("end");
    }
    Routine Seconds(float s) {
        Note("begin");
        co_await WaitForSeconds(s);
        Note("end");
    }
    // Counts before it waits, so a routine left running for n frames after its start shows n + 1.
    Routine Counter(int* counter) {
        for (;;) {
            ++*counter;
            co_await NextFrame();
        }
    }
    Routine Inner() {
        Note("inner-begin");
        co_await NextFrame();
        Note("inner-end");
    }
    Routine Outer() {
        Note("outer-begin");
        co_await Inner();
        Note("outer-end");
    }
};
POMKI_REGISTER(Runner);

// Sets a flag when the routine frame holding it is freed.
struct Sentinel {
    bool* freed;
    ~Sentinel() { *freed = true; }
};

// The sentinel is a local of the coroutine, so it is destroyed with the coroutine's frame even
// though the loop never ends. It writes through the pointer then, so the flag must outlive the
// routine.
Routine Guarded(bool* freed, int* steps) {
    Sentinel s{freed};
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

class RoutineTest : public EngineTest {
  protected:
    Runner* runner_ = nullptr;
    void SetUp() override {
        runner_ = MakeWith<Runner>("R");
        Frames(1);  // frame 1: started
        Journal().clear();
    }
    // Keeps the lines that start with "begin" or "end" and drops those of the update hooks.
    // Calling rfind with position 0 tests for a prefix, so "inner-begin" would not count.
    std::vector<std::string> Notes() {
        std::vector<std::string> out;
        for (const auto& j : Journal()) {
            if (j.rfind("begin", 0) == 0 || j.rfind("end", 0) == 0) out.push_back(j);
        }
        return out;
    }
};

TEST_F(RoutineTest, EachWaitResumesInItsPhase) {
    struct Case {
        const char* name;
        WaitAwaiter (*wait)();
        std::vector<std::string> expected;  // "X@k": at k frames after the routine started
    };
    std::vector<Case> cases = {
        {"next frame", NextFrame, {"begin@0", "Fixed@1", "Update@1", "end@1", "Late@1"}},
        {"end of frame", WaitForEndOfFrame, {"begin@0", "Fixed@1", "Update@1", "Late@1", "end@1"}},
        {"physics step", WaitForFixedUpdate, {"begin@0", "Fixed@1", "end@1", "Update@1", "Late@1"}},
    };
    for (const Case& c : cases) {
        Journal().clear();
        // The frame count runs on from case to case, so the expected lines hold offsets. With a
        // start of 1, "end@1" becomes "end@2".
        int64_t start = world_->frameCount();
        std::vector<std::string> expected;
        for (const std::string& e : c.expected) {
            size_t at = e.find('@');
            expected.push_back(e.substr(0, at + 1) +
                               std::to_string(start + std::stoi(e.substr(at + 1))));
        }
        runner_->StartRoutine(runner_->Waiting(c.wait));
        Frames(1);
        EXPECT_EQ(Journal(), expected) << c.name;
        // Resetting the scene takes the old runner with it. The new one needs a frame to start
        // before the next case, and the lines of that frame are cleared at the top of the loop.
        world_->ResetActiveScene("again");
        runner_ = MakeWith<Runner>("R");
        Frames(1);
    }
}

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
    int counter = 0;
    runner_->StartRoutine(runner_->Counter(&counter));
    EXPECT_EQ(counter, 1);
    Frames(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, SecondsAreScaledTimeAndEndOnTheExactFrame) {
    runner_->StartRoutine(runner_->Seconds(0.5f));
    // After 29 frames only 29/60 s have passed, just short of 0.5. The 30th frame completes the
    // wait, in frame 1 + 30 = 31.
    Frames(29);
    EXPECT_THAT(Notes(), ElementsAre("begin@1"));
    Frames(1);
    EXPECT_THAT(Notes(), ElementsAre("begin@1", "end@31")) << "30 frames of 1/60 s after frame 1";

    Journal().clear();
    runner_->StartRoutine(runner_->Seconds(0.1f));
    // Frames go on being counted while scaled time stands still. The 0.1 s need 6 frames at full
    // speed, so the end comes in frame 31 + 20 + 6 = 57.
    world_->SetTimeScale(0);
    Frames(20);
    EXPECT_THAT(Notes(), ElementsAre("begin@31")) << "no scaled time passes at time scale 0";
    world_->SetTimeScale(1);
    Frames(6);
    EXPECT_THAT(Notes(), ElementsAre("begin@31", "end@57"));
}

TEST_F(RoutineTest, WaitUntilChecksFromTheNextFrame) {
    bool open = true;
    // The lambda takes its pointers as parameters, which are copied into the coroutine's frame.
    // Captures would stay in the lambda object and be lost with it.
    auto routine = [](Runner* r, bool* gate) -> Routine {
        r->Note("begin");
        co_await WaitUntil([gate] { return *gate; });
        r->Note("end");
    };
    runner_->StartRoutine(routine(runner_, &open));
    EXPECT_THAT(Notes(), ElementsAre("begin@1")) << "a condition already true still waits a frame";
    Frames(1);
    EXPECT_THAT(Notes(), ElementsAre("begin@1", "end@2"));
}

TEST_F(RoutineTest, StoppedRoutineContinuesWhereItStopped) {
    int counter = 0;
    Routine r = runner_->StartRoutine(runner_->Counter(&counter));
    Frames(2);
    // One step at the start and two from the frames. Stopping keeps the place in the loop, so the
    // later start counts on to 4 instead of beginning anew.
    EXPECT_EQ(counter, 3);
    runner_->StopRoutine(r);
    EXPECT_FALSE(r.running());
    Frames(5);
    EXPECT_EQ(counter, 3);
    runner_->StartRoutine(r);  // resumes at once after the wait it was in
    EXPECT_EQ(counter, 4);
    Frames(1);
    EXPECT_EQ(counter, 5);
}

TEST_F(RoutineTest, CreatedRoutineDoesNotRunUntilStarted) {
    int counter = 0;
    // Calling the coroutine only creates it; the body waits for StartRoutine.
    Routine r = runner_->Counter(&counter);
    Frames(3);
    EXPECT_EQ(counter, 0);
    runner_->StartRoutine(r);
    EXPECT_EQ(counter, 1);
}

TEST_F(RoutineTest, OwnerDestructionEndsAndFreesTheRoutine) {
    bool freed = false;
    int steps = 0;
    Routine r = runner_->StartRoutine(Guarded(&freed, &steps));
    Frames(2);
    GameObject::Destroy(runner_->gameObject());
    Frames(1);
    EXPECT_TRUE(freed);
    // The handle may still be asked after the coroutine's frame is gone, and reports the routine
    // as finished.
    EXPECT_TRUE(r.finished());
    int before = steps;
    Frames(3);
    EXPECT_EQ(steps, before);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndStartingOnAnInactiveObjectIsRefused) {
    int counter = 0;
    Routine r = runner_->StartRoutine(runner_->Counter(&counter));
    runner_->gameObject()->SetActive(false);
    Frames(3);
    EXPECT_EQ(counter, 1);
    runner_->gameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(counter, 1) << "deactivation stops the routine; it does not restart by itself";

    runner_->gameObject()->SetActive(false);
    LogCapture log;
    int other = 0;
    // The refused routine never takes its first step, which would have set the counter to 1 at
    // once.
    runner_->StartRoutine(runner_->Counter(&other));
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(log.Contains("inactive object \"R\""));
    runner_->gameObject()->SetActive(true);
    runner_->StartRoutine(r);
    EXPECT_EQ(counter, 2) << "the stopped routine continues";
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsParent) {
    runner_->StartRoutine(runner_->Outer());
    Frames(1);
    std::vector<std::string> notes;
    for (const auto& j : Journal()) {
        if (j.find("outer") != std::string::npos || j.find("inner") != std::string::npos)
            notes.push_back(j);
    }
    // The parent resumes in the same frame in which the inner routine ends; awaiting it costs no
    // extra frame.
    EXPECT_THAT(notes, ElementsAre("outer-begin@1", "inner-begin@1", "inner-end@2", "outer-end@2"));
}

TEST_F(RoutineTest, RoutineMayDestroyItsOwnObject) {
    bool freed = false;
    auto selfDestruct = [](Runner* r, bool* f) -> Routine {
        Sentinel s{f};
        co_await NextFrame();
        // The routine is running while its owner is destroyed, so its frame cannot be freed before
        // it reaches the next co_await. From there it is not resumed, and "never" is not noted.
        GameObject::DestroyImmediate(r->gameObject());
        r->Note("after");  // the component's memory lives until the end of the frame
        co_await NextFrame();
        r->Note("never");
    };
    runner_->StartRoutine(selfDestruct(runner_, &freed));
    Frames(3);
    EXPECT_TRUE(freed);
    EXPECT_EQ(JournalOf("after").size(), 1u);
    EXPECT_TRUE(JournalOf("never").empty());
}

}  // namespace
}  // namespace pomki::test
